#pragma once

// What the set-up tests share: small database files holding a HeadFoot table, sample lines
// and the text of a PDF.

#include <string>

#include "output/setup/HeadFootStore.h"

// A database file whose HEADFOOT table holds the lines; withRecord = false leaves it empty.
void makeHeadFootDb(const std::string& path, const setup::HeadFootLines& lines,
                    bool withRecord = true);

setup::HeadFootLines sampleLines(const std::string& tag);

// The text of a PDF file, pages separated by "\f".
std::string pdfText(const std::string& pdf);
