// What the import leaves at its output path, and beside it, in every case:
// what was there before, how the path is spelled, a step that fails or is
// killed, a full disk, a box out of range.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "tests/support/LayerFixture.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using osmimport::FolderStep;

// Thrown by the fault hook to stop the import where it stands, as a kill
// would: it is no std::exception, so nothing on the way cleans up for it.
struct KillSignal {};

// Every file and folder below `root`, by relative path: a file's bytes, or
// "<folder>". A missing root gives nothing; a plain file gives itself at "".
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const fs::path& root) {
    Tree tree;
    // Links are looked at first because is_regular_file and exists follow them: a link to a folder
    // would be read as that folder, and a dangling one would pass for a missing path.
    if (fs::is_symlink(root)) return {{"", "<link to " + fs::read_symlink(root).string() + ">"}};
    if (fs::is_regular_file(root)) return {{"", fixture::ReadFile(root)}};
    if (!fs::exists(root)) return tree;
    // The iterator does not enter linked folders by default, so a link adds one entry and nothing
    // of its target.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Paths relative to the root let trees of different folders be compared, such as the one
        // at the output path with the reference map.
        const std::string relative = fs::relative(entry.path(), root).string();
        // Asked before is_directory, which would follow the link and record a linked folder as a
        // real one.
        if (entry.is_symlink())
            tree[relative] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
        else
            tree[relative] = entry.is_directory() ? "<folder>" : fixture::ReadFile(entry.path());
    }
    return tree;
}

// Names directly in the folder, without descending. A set compares equal whatever order the
// directory is read in.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A small tmpfs, mounted in a mount namespace of this process's own where
// that can be had, so that it goes away with the process; unmounted at the end.
class SmallDisk {
  public:
    // A failed mount does not throw: it leaves mounted() false and the reason in error(), so that
    // a test can skip where mounting is not allowed.
    SmallDisk(const fs::path& at, size_t bytes) : at_(at) {
        fs::create_directories(at);
        // In a new namespace the mounts may still be shared with the old one, so they are made
        // private first; otherwise the tmpfs could appear outside this process. If unshare is
        // refused, the mount is tried all the same.
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tarvelin-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) ==
            0)
            mounted_ = true;
        else
            error_ = std::generic_category().message(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree even while something still uses it. Without a
        // successful mount there is nothing to undo.
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

    // Writes a file until the disk has no room left.
    void Fill() const {
        std::ofstream out(at_ / "filler", std::ios::binary);
        // Each block is flushed at once, so a full disk shows as a stream error, and the next
        // write then ends the loop. With 256 KiB that is at most 64 blocks.
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }

  private:
    fs::path at_;
    bool mounted_ = false;
    std::string error_;
};

std::string Fixture(const char* name) { return (fs::path(TARVELIN_TEST_FIXTURES) / name).string(); }

// The map the import makes of the fixture, and an older one of part of it.
const std::array<double, 4> kOldBox = {37.600, 55.750, 37.610, 55.760};

// What stands at the output path when the import starts. MountPoint needs the right to mount, and
// its case is skipped without it.
enum class Before { Missing, Empty, OldMap, OtherFiles, Subfolder, PlainFile, Link, MountPoint };
// Fixture reads small.osm, Missing names a file that is never made, Folder passes a folder, and
// PolarExtract writes a small extract whose own bounds lie too far north.
enum class Input { Fixture, Missing, Folder, PolarExtract };
// Decides which checks follow the first run. All but Refused also go through a second import,
// which has to succeed.
enum class Outcome {
    Replaced,         // the new map is at the path
    Refused,          // nothing below the parent changed, byte for byte
    Failed,           // the old state is at the path, nothing else is left beside it
    FailedAfterSwap,  // an error, but the new map is at the path
    Killed,           // the old state or the new map is at the path
};

// One fault to inject: the nth time the import comes to `step`, counting from 1, it gets `error`.
// With {WriteFile, ENOSPC, 6}, five writes go through and the sixth finds the disk full.
struct Fault {
    FolderStep step;
    int error;  // 0: kill instead
    int nth = 1;
};

