#pragma once

#include <QApplication>

// The one application object of the test program, created on first use.
QApplication& testApp();
