#pragma once

// The start-up's regional-settings self-test: a known case (10 000, 10 years, 10 %) runs through
// the inflation window's own boxes and its calculation LTLINFL, as a user's entries would, and
// the rounded answers must come back as 25 937 and 3 855. The program reads numbers the same
// way on every computer, so the test passes whatever the locale; it stays to catch a build that
// breaks that. It never shows the inflation window, and leaves InflationChanged and the three
// inflation fields at 0 and the window unloaded.

#include "shell/info/Version.h"

class QWidget;

namespace ui {
class WindowRegistry;
}

namespace info {

// Whether two answers read back from the answer boxes are the known ones, once each is rounded
// to a whole number (halves to the even neighbour).
bool knownInflationAnswers(double futureCost, double buyingPower);

// Runs the test with the registry's "frmInflation" (loaded, never shown, then unloaded). When
// it fails, or cannot be completed, shows frmRegSet over the main window without waiting for
// it. Returns whether it passed.
bool regionalSettingsTest(ui::WindowRegistry& registry, QWidget* mainWindow,
                          const Version& version = programVersion());

}  // namespace info