// One row of the table below. Only the first three fields have to be given. The methods each
// return a changed copy, so that calls can be chained on a row and the row itself stays as it was.
struct FolderCase {
    const char* name;
    Before before;
    Outcome outcome;
    const char* message = "";  // part of the error, or of the warning of a replacement
    std::vector<Fault> faults = {};
    std::string suffix = "";  // appended to the folder's path; "." alone: "." from inside it
    std::optional<std::array<double, 4>> bbox = std::nullopt;
    Input input = Input::Fixture;
    bool fullDisk = false;   // the parent is a small tmpfs with no room left
    bool leftovers = false;  // folders of earlier runs beside the path

    // Adds to the faults instead of replacing them, so one run can meet several: a swap that is
    // not supported, and then a move that fails.
    FolderCase Failing(FolderStep step, int error, int nth = 1) const {
        FolderCase c = *this;
        c.faults.push_back({step, error, nth});
        return c;
    }
    // Error 0 is the mark for a kill, so a fault that should merely fail needs an errno other than
    // 0.
    FolderCase KilledAt(FolderStep step, int nth = 1) const { return Failing(step, 0, nth); }
    FolderCase Spelled(std::string s) const {
        FolderCase c = *this;
        c.suffix = std::move(s);
        return c;
    }
    // The order is west, south, east, north, and the values are not checked here: the refused
    // cases need boxes that are out of range or turned round.
    FolderCase Box(double minLon, double minLat, double maxLon, double maxLat) const {
        FolderCase c = *this;
        c.bbox = {minLon, minLat, maxLon, maxLat};
        return c;
    }
    FolderCase From(Input i) const {
        FolderCase c = *this;
        c.input = i;
        return c;
    }
    FolderCase OnFullDisk() const {
        FolderCase c = *this;
        c.fullDisk = true;
        return c;
    }
    FolderCase WithLeftovers() const {
        FolderCase c = *this;
        c.leftovers = true;
        return c;
    }
};

// GoogleTest calls this to show a parameter; without it a failure would print the bytes of the
// struct.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

// Comparisons with NaN are false, so a check that only asks whether a value is too small or too
// large would let it through. The box_not_a_number case expects a refusal.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using S = FolderStep;
using enum Before;
using enum Outcome;

