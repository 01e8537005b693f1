#pragma once

// The program's pictures, drawn by code so that they can be changed.
//
// Sizes are in logical pixels. A picture drawn at a device pixel ratio r is
// (size x r) device pixels, each side rounded to the nearest, drawn in
// proportion, and carries r as its device pixel ratio, so that it shows at
// its logical size with every device pixel its own. At r = 1 it is the
// picture as it always was.

#include <QImage>
#include <QPoint>

namespace tarvelin {

// Toolbar picture i (0..7), 45 x 45 with transparency: open hand, magnifier
// with plus, magnifier with minus, pointing hand, sun with eight arrows,
// broom, houses with a red house in front, houses with a red road in front.
QImage ToolbarPicture(int index, qreal ratio = 1);
// The About button: a blue sphere with a yellow "i", 45 x 45, transparent outside.
QImage AboutButtonPicture(qreal ratio = 1);
// The About box's picture, 349 x 244.
QImage AboutPicture(qreal ratio = 1);
// The splash screen's picture, 457 x 305 (stored as JPEG by the build, at
// ratios 1 and 2).
QImage SplashPicture(qreal ratio = 1);
// "BANNER": a strip of advertisements, 1210 x 53, 24-bit: five cards side by
// side, each of this width, its texts within it.
inline constexpr int kBannerCardWidth = 242;
QImage BannerPicture(qreal ratio = 1);
// The program's cursor in slot n (resources/CursorSlots.h): 32 x 32, black and white with
// transparency; *hotspot receives its hot spot in the picture's own (device)
// pixels: the pixel that holds the logical hot spot's top-left corner.
QImage CursorPicture(int slot, QPoint* hotspot, qreal ratio = 1);
// The info tool's pointing hand, drawn as the cursors above are; *hotspot
// receives the device pixel at the tip of its finger.
QImage PointingHandCursorPicture(QPoint* hotspot, qreal ratio = 1);
// The program's icon, for the window and the desktop entry.
QImage ProgramIcon(int size);

}  // namespace tarvelin
