#pragma once

// The application-wide screen cursor, which overrides every control's own
// cursor while it is anything but the default. Cursors are known by number,
// as in the cursor table: stock cursors are negative, the program's own are
// the slots from 1 up.

#include <QCursor>

namespace tarvelin {

inline constexpr int crDefault = 0;
inline constexpr int crHourGlass = -11;
inline constexpr int crHandPoint = -21;

// The cursor for a number: a stock cursor, or the program's cursor in that slot.
QCursor CursorFor(int number);
// Puts a cursor into slot `number` (1 and up) of the table; under a stock
// number, the cursor then shows instead of the system's.
void SetCursorSlot(int number, const QCursor& cursor);
// Empties a slot: a stock number gets the system's cursor back.
void ClearCursorSlot(int number);

int GetScreenCursor();
// Without a GUI application only the number is kept.
void SetScreenCursor(int number);

}  // namespace tarvelin