// The error chosen matters. EINVAL at the swap means the file system cannot exchange two folders,
// and the import must then get there by moving them; EXDEV there is a plain failure. Errors after
// the swap no longer undo it: a failed sync of the parent is an error with the new map in place,
// and an old folder that cannot be removed is only a warning.
const FolderCase kCases[] = {
    {"missing", Missing, Replaced},
    {"empty", Empty, Replaced},
    {"map_folder", OldMap, Replaced},
    FolderCase{"trailing_slash", OldMap, Replaced}.Spelled("/"),
    {"other_files", OtherFiles, Refused, "\"notes.txt\", which is no map's file"},
    {"subfolder", Subfolder, Refused, "\"photos\", which is no map's file"},
    {"plain_file", PlainFile, Refused, "is a file, not a folder"},
    {"symbolic_link", Link, Refused, "is a symbolic link"},
    FolderCase{"dot_from_inside", OldMap, Refused, "name the folder itself, as "}.Spelled("."),
    FolderCase{"dot_at_the_end", OldMap, Refused, "name the folder itself"}.Spelled("/."),
    FolderCase{"dot_dot", OldMap, Refused, "name the folder itself"}.Spelled("/.."),
    {"mount_point", MountPoint, Refused, "is a mount point"},
    FolderCase{"earlier_runs_leftovers", OldMap, Replaced}.WithLeftovers(),

    FolderCase{"full_disk", OldMap, Failed, "No space left on device"}.OnFullDisk(),
    FolderCase{"full_disk_injected", OldMap, Failed, "Homes.ppy: No space left on device; "}
        .Failing(S::WriteFile, ENOSPC, 6),
    FolderCase{"temporary_folder_not_made", OldMap, Failed, "Permission denied"}.Failing(
        S::MakeTemp, EACCES),
    FolderCase{"folder_sync_fails", Empty, Failed, "Input/output error"}.Failing(S::SyncTemp, EIO),
    FolderCase{"new_map_unreadable", OldMap, Failed, "the new map does not load"}.Failing(S::Verify,
                                                                                          EIO),
    FolderCase{"swap_fails", OldMap, Failed, "Invalid cross-device link"}.Failing(S::Swap, EXDEV),
    FolderCase{"no_exchange_on_this_file_system", OldMap, Replaced}.Failing(S::Swap, EINVAL),
    FolderCase{"no_exchange_and_the_move_in_fails", OldMap, Failed, "Input/output error"}
        .Failing(S::Swap, EINVAL)
        .Failing(S::MoveNewIn, EIO),
    FolderCase{"parent_sync_fails", OldMap, FailedAfterSwap, "may not survive a power cut"}.Failing(
        S::SyncParent, EIO),
    FolderCase{"old_folder_not_removed", OldMap, Replaced, "could not be removed"}.Failing(
        S::RemoveOld, EBUSY),
    FolderCase{"leftover_not_removed", OldMap, Replaced}.WithLeftovers().Failing(S::RemoveStale,
                                                                                 EBUSY),

    FolderCase{"killed_making_the_temporary_folder", OldMap, Killed}.KilledAt(S::MakeTemp),
    FolderCase{"killed_before_the_first_file", OldMap, Killed}.KilledAt(S::WriteFile, 1),
    FolderCase{"killed_halfway_through_the_files", OldMap, Killed}.KilledAt(S::WriteFile, 5),
    FolderCase{"killed_before_the_last_file", Missing, Killed}.KilledAt(S::WriteFile, 10),
    FolderCase{"killed_before_the_folder_sync", OldMap, Killed}.KilledAt(S::SyncTemp),
    FolderCase{"killed_while_checking", OldMap, Killed}.KilledAt(S::Verify),
    FolderCase{"killed_before_the_swap", OldMap, Killed}.KilledAt(S::Swap),
    FolderCase{"killed_before_moving_into_a_missing_folder", Missing, Killed}.KilledAt(S::Swap),
    FolderCase{"killed_before_the_parent_sync", OldMap, Killed}.KilledAt(S::SyncParent),
    FolderCase{"killed_before_removing_the_old_folder", OldMap, Killed}.KilledAt(S::RemoveOld),
    FolderCase{"killed_removing_leftovers", OldMap, Killed}.WithLeftovers().KilledAt(
        S::RemoveStale),

    FolderCase{"longitude_beyond_180", OldMap, Refused, "longitudes must lie"}.Box(179.9, 55, 180.1,
                                                                                   56),
    FolderCase{"latitude_beyond_85", OldMap, Refused, "latitudes must lie"}.Box(37, 84, 38, 86),
    FolderCase{"west_edge_east_of_east_edge", OldMap, Refused, "west edge"}.Box(37.62, 55.75, 37.60,
                                                                                55.76),
    FolderCase{"south_edge_on_north_edge", OldMap, Refused, "south edge"}.Box(37.60, 55.75, 37.62,
                                                                              55.75),
    FolderCase{"box_not_a_number", OldMap, Refused, "longitudes must lie"}.Box(kNaN, 55.75, 37.62,
                                                                               55.76),
    FolderCase{"extract_box_near_the_pole", OldMap, Refused,
               "its bounding box 10,88,11,89 cannot be mapped: latitudes"}
        .From(Input::PolarExtract),
    FolderCase{"input_missing", OldMap, Refused, "missing.osm: no such file"}.From(Input::Missing),
    FolderCase{"input_a_folder", OldMap, Refused, "is a folder, not an OpenStreetMap extract"}.From(
        Input::Folder),
};

// The two reference maps are made once and shared by every case, so a test may read them but must
// not change them.
class ImportOutput : public testing::TestWithParam<FolderCase> {
  protected:
    // "old" is imported with a box and "new" without one, from the same extract.
    static void SetUpTestSuite() {
        references_ = std::make_unique<fixture::TempDir>();
        ImportOsm({Fixture("small.osm"), (references_->path() / "old").string(), kOldBox});
        ImportOsm({Fixture("small.osm"), (references_->path() / "new").string()});
        // If the two were equal, a path left untouched could not be told from one that was
        // replaced, and the checks would prove nothing.
        ASSERT_NE(TreeOf(references_->path() / "old"), TreeOf(references_->path() / "new"));
    }
    // Removes the reference maps when the last case is done, not at the exit of the program.
    static void TearDownTestSuite() { references_.reset(); }

    static Tree NewMap() { return TreeOf(references_->path() / "new"); }
    static void CopyMap(const char* which, const fs::path& to) {
        fs::create_directories(to);
        fs::copy(references_->path() / which, to, fs::copy_options::overwrite_existing);
    }

