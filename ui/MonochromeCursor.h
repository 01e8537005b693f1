#pragma once

// The program's own cursors as two-colour cursors, built from their pictures.

#include <QCursor>

// The cursor of slot n (1-4, 6-13): black and white where its picture is
// opaque, see-through elsewhere, at the picture's hot spot.
QCursor MonochromeCursor(int slot);
