#pragma once

// The address field driven as a user drives it: keys as a keyboard sends
// them, Cyrillic too, and the rows its drop-down shows.

#include <QAbstractItemModel>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

#include "ui/widgets/SearchField.h"

namespace fixture {

inline void TypeInto(SearchField* field, const char* utf8) {
    field->setFocus();
    for (QChar c : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
}

inline QStringList DropDownRows(const SearchField* field) {
    QStringList rows;
    QAbstractItemModel* m = field->DropDown()->completionModel();
    for (int r = 0; r < m->rowCount(); ++r) rows << m->index(r, 0).data().toString();
    return rows;
}

}  // namespace fixture