    static std::unique_ptr<fixture::TempDir> references_;
};
std::unique_ptr<fixture::TempDir> ImportOutput::references_;

// The folders that earlier runs left beside the path: the import removes
// those it made, and keeps the others.
const std::set<std::string> kKeptLeftovers = {"city.tmp-56", "city.tmp-x", "city.tmp-7",
                                              "city.tmp-555", "city.tmp-66"};

// A process id that ran and no longer runs.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of buffers, which the child has copied from
    // the test program and must not run a second time.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now; until then it would remain as a zombie and its id
    // would still count as a process.
    return child;
}

// What an import writes into a folder it makes, naming its process.
void Mark(const fs::path& folder, pid_t pid) {
    fixture::WriteFile(folder / ".tarvelin-import",
                       "tarvelin-import pid " + std::to_string(pid) + "\n");
}

// Makes two folders the import should remove, city.tmp-12 and city.old-34, and the five of
// kKeptLeftovers. To be removed, a folder needs a name of the import's pattern, a marker, a
// process that has ended, and nothing but a map's files; each of the five lacks at least one of
// these. The number in the name is not the process id in the marker.
void MakeLeftovers(const fs::path& parent, const fs::path& aMap) {
    const pid_t ended = EndedProcess();
    fs::create_directories(parent / "city.tmp-12");  // a half-written map of an ended import
    fs::copy(aMap / "Roads.lyr", parent / "city.tmp-12");
    fs::copy(aMap / "Homes.ppy", parent / "city.tmp-12");
    Mark(parent / "city.tmp-12", ended);
    fs::copy(aMap, parent / "city.old-34");  // the old map of an earlier way of swapping
    Mark(parent / "city.old-34", ended);
    // The name, the marker and the ended process all fit here; the file mine.txt alone must keep
    // the folder.
    fs::create_directories(parent / "city.tmp-56");
    fixture::WriteFile(parent / "city.tmp-56" / "mine.txt", std::string("a user's notes"));
    Mark(parent / "city.tmp-56", ended);
    fs::copy(aMap, parent / "city.tmp-x");                        // not a name the import gives
    fs::create_directories(parent / "city.tmp-7" / "Roads.lyr");  // a folder, not a map's file
    fs::copy(aMap, parent / "city.tmp-555");  // the user's, of map files only: no marker
    fs::copy(aMap, parent / "city.tmp-66");   // of an import whose process still runs
    // Process 1 runs as long as the system does, so the marker names a living process.
    Mark(parent / "city.tmp-66", 1);
}

