/*
 * Keeps a short list of folders in numbered settings values, newest first. Opening a map reads the
 * list, puts the folder at its head and writes it back; asking for the list drops folders that are
 * gone and saves the shorter list. The joining and filtering work on plain lists, apart from the
 * store.
 */
#include "ui/RecentMaps.h"

#include <QFile>
#include <QString>
#include <algorithm>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"

using namespace tarvelin;

namespace {

QString RecentKey(size_t index) { return QString("RecentMap%1").arg(index + 1); }

// The folder's name as the store's text, when the text gives back the same bytes.
bool Keepable(const std::filesystem::path& folder) {
    // Decoding and encoding again must give the same bytes, or the stored text would later name
    // another folder.
    const QByteArray bytes = QByteArray::fromStdString(folder.string());
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

}  // namespace

MapFolders JoinedRecentMaps(const MapFolders& folders, const std::filesystem::path& opened) {
    const std::filesystem::path head = FolderKey(opened);
    // The list stays as it was, so the older entries are not lost.
    if (!Keepable(head)) return folders;
    MapFolders joined{head};
    // With A to E stored, opening C gives C, A, B, D, E; opening F gives F, A, B, C, D, and E
    // falls off.
    for (const std::filesystem::path& folder : folders)
        if (joined.size() < kRecentMapCount && FolderKey(folder) != head.string())
            joined.push_back(folder);
    return joined;
}

MapFolders ExistingFolders(const MapFolders& folders) {
    MapFolders existing;
    // With an error code the check returns false instead of throwing, so a folder that cannot be
    // examined is left out too.
    std::error_code ec;
    std::copy_if(
        folders.begin(), folders.end(), std::back_inserter(existing),
        [&](const std::filesystem::path& f) { return std::filesystem::is_directory(f, ec); });
    return existing;
}

MapFolders ReadRecentMaps(const SettingsStore& store) {
    MapFolders folders;
    // Missing or empty values are skipped, so a gap closes up and the order holds.
    for (size_t i = 0; i < kRecentMapCount; ++i)
        if (const std::optional<QString> text = store.ReadString(RecentKey(i));
            text && !text->isEmpty())
            folders.emplace_back(QFile::encodeName(*text).toStdString());
    return folders;
}

void WriteRecentMaps(SettingsStore& store, const MapFolders& folders) {
    // Visits every slot, so a list that got shorter leaves no old entries behind it.
    for (size_t i = 0; i < kRecentMapCount; ++i)
        if (i < folders.size())
            store.WriteString(RecentKey(i),
                              QFile::decodeName(QByteArray::fromStdString(folders[i].string())));
        else
            store.Remove(RecentKey(i));
}

void RememberOpenedMap(const std::filesystem::path& opened) {
    SettingsStore store(kDefaultViewGroup);
    WriteRecentMaps(store, JoinedRecentMaps(ReadRecentMaps(store), opened));
}

MapFolders RecentMaps() {
    SettingsStore store(kDefaultViewGroup);
    const MapFolders stored = ReadRecentMaps(store);
    MapFolders existing = ExistingFolders(stored);
    // The store is written only when a folder was dropped.
    if (existing != stored) WriteRecentMaps(store, existing);
    return existing;
}
