#include "core/value/Mask.h"

#include "core/value/NumberText.h"

namespace tv {

std::string formatMask(double value, std::string_view) { return numberText(value); }

}  // namespace tv
