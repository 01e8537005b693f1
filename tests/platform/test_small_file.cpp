/*
 * Reads small files under a byte limit and sorts the outcomes into read, missing or refused, with
 * a reason for the refused ones. The table runs each kind of path against a limit of 16 bytes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/SmallFile.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

namespace {

TEST(SmallFile, ReadsOnlyARegularFileWithinItsBound) {
    fixture::TempDir dir;
    const std::filesystem::path& d = dir.path();
    fixture::WriteFile(d / "small", "abc");
    fixture::WriteFile(d / "at_bound", std::string(16, 'x'));
    fixture::WriteFile(d / "beyond", std::string(17, 'x'));
    std::filesystem::create_symlink(d / "small", d / "link");
    std::filesystem::create_directory(d / "folder");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);  // an open of it would wait for a writer
    using S = SmallFile::Status;
    // A symlink is judged by its target. A path that runs through a regular file can't exist, so
    // it counts as missing and gives no problem text.
    const struct {
        std::filesystem::path path;
        S status;
        const char* bytes;
        const char* problem;
    } cases[] = {
        {d / "small", S::Read, "abc", ""},
        {d / "at_bound", S::Read, "xxxxxxxxxxxxxxxx", ""},
        {d / "link", S::Read, "abc", ""},
        {d / "missing", S::Missing, "", ""},
        {d / "small" / "below a file", S::Missing, "", ""},
        {d / "beyond", S::Refused, "", "is larger than 16 bytes"},
        {d / "folder", S::Refused, "", "is not a regular file"},
        {d / "fifo", S::Refused, "", "is not a regular file"},
        {"/dev/zero", S::Refused, "", "is not a regular file"},
    };
    for (const auto& c : cases) {
        const SmallFile file = ReadSmallFile(c.path, 16);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_EQ(file.bytes, QByteArray(c.bytes)) << c.path;
        EXPECT_EQ(file.problem, QString(c.problem)) << c.path;
        // Only the kind of file matters to this check, not its size, so "beyond" passes here
        // although the read refuses it.
        EXPECT_EQ(IsRegularOrMissing(c.path), c.status != S::Refused || c.path == d / "beyond")
            << c.path;
    }
    // The same 17 bytes are accepted once the limit allows them.
    EXPECT_EQ(ReadSmallFile(d / "beyond", int64_t{64} * 1024).status, S::Read);
    EXPECT_EQ(ReadSmallFile(d / "beyond", 1024).problem, QString());
    // 65537 bytes, one over the limit. The message gives this limit in KiB, while 16 was given in
    // bytes.
    fixture::WriteFile(d / "large", std::string(64 * 1024 + 1, 'x'));
    EXPECT_EQ(ReadSmallFile(d / "large", int64_t{64} * 1024).problem,
              QString("is larger than 64 KiB"));
}

}  // namespace
