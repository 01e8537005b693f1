#pragma once

// Where a shared picture of the view goes: the file name offered for it and
// its place on a printed page.

#include <QRect>
#include <QSize>
#include <QString>

// "<street>.png" for the street found last, else "<folder>.png", else
// "Tarvelin.png"; characters no file name may hold become '_'.
QString PictureFileName(const QString& street, const QString& folderName);

// The largest rectangle of the picture's proportions on the page, centred.
QRect FitOnPage(QSize picture, QRect page);
