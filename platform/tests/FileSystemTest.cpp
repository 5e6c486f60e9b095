#include "platform/files/FileSystem.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    std::string at(const char* name) const { return m_folder.at(name); }
    void write(const char* name, const std::string& text) const { TestSupport::writeFile(at(name), text); }
    std::string read(const char* name) const { return TestSupport::readFile(at(name)); }

    TestSupport::TemporaryFolder m_folder { "qm-fs" };
};

} // namespace

TEST_F(FileSystemTest, RenameNeverReplacesAnExistingTarget)
{
    write("a", "first");
    write("b", "second");
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("b").c_str()).kind(), platform::ErrorKind::Exists);
    EXPECT_EQ(read("a"), "first");
    EXPECT_EQ(read("b"), "second");

    ASSERT_FALSE(platform::makeFolder(at("dir").c_str()).failed());
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("dir").c_str()).kind(), platform::ErrorKind::Exists);

    EXPECT_FALSE(platform::renameNoReplace(at("a").c_str(), at("c").c_str()).failed());
    EXPECT_EQ(read("c"), "first");
    EXPECT_EQ(access(at("a").c_str(), F_OK), -1);
}

TEST_F(FileSystemTest, ListingIsSortedAndTellsFoldersAndLinks)
{
    write("beta", "12345");
    write("Alpha", "");
    write("alpha", "");
    ASSERT_FALSE(platform::makeFolder(at("Gamma").c_str()).failed());
    ASSERT_EQ(symlink(at("Gamma").c_str(), at("delta").c_str()), 0);

    std::vector<platform::FolderEntry> entries;
    ASSERT_FALSE(platform::listFolder(m_folder.path().c_str(), entries).failed());
    std::vector<std::string> names;
    for (auto& entry : entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Alpha", "alpha", "beta", "delta", "Gamma" }));
    EXPECT_EQ(entries[2].size, 5);
    EXPECT_TRUE(entries[3].isFolder && entries[3].isLink);
    EXPECT_TRUE(entries[4].isFolder && !entries[4].isLink);

    EXPECT_EQ(platform::listFolder(at("missing").c_str(), entries).kind(), platform::ErrorKind::NotFound);
}

TEST_F(FileSystemTest, AWalkWithoutLinksStopsAtEveryLink)
{
    ASSERT_FALSE(platform::makeFolder(at("dir").c_str()).failed());
    ASSERT_FALSE(platform::makeFolder(at("dir/sub").c_str()).failed());
    write("dir/sub/file", "x");
    ASSERT_EQ(symlink(at("dir").c_str(), at("dir/sub/up").c_str()), 0);
    ASSERT_EQ(symlink(at("dir/sub/file").c_str(), at("dir/fileLink").c_str()), 0);
    ASSERT_EQ(symlink(at("dir").c_str(), at("folderLink").c_str()), 0);
    struct Case {
        const char* relative;
        bool reached;
    };
    const Case cases[] = {
        { "", true },
        { "dir/sub/file", true },
        { "dir//sub/", true },
        { "dir/sub/missing/deeper", true },
        { "dir/sub/up", false },
        { "dir/sub/up/sub", false },
        { "dir/fileLink", false },
        { "folderLink/sub", false },
        { "dir/sub/file/below", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::isReachedWithoutLinks(m_folder.path().c_str(), c.relative), c.reached) << c.relative;
    EXPECT_TRUE(platform::isReachedWithoutLinks(at("folderLink").c_str(), "sub/file")) << "the folder itself may be a link";
    EXPECT_FALSE(platform::isReachedWithoutLinks(at("missing").c_str(), "x"));
}

TEST_F(FileSystemTest, WritePermissionAndStatus)
{
    write("f", "abc");
    platform::FileStatus status;
    ASSERT_FALSE(platform::fileStatus(at("f").c_str(), status).failed());
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(status.size, 3);
    EXPECT_GT(status.modified, 0);

    ASSERT_FALSE(platform::setWritable(at("f").c_str(), false).failed());
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_TRUE(status.readOnly);
    ASSERT_FALSE(platform::setWritable(at("f").c_str(), true).failed());
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(platform::fileStatus(at("missing").c_str(), status).kind(), platform::ErrorKind::NotFound);
}
