#pragma once

// The viewer's command line, read before the application object exists, so
// that --help and --version answer without a display: "townmap [FOLDER]".
// The options Qt's GUI takes (-platform, -style, ...) are let through for it.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

struct ViewerArguments {
    // The map folder named on the command line; empty: the one beside the program.
    std::filesystem::path DataFolder;
    // Set when the program is to end at once with this status, having written
    // Output (help, version) or Error (a bad argument).
    std::optional<int> ExitStatus;
    QString Output;
    QString Error;
};

// `arguments` as the program got them, the program's name first.
ViewerArguments ParseViewerArguments(const QStringList& arguments);

// The folder a command-line argument or a dropped file opens: a folder
// itself, or the folder that holds a file (a layer file, say).
std::filesystem::path MapFolderOf(const std::filesystem::path& named);
