#pragma once

#include <QApplication>

// The one application object of the test program: made before the first test and destroyed
// after the last, while Qt's own globals still exist.
QApplication& testApp();
