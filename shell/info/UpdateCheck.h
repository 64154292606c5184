#pragma once

// The update check of the start-up: fetch the published program number from the
// UpdateNumberAddress setting and, when it is higher than the running program's number, show
// the update notice frmWebExpiry. Any failure (no address, no answer within the time-out, a
// server error, a text that is not a number) simply means no notice.

#include <optional>
#include <string_view>

#include "shell/info/Version.h"

class QWidget;

namespace ui {
class WindowRegistry;
}

namespace info {

// How long the start-up waits for the published number: kUpdateFetchTimeoutMs unless a test
// sets it shorter (setUpdateFetchTimeoutMs gives the value it replaces).
inline constexpr int kUpdateFetchTimeoutMs = 5000;
int setUpdateFetchTimeoutMs(int ms);

// The published number: the whole text, blanks and line ends around it aside, read with "." as
// the decimal point whatever the computer's settings. Nothing when it is not one finite number.
std::optional<double> readWebNumber(std::string_view text);

// Whether the notice is due: a published number above 0 and above the program's number.
bool updateNoticeDue(double webNumber, double programNumber);

// The published number found by the last check; 0 until a check found one.
double webNumber();

// Runs the check: fetches, lets pending window events run once, and when the notice is due
// places frmWebExpiry over the main window, shows it and brings it to the front. Returns
// whether it showed the notice.
bool updateCheck(ui::WindowRegistry& registry, QWidget* mainWindow,
                 const Version& version = programVersion());

}  // namespace info
