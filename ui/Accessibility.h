#pragma once

// What a screen reader learns of the program's own widgets: the pick lists
// are combo boxes named by their labels, the map is an image, the plain
// windows are frames, the balloon a tool tip, and a decorative box is left
// out of the tree.

#include <QString>

class QWidget;

// Gives the program's widgets their accessible interfaces; once is enough,
// and again does nothing. Interfaces made before it keep their kind.
void InstallAccessibleInterfaces();

// Leaves the widget out of the accessible tree: it only decorates.
void MarkDecorative(QWidget& widget);
bool IsDecorative(const QWidget& widget);

// A control's name from its hint: the hint without the key in brackets at
// its end ("Вся карта (Home)": "Вся карта").
QString NameOfHint(const QString& hint);
