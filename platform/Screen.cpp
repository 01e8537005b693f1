/*
 * Answers from the primary screen when a QGuiApplication exists, else with fixed values; the null
 * from Primary stands for a missing application as well as a missing screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarvelin {

namespace {
QScreen* Primary() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}
}  // namespace

int ScreenColorDepth() {
    QScreen* s = Primary();
    return s ? s->depth() : 32;
}

QSize ScreenSize() {
    QScreen* s = Primary();
    return s ? s->size() : QSize(1920, 1080);
}

double ScreenLogicalDpi() {
    QScreen* s = Primary();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

}  // namespace tarvelin
