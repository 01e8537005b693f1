#pragma once

// The dialog that opens a map folder (Ctrl+O): Qt's own folder dialog, the
// same on every desktop, whose side bar offers the maps opened last.

#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "ui/RecentMaps.h"

class QFileDialog;
class QWidget;

class MapFolderDialog {
    Q_DECLARE_TR_FUNCTIONS(MapFolderDialog)

  public:
    // The folder chosen, or nothing when the dialog was cancelled. It opens
    // beside `current`, the folder of the map shown, with that one chosen;
    // its side bar lists `recent`, then the home folder.
    static std::optional<std::filesystem::path> Choose(QWidget* parent,
                                                       const std::filesystem::path& current,
                                                       const MapFolders& recent);

  private:
    static void SetUp(QFileDialog& dialog, const std::filesystem::path& current,
                      const MapFolders& recent);
};
