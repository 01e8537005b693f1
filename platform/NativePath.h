#pragma once

// File names and command-line arguments between the system's bytes and Qt's
// text, without loss. The system's names are bytes, UTF-8 as a rule but not
// always ("caf\xE9" from a Latin-1 disk): Qt's own conversions
// (QFile::encodeName and decodeName, QString::fromLocal8Bit) put U+FFFD for
// a byte outside UTF-8, so such a folder could never be named again. Here
// that byte travels in the text as the lone surrogate U+DC80 + (byte - 0x80)
// (Python's "surrogateescape") and comes back as itself; valid UTF-8 is
// decoded as UTF-8.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvelin {

// The text of a name's bytes; BytesOfText(TextOfBytes(b)) == b for any b.
QString TextOfBytes(std::string_view bytes);
// The bytes of a text: UTF-8, each escaped byte as itself. A lone surrogate
// that escapes no byte becomes U+FFFD.
std::string BytesOfText(const QString& text);

// A path given as text (an argument, a chosen file) and back, for display or
// for Qt.
std::filesystem::path PathOfText(const QString& text);
QString TextOfPath(const std::filesystem::path& path);

// The program's arguments as text, argv[0] first.
QStringList ArgumentTexts(int argc, char** argv);
// The path of a local file's URL, as a drop names it, from its
// percent-encoded bytes.
std::filesystem::path PathOfLocalUrl(const QUrl& url);

// The folder that holds the running program's file.
std::filesystem::path ProgramFolder();

}  // namespace tarvelin
