#pragma once

// What the program asks of the screen. Without a running GUI application
// (tools, tests) a 1920 x 1080, 32-bit, 96-dpi screen is assumed.

#include <QSize>

namespace tarvelin {

// Bits per pixel times colour planes of the primary screen.
int ScreenColorDepth();
QSize ScreenSize();
// Pixels per logical inch, vertically: label heights are points x this / 72.
double ScreenLogicalDpi();

}  // namespace tarvelin