// Sets up the path as the case says, takes a snapshot, runs the import with the case's faults, and
// compares what is there with the snapshot or with the reference map. Unless the import refused, a
// second run without faults must then leave just the new map and the folders that are to be kept.
TEST_P(ImportOutput, LeavesTheOldOrTheNewMapAndNothingElse) {
    const FolderCase& c = GetParam();
    fixture::TempDir base;
    const fs::path parent = base.path() / "parent";
    const fs::path dir = parent / "city";
    // Declared after `base`, as mountPoint is, so the mounts are gone before the temporary folder
    // is destroyed.
    std::optional<SmallDisk> disk;
    if (c.fullDisk) {
        // Mounted on the parent, not on the output path: the import's temporary folder is made
        // beside the path and has to run out of room as well.
        disk.emplace(parent, 256 * 1024);
        if (!disk->mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk->error()
                         << "); the full_disk_injected case covers the same by an injected ENOSPC";
    }
    fs::create_directories(parent);

    std::optional<SmallDisk> mountPoint;
    switch (c.before) {
        case Before::Missing:
            break;
        case Before::Empty:
            fs::create_directories(dir);
            break;
        case Before::OldMap:
            CopyMap("old", dir);
            break;
        case Before::OtherFiles:
            CopyMap("old", dir);
            fixture::WriteFile(dir / "notes.txt", std::string("not a map's file"));
            break;
        case Before::Subfolder:
            CopyMap("old", dir);
            fs::create_directories(dir / "photos");
            fixture::WriteFile(dir / "photos" / "a.jpg", std::string("\xFF\xD8"));
            break;
        case Before::PlainFile:
            fixture::WriteFile(dir, std::string("a user's document"));
            break;
        case Before::Link:
            CopyMap("old", parent / "real");
            // The relative target is resolved from the link's own folder, so it means parent/real.
            fs::create_directory_symlink("real", dir);
            break;
        case Before::MountPoint:
            mountPoint.emplace(dir, 256 * 1024);
            if (!mountPoint->mounted())
                GTEST_SKIP() << "cannot mount a tmpfs here (" << mountPoint->error()
                             << "), so there is no mount point to refuse";
            CopyMap("old", dir);
            break;
    }
    if (c.leftovers) MakeLeftovers(parent, references_->path() / "old");
    // Last of the set-up, since whatever is still to be written below the parent would find no
    // room.
    if (disk) disk->Fill();

    // The suffix is joined as plain text, so that "/", "/." and "/.." reach the import just as a
    // user would spell them.
    ImportOptions options{Fixture("small.osm"), dir.string() + c.suffix, c.bbox};
    switch (c.input) {
        case Input::Fixture:
            break;
        case Input::Missing:
            options.input = (base.path() / "missing.osm").string();
            break;
        case Input::Folder:
            options.input = base.path().string();
            break;
        case Input::PolarExtract:
            options.input = (base.path() / "polar.osm").string();
            // The case gives no box, so the import has to take the one in the extract, and
            // latitudes 88 to 89 are beyond what it accepts.
            fixture::WriteFile(options.input,
                               std::string("<osm version=\"0.6\"><bounds minlat=\"88\" "
                                           "minlon=\"10\" maxlat=\"89\" maxlon=\"11\"/>"
                                           "<node id=\"1\" lat=\"88.5\" lon=\"10.5\"/></osm>"));
            break;
    }
    // How often each step has been reached. It is counted up before the comparison, so the first
    // visit is number 1.
    std::map<FolderStep, int> seen;
    // Called by the import at each step: 0 lets it go on, and any other value stands for the errno
    // of a failure. The lambda refers to locals of this test, so `options` must not outlive them.
    options.folderFaults = [&](FolderStep step, const fs::path&) {
        ++seen[step];
        for (const Fault& f : c.faults)
            if (f.step == step && f.nth == seen[step]) {
                if (f.error == 0) throw KillSignal{};
                return f.error;
            }
        return 0;
    };
    const fs::path cwd = fs::current_path();
    // A lone "." only names the output folder from inside it, so the test moves there and replaces
    // the path joined above. The folder must exist by now.
    if (c.suffix == ".") {
        fs::current_path(dir);
        options.outDir = ".";
    }

    // Taken when all the set-up is done, filler included. The path has a snapshot of its own
    // because a killed import may leave things beside it.
    const Tree before = TreeOf(parent), beforeDir = TreeOf(dir);
    std::string error, warning;
    bool killed = false;
    try {
        warning = ImportOsm(options).warning;
    } catch (const ImportError& e) {
        error = e.what();
    } catch (const KillSignal&) {
        killed = true;
    }
    // Both kinds of throw are caught above, so the test gets back here after a failure or a kill
    // as well; the current folder is shared by the whole process.
    fs::current_path(cwd);

    std::set<std::string> expectedNames = {"city"};
    if (c.leftovers) expectedNames.insert(kKeptLeftovers.begin(), kKeptLeftovers.end());
    if (c.fullDisk) expectedNames.insert("filler");
    std::map<std::string, Tree> keptBefore;
    if (c.leftovers)
        for (const std::string& kept : kKeptLeftovers) keptBefore[kept] = TreeOf(parent / kept);
    // Comparing the names beside the path also shows that city.tmp-12 and city.old-34 are gone,
    // for they are not among the expected ones. The sets are captured by reference, so a later
    // change to them counts.
    auto expectOnlyTheNewMap = [&](const char* when) {
        EXPECT_EQ(TreeOf(dir), NewMap()) << when;
        EXPECT_EQ(NamesIn(parent), expectedNames) << when;
        for (const auto& [kept, tree] : keptBefore) EXPECT_EQ(TreeOf(parent / kept), tree) << kept;
    };
    // A removal that was made to fail leaves its folder beside the path, so after such a run only
    // the path itself can be checked.
    const bool removalFails = std::any_of(c.faults.begin(), c.faults.end(), [](const Fault& f) {
        return f.step == FolderStep::RemoveOld || f.step == FolderStep::RemoveStale;
    });

    EXPECT_EQ(killed, c.outcome == Outcome::Killed);
    // A kill gives no message, since it does not arrive as an ImportError; a refusal and both
    // kinds of failure must give one.
    EXPECT_EQ(error.empty(), c.outcome == Outcome::Replaced || c.outcome == Outcome::Killed)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // A replacement throws nothing, so its message is looked for in the warning. Rows without a
    // message leave the text unchecked.
    if (*c.message) {
        const std::string& said = c.outcome == Outcome::Replaced ? warning : error;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    switch (c.outcome) {
        case Outcome::Replaced:
            if (removalFails)
                EXPECT_EQ(TreeOf(dir), NewMap());
            else
                expectOnlyTheNewMap("after the import");
            break;
        case Outcome::Refused:
        case Outcome::Failed:
            // The whole parent is compared, so a temporary folder left behind fails this as surely
            // as a changed map.
            EXPECT_EQ(TreeOf(parent), before);
            break;
        case Outcome::FailedAfterSwap:
            EXPECT_EQ(TreeOf(dir), NewMap());
            break;
        case Outcome::Killed:
            // Where nothing was at the path before, the old state is an empty tree, which is also
            // what TreeOf gives for a path still missing. What lies beside the path is left to the
            // second run.
            EXPECT_TRUE(TreeOf(dir) == beforeDir || TreeOf(dir) == NewMap())
                << "neither the old nor the new map at the path";
            break;
    }
    // What caused the refusal may still be there, such as a plain file at the path, so a second
    // run could not be expected to succeed.
    if (c.outcome == Outcome::Refused) return;

    // The next run, with room and without faults, replaces the map and
    // removes what the last one left.
    if (disk) fs::remove(parent / "filler");
    // Does nothing in the cases that never had a filler.
    expectedNames.erase("filler");
    options.folderFaults = {};
    // Drops the case's spelling, and the path is absolute again.
    options.outDir = dir.string();
    // No warning is allowed here, not even after a run whose removal failed: the remains must now
    // go without trouble.
    EXPECT_EQ(ImportOsm(options).warning, "");
    expectOnlyTheNewMap("after the next import");
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits and underscores only. A new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(Cases, ImportOutput, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The command line's exit status and what it says on stderr.
TEST(ImportCommand, ExitStatusAndOneLine) {
    fixture::TempDir dir;
    fs::create_directories(dir.path() / "docs");
    fixture::WriteFile(dir.path() / "docs" / "letter.txt", std::string("keep me"));
    // Status 2 is for a command line that cannot be used, a box out of range included; 1 is for an
    // import that refuses its output folder; 0 is for success.
    const struct {
        const char* name;
        std::string arguments;
        int status;
        const char* said;  // the start of stderr
    } cases[] = {
        {"no arguments", "", 2, "tarvelin-import: missing INPUT"},
        {"a box that is no box", Fixture("small.osm") + " city --bbox 1,2,3", 2,
         "tarvelin-import: --bbox: '1,2,3' is not"},
        {"a folder of documents", Fixture("small.osm") + " docs", 1,
         "tarvelin-import: docs: holds \"letter.txt\""},
        {"a box beyond the pole", Fixture("small.osm") + " city --bbox 10,80,11,87", 2,
         "tarvelin-import: --bbox: '10,80,11,87': latitudes"},
        {"a new folder", Fixture("small.osm") + " city", 0, ""},
    };
    for (const auto& c : cases) {
        // The command runs inside the temporary folder, so "city" and "docs" are relative names
        // there. The arguments go in unquoted for the shell to split at the spaces.
        const std::string command = "cd '" + dir.path().string() +
                                    "' && '" TARVELIN_IMPORT_BIN "' " + c.arguments +
                                    " >/dev/null 2>stderr.txt";
        const int raw = std::system(command.c_str());
        // system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only when
        // the process ended by itself.
        ASSERT_TRUE(WIFEXITED(raw)) << c.name;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.name;
        const std::string said = fixture::ReadFile(dir.path() / "stderr.txt");
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.name << ": " << said;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
    }
    // The refused import must have left the user's document as it was.
    EXPECT_EQ(fixture::ReadFile(dir.path() / "docs" / "letter.txt"), "keep me");
    // The earlier cases that name "city" end with status 2, so this folder comes from the last
    // one.
    EXPECT_TRUE(fs::exists(dir.path() / "city" / "Homes.lyr"));
}

}  // namespace
