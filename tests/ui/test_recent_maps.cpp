// The maps opened last: the list's order and bounds, the same folder however
// named, folders that are gone, and the list as the settings store keeps it.

#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>

#include "platform/SettingsStore.h"
#include "render/StoredView.h"
#include "tests/support/LayerFixture.h"
#include "ui/RecentMaps.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;

// Gives each test six real, empty folders, since the code under test looks at the disk and not
// just at the spelling of paths.
class RecentMapsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Stored settings outlast a test and the whole run, so they are emptied first.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) fs::create_directory(Folder(name));
    }
    // Paths compare by spelling, so the expected ones start from FolderKey's form of the temporary
    // directory, the form the lists hold.
    fs::path Folder(const std::string& name) const {
        return fs::path(FolderKey(dir.path())) / name;
    }
    MapFolders Folders(const std::vector<std::string>& names) const {
        MapFolders folders;
        for (const std::string& n : names) folders.push_back(Folder(n));
        return folders;
    }

    fixture::TempDir dir;
};

TEST_F(RecentMapsTest, OpenedMapGoesFirstOnceAndTheOldestBeyondFiveLeaves) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::string opened;  // under the folder, as the user named it
        std::vector<std::string> after;
    } cases[] = {
        {"first", {}, "a", {"a"}},
        {"a_new_one_on_top", {"a", "b"}, "c", {"c", "a", "b"}},
        {"again_moves_up", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        {"the_first_again_stays", {"a", "b"}, "a", {"a", "b"}},
        {"named_with_a_slash", {"a", "b"}, "b/", {"b", "a"}},
        {"named_through_dot_dot", {"a", "b"}, "a/../b", {"b", "a"}},
        {"a_sixth_drops_the_oldest", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {"a_known_one_drops_none", {"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Joined as plain text, so that "b/" and "a/../b" arrive just as written; both must come
        // out as the entry b already listed, not as a third one.
        const MapFolders joined =
            JoinedRecentMaps(Folders(c.before), FolderKey(dir.path()) + "/" + c.opened);
        EXPECT_EQ(joined, Folders(c.after));
        EXPECT_LE(joined.size(), kRecentMapCount);
    }
}

TEST_F(RecentMapsTest, AFolderReachedThroughALinkIsTheSameFolder) {
    // The link leads to a, which is already first, so the list stays as it was. Compared by
    // spelling alone, it would gain an entry.
    fs::create_directory_symlink(Folder("a"), Folder("link"));
    EXPECT_EQ(JoinedRecentMaps(Folders({"a", "b"}), Folder("link")), Folders({"a", "b"}));
}

TEST_F(RecentMapsTest, ANameTheStoreCannotKeepDoesNotJoin) {
    // The bytes FF and FE occur nowhere in valid UTF-8, so this name would not come back the same
    // from a store of text.
    const fs::path odd = Folder("\xFF\xFE");  // not UTF-8, the file names' text encoding
    fs::create_directory(odd);
    EXPECT_EQ(JoinedRecentMaps(Folders({"a"}), odd), Folders({"a"}));
}

TEST_F(RecentMapsTest, FoldersThatAreGoneLeave) {
    fs::remove(Folder("b"));
    fs::remove(Folder("d"));
    // Existing is not enough: d is now a plain file, and must leave the list just as the removed b
    // does.
    std::ofstream(Folder("d")) << "a file where the folder was";
    EXPECT_EQ(ExistingFolders(Folders({"a", "b", "c", "d", "e"})), Folders({"a", "c", "e"}));
}

TEST_F(RecentMapsTest, TheStoreKeepsTheListAndForgetsWhatLeftIt) {
    {
        SettingsStore store(kDefaultViewGroup);
        WriteRecentMaps(store, Folders({"a", "b", "c", "d", "e"}));
        EXPECT_EQ(ReadRecentMaps(store), Folders({"a", "b", "c", "d", "e"}));
        EXPECT_EQ(store.ReadString("RecentMap1"), QString::fromStdString(Folder("a").string()));
        // A shorter list must also erase the old entries past its end. Entries count from 1, so
        // with two written RecentMap3 has to be gone, or a later read could bring back c.
        WriteRecentMaps(store, Folders({"c", "a"}));
        EXPECT_EQ(ReadRecentMaps(store), Folders({"c", "a"}));
        EXPECT_EQ(store.ReadString("RecentMap3"), std::nullopt);
        ASSERT_TRUE(store.Flush());
    }
    // The user's list: a map opened joins it; one whose folder is gone leaves it, stored too.
    RememberOpenedMap(Folder("e"));
    EXPECT_EQ(RecentMaps(), Folders({"e", "c", "a"}));
    fs::remove(Folder("c"));
    // Reading the list is what drops c; the next line reads through a new store to see that the
    // shortened list was written back.
    EXPECT_EQ(RecentMaps(), Folders({"e", "a"}));
    EXPECT_EQ(ReadRecentMaps(SettingsStore(kDefaultViewGroup)), Folders({"e", "a"}));
}

}  // namespace
