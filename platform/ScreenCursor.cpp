/*
 * Keeps a table of cursors by number and the current number, and turns a change of number into
 * Qt's override cursor. CursorFor looks in the table first, so a slot filled under a stock number
 * wins until it is cleared. Table and number are function statics used without a lock.
 */
#include "platform/ScreenCursor.h"

#include <QGuiApplication>
#include <map>

namespace tarvelin {

namespace {

std::map<int, QCursor>& Slots() {
    static std::map<int, QCursor> table;
    return table;
}

int& Current() {
    static int current = crDefault;
    return current;
}

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

QCursor CursorFor(int number) {
    const auto it = Slots().find(number);
    if (it != Slots().end()) return it->second;
    switch (number) {
        case crDefault:
            return QCursor(Qt::ArrowCursor);
        case crHourGlass:
            return QCursor(Qt::WaitCursor);
        case crHandPoint:
            return QCursor(Qt::PointingHandCursor);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

// A cursor already showing stays as it is: SetScreenCursor looks it up again only when the number
// changes.
void SetCursorSlot(int number, const QCursor& cursor) { Slots()[number] = cursor; }
void ClearCursorSlot(int number) { Slots().erase(number); }

int GetScreenCursor() { return Current(); }

void SetScreenCursor(int number) {
    if (number == Current()) return;
    // A number set before the GUI existed left no override cursor with Qt; one is then pushed
    // rather than changed.
    const bool wasSet = Current() != crDefault;
    Current() = number;
    if (!HaveGui()) return;
    if (number == crDefault) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (wasSet && QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(CursorFor(number));
    } else {
        QGuiApplication::setOverrideCursor(CursorFor(number));
    }
}

}  // namespace tarvelin
