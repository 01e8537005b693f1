#pragma once

// The map folders opened last, newest first, kept in the settings store
// (group "Town/Map", values "RecentMap1" to "RecentMap5"): the open dialog
// offers them in its side bar. Every map opened joins the list, however it
// was opened; a folder that is gone leaves it.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tarvelin {
class SettingsStore;
}

inline constexpr size_t kRecentMapCount = 5;

using MapFolders = std::vector<std::filesystem::path>;

// `folders` with `opened` at their head, named as FolderKey names it: the
// same folder, however named, no longer further down, and no more than
// kRecentMapCount in all. A folder whose name the store cannot keep as it
// is (bytes that are not text in the file-name encoding) does not join.
MapFolders JoinedRecentMaps(const MapFolders& folders, const std::filesystem::path& opened);
// `folders` less those that are no longer folders.
MapFolders ExistingFolders(const MapFolders& folders);

// The list as the store keeps it, and the store's list replaced by `folders`.
MapFolders ReadRecentMaps(const tarvelin::SettingsStore& store);
void WriteRecentMaps(tarvelin::SettingsStore& store, const MapFolders& folders);

// `opened` joins the list in the user's store.
void RememberOpenedMap(const std::filesystem::path& opened);
// The list in the user's store, less the folders that are gone, which leave
// it in the store too.
MapFolders RecentMaps();
