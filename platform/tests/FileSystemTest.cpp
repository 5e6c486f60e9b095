#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/qm-fs-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        m_root = folder;
    }
    void TearDown() override { std::system(("rm -rf " + m_root).c_str()); }

    std::string at(const char* name) const { return m_root + "/" + name; }
    void write(const char* name, const std::string& text) const { std::ofstream(at(name)) << text; }
    std::string read(const char* name) const
    {
        std::ifstream in(at(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_root;
};

} // namespace

TEST_F(FileSystemTest, RenameNeverReplacesAnExistingTarget)
{
    write("a", "first");
    write("b", "second");
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("b").c_str()), EEXIST);
    EXPECT_EQ(read("a"), "first");
    EXPECT_EQ(read("b"), "second");

    ASSERT_EQ(platform::makeFolder(at("dir").c_str()), 0);
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("dir").c_str()), EEXIST);

    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("c").c_str()), 0);
    EXPECT_EQ(read("c"), "first");
    EXPECT_EQ(access(at("a").c_str(), F_OK), -1);
}

TEST_F(FileSystemTest, ListingIsSortedAndTellsFoldersAndLinks)
{
    write("beta", "12345");
    write("Alpha", "");
    write("alpha", "");
    ASSERT_EQ(platform::makeFolder(at("Gamma").c_str()), 0);
    ASSERT_EQ(symlink(at("Gamma").c_str(), at("delta").c_str()), 0);

    std::vector<platform::FolderEntry> entries;
    ASSERT_EQ(platform::listFolder(m_root.c_str(), entries), 0);
    std::vector<std::string> names;
    for (auto& entry : entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Alpha", "alpha", "beta", "delta", "Gamma" }));
    EXPECT_EQ(entries[2].size, 5);
    EXPECT_TRUE(entries[3].isFolder && entries[3].isLink);
    EXPECT_TRUE(entries[4].isFolder && !entries[4].isLink);

    EXPECT_EQ(platform::listFolder(at("missing").c_str(), entries), ENOENT);
}

TEST_F(FileSystemTest, WritePermissionAndStatus)
{
    write("f", "abc");
    platform::FileStatus status;
    ASSERT_EQ(platform::fileStatus(at("f").c_str(), status), 0);
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(status.size, 3);
    EXPECT_GT(status.modified, 0);

    ASSERT_EQ(platform::setWritable(at("f").c_str(), false), 0);
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_TRUE(status.readOnly);
    ASSERT_EQ(platform::setWritable(at("f").c_str(), true), 0);
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(platform::fileStatus(at("missing").c_str(), status), ENOENT);
}
