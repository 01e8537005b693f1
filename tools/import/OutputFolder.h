#pragma once

// Replacing the import's output folder as a whole. The new folder is written
// beside the old one under a temporary name ("NAME.tmp-N"), its files and the
// folder are synced, it is checked, and it is swapped in with one atomic
// exchange of the two names, so a crash at any moment leaves the old folder
// or the new one at the path, never neither and never a half-written one.
//
// A folder is replaced only when it is missing, empty, or holds nothing but
// files the importer writes; anything else is refused and left as it is.
// Temporary folders that interrupted runs left beside it are removed after a
// successful swap, but only those an import made: each holds a marker file
// naming the process of its import, and is removed only when that process
// no longer runs and nothing but the importer's files is in it. A folder
// of that name that the user made, map files and all, is left alone.
//
// On Linux the swap is renameat2 with RENAME_EXCHANGE (RENAME_NOREPLACE where
// nothing is at the path). Elsewhere, and on file systems without the exchange,
// the old folder is renamed aside ("NAME.old-N") before the new one is renamed
// in: a crash between the two leaves the old map only under that name.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace osmimport {

// The steps of a replacement, in the order they are taken.
enum class FolderStep {
    MakeTemp,
    WriteFile,  // one per file: create, write, fsync, close
    SyncTemp,
    Verify,
    Swap,          // the exchange, or the rename where nothing is at the path
    MoveOldAside,  // without the exchange: the old folder to "NAME.old-N"
    MoveNewIn,     // without the exchange: the new folder to the path
    SyncParent,
    RemoveOld,
    RemoveStale,  // a temporary folder of an earlier, interrupted run
};

// Called before each step with the path the step acts on. Returns 0 to let
// the step run, or an errno value that the step then fails with, as its
// system call would. It may also throw to stop the replacement where it
// stands, as a kill would: nothing is cleaned up for an exception that is no
// std::exception. For tests.
using FolderFaultHook = std::function<int(FolderStep step, const std::filesystem::path& path)>;

// The folder may not be replaced, or a step failed. The message names the
// path and says what happened and what was left.
class OutputFolderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FolderFile {
    std::string name;  // a plain file name, no folders
    std::string bytes;
};

// The folder at the path holds a good result: nothing, or what is wrong with it.
using FolderCheck = std::function<std::optional<std::string>(const std::filesystem::path&)>;

class OutputFolder {
  public:
    // `path` as the user gave it; a trailing slash is ignored. `ownNames`:
    // the file names the importer writes. Throws OutputFolderError when the
    // path may not be replaced (a file, a folder holding other things, a
    // symbolic link, a mount point, "." or ".."). Changes nothing on disk.
    OutputFolder(const std::string& path, std::vector<std::string> ownNames,
                 FolderFaultHook faults = {});

    const std::filesystem::path& path() const { return path_; }

    // Puts a folder holding exactly `files` at the path. `check` runs on the
    // written, synced folder before the swap; a problem it reports fails the
    // replacement and leaves the path as it was. Throws OutputFolderError;
    // after a failure before the swap the path is as it was and the new
    // folder is removed. Returns a warning when the swap succeeded but the
    // old folder could not be removed (the next run removes it).
    std::optional<std::string> Replace(const std::vector<FolderFile>& files,
                                       const FolderCheck& check);

  private:
    enum class State { Missing, Replaceable };
    // Throws OutputFolderError when the path holds something not to replace.
    State Inspect() const;
    // The name of an entry that is not one of the own files (plain files, no
    // links), "" when the folder cannot be listed, nothing when all are own.
    std::optional<std::string> ForeignEntry(const std::filesystem::path& folder) const;
    // The hook's errno for the step, or 0.
    int Fault(FolderStep step, const std::filesystem::path& target) const;
    std::filesystem::path SiblingName(const char* kind) const;
    void SwapIn(const std::filesystem::path& temp, State state,
                std::filesystem::path& oldFolder) const;
    void SwapByRenames(const std::filesystem::path& temp, State state,
                       std::filesystem::path& oldFolder) const;
    // Removes a folder holding only own files, file by file; false when it was
    // not removed (a fault, a file that is not ours, a lock held). `step`: the
    // step to ask the fault hook about; none while cleaning up after a failure.
    // `onlyOfAnEndedImport`: only a folder whose marker names an import that ended.
    bool RemoveOwnFolder(const std::filesystem::path& folder, std::optional<FolderStep> step,
                         bool onlyOfAnEndedImport = false) const;
    void RemoveStaleSiblings() const;

    std::filesystem::path path_, parent_;
    std::string name_;
    std::vector<std::string> ownNames_;
    FolderFaultHook faults_;
};

}  // namespace osmimport
