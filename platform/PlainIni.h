#pragma once

// A small INI text in UTF-8 whose every value is a plain text: "[Group]"
// lines, "Key=Value" lines, and comment lines that start with ';' or '#'.
// Unlike QSettings' own reading of INI files, a value is never a list, a
// number or a variant: "a, b; c = d" is that very text. A value is what
// follows the first '=' with the spaces around it trimmed; one wrapped in
// double quotes is the text inside them, where \" \\ \n \r and \t stand for
// those characters (the form QSettings and this writer give a value that
// would not survive as it is: one with spaces at its ends, a control
// character, or quotes at its ends). Groups and keys are matched exactly.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tarvelin {

class PlainIni {
  public:
    // Reads a hand-written or written text. Lines that are neither a group,
    // a key nor a comment are passed over; of a key given twice in a group
    // the last value holds.
    static PlainIni Parse(const QByteArray& text);

    // The value of `key` in `group`, or nothing when the text has none.
    std::optional<QString> Value(const QString& group, const QString& key) const;
    // Sets a value; groups and keys keep the order they were first set in.
    // A group or key holds no line break, '=', '[' or ']', and no spaces at its ends.
    void SetValue(const QString& group, const QString& key, const QString& value);

    // The text: Parse gives every value of it back exactly.
    QByteArray ToText() const;

  private:
    struct Entry {
        QString key, value;
    };
    struct Group {
        QString name;
        std::vector<Entry> entries;
    };
    Group& GroupNamed(const QString& name);

    std::vector<Group> groups_;
};

}  // namespace tarvelin
