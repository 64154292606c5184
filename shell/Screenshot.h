#pragma once

// Program-level helpers of the executable: the desktop services and the start-up screenshot.

class QString;
class QWidget;

namespace shell {

// The real desktop services (message boxes, dialogs, browser, ...).
void installProgramServices();

// Saves a PNG picture of the window; false when it cannot be written.
bool saveScreenshot(QWidget& window, const QString& path);

}  // namespace shell
