#pragma once

// The program's own cursors as two-colour cursors, built from their pictures.

#include <QCursor>

// The cursor of slot n (1-4, 6-13): black and white where its picture is
// opaque, see-through elsewhere, at the picture's hot spot. At a device pixel
// ratio r its bitmaps are 32 r device pixels square, so that it shows 32
// logical pixels square, and its hot spot is in those device pixels: the X
// server takes a bitmap cursor's pixels and hot spot as they are, and Qt
// scales neither.
QCursor MonochromeCursor(int slot, qreal ratio = 1);
// The info tool's pointing hand, made the same way.
QCursor PointingHandCursor(qreal ratio = 1);
