/*
 * Lets the user pick a map folder in a modal Qt dialog and hands back its path, or nothing on
 * cancel. Choose creates the dialog, has SetUp fill it, and puts the side bar back as it was
 * before returning. Paths become Qt text on the way in and file-name bytes again on the way out,
 * both by QFile's encoding.
 */
#include "ui/MapFolderDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QUrl>

#include "render/StoredView.h"
#include "ui/Application.h"

using namespace tarvelin;

namespace {

QString FolderText(const std::filesystem::path& folder) {
    return QFile::decodeName(QByteArray::fromStdString(folder.string()));
}

}  // namespace

void MapFolderDialog::SetUp(QFileDialog& dialog, const std::filesystem::path& current,
                            const MapFolders& recent) {
    dialog.setWindowTitle(tr("Открыть карту"));
    // Set before the side bar is filled: setSidebarUrls has no effect on a native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QList<QUrl> places;
    for (const std::filesystem::path& folder : recent)
        places << QUrl::fromLocalFile(FolderText(folder));
    places << QUrl::fromLocalFile(QDir::homePath());
    dialog.setSidebarUrls(places);
    // For /maps/town the dialog opens in /maps with town selected. With no current folder it keeps
    // its own starting place.
    if (!current.empty()) {
        const std::filesystem::path shown = FolderKey(current);
        dialog.setDirectory(FolderText(shown.parent_path()));
        dialog.selectFile(FolderText(shown));
    }
}

std::optional<std::filesystem::path> MapFolderDialog::Choose(QWidget* parent,
                                                             const std::filesystem::path& current,
                                                             const MapFolders& recent) {
    QFileDialog dialog(parent);
    // Qt's dialog keeps its side bar for every program's next dialog: it
    // gets back the one it had, and the recent maps stay this program's.
    const QList<QUrl> kept = dialog.sidebarUrls();
    SetUp(dialog, current, recent);
    const bool chosen =
        TownApplication::RunModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const QString folder = chosen ? dialog.selectedFiles().first() : QString();
    // Done before either return, so a cancelled dialog restores the side bar too.
    dialog.setSidebarUrls(kept);
    if (!chosen) return std::nullopt;
    // The reverse of FolderText.
    return QFile::encodeName(folder).toStdString();
}
