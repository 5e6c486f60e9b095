/*
 * Runs the file system functions on real files: renaming without replacement, sorted listing,
 * walks that refuse links, write permission, and opens limited to regular files. The fixture is
 * built anew for each test, so every test starts with its own TemporaryFolder object and creates
 * the entries it needs there, with at turning short names into full paths. Failures are compared
 * by error kind or code, not merely as failures.
 */
#include "platform/files/File.h"
#include "platform/files/FileSystem.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WaitedFifo.h"

#include <gtest/gtest.h>

#include <string>
#include <fcntl.h>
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
    // The texts differ so that the reads after the refused rename show that neither file was
    // touched.
    write("a", "first");
    write("b", "second");
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("b").c_str()).kind(), platform::ErrorKind::Exists);
    EXPECT_EQ(read("a"), "first");
    EXPECT_EQ(read("b"), "second");

    ASSERT_FALSE(platform::makeFolder(at("dir").c_str()).failed());
    // An empty folder in the way is reported as Exists too, where plain rename gives EISDIR for a
    // file moved onto a folder.
    EXPECT_EQ(platform::renameNoReplace(at("a").c_str(), at("dir").c_str()).kind(), platform::ErrorKind::Exists);

    EXPECT_FALSE(platform::renameNoReplace(at("a").c_str(), at("c").c_str()).failed());
    EXPECT_EQ(read("c"), "first");
    EXPECT_EQ(access(at("a").c_str(), F_OK), -1);
}

TEST_F(FileSystemTest, ListingIsSortedAndTellsFoldersAndLinks)
{
    // Plain byte order would put Gamma second, ahead of alpha. The order expected below ignores
    // case and sets Alpha before alpha where only case differs.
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
    // The indexes follow the sorted names: 2 is beta with its 5 bytes, 3 the link delta, 4 the
    // folder Gamma.
    EXPECT_EQ(entries[2].size, 5);
    // isFolder tells of the link's target, isLink of the entry itself, so both hold for a link to
    // a folder.
    EXPECT_TRUE(entries[3].isFolder && entries[3].isLink);
    EXPECT_TRUE(entries[4].isFolder && !entries[4].isLink);

    EXPECT_EQ(platform::listFolder(at("missing").c_str(), entries).kind(), platform::ErrorKind::NotFound);
}

TEST_F(FileSystemTest, AWalkWithoutLinksStopsAtEveryLink)
{
    ASSERT_FALSE(platform::makeFolder(at("dir").c_str()).failed());
    ASSERT_FALSE(platform::makeFolder(at("dir/sub").c_str()).failed());
    write("dir/sub/file", "x");
    // This link leads back up to dir, so dir/sub/up/sub does exist when links are followed. Its
    // refusal below therefore comes from the link and not from a missing entry.
    ASSERT_EQ(symlink(at("dir").c_str(), at("dir/sub/up").c_str()), 0);
    ASSERT_EQ(symlink(at("dir/sub/file").c_str(), at("dir/fileLink").c_str()), 0);
    ASSERT_EQ(symlink(at("dir").c_str(), at("folderLink").c_str()), 0);
    struct Case {
        const char* relative;
        bool reached;
    };
    // The empty path stands for the folder itself, and doubled or trailing slashes change nothing.
    // Missing parts count as reached, since no link is met on the way, but a path that goes on
    // below a regular file does not.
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
    // Missing parts are accepted only below the starting folder, which has to exist itself.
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
    // The status is a snapshot, so it is read again after each change of permission.
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_TRUE(status.readOnly);
    ASSERT_FALSE(platform::setWritable(at("f").c_str(), true).failed());
    platform::fileStatus(at("f").c_str(), status);
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(platform::fileStatus(at("missing").c_str(), status).kind(), platform::ErrorKind::NotFound);
}

// Opened only as a regular file, a FIFO, a folder and a device are refused at once; a regular
// file, or a link to one, opens, and its descriptor waits as usual.
TEST_F(FileSystemTest, ARegularOnlyOpenRefusesWhatIsNoRegularFile)
{
    platform::FileOpenOptions options;
    options.read = true;
    options.regularOnly = true;
    TestSupport::WaitedFifo fifo(m_folder.at("pipe"));
    ASSERT_TRUE(fifo.made());
    for (const std::string& refused : { m_folder.at("pipe"), m_folder.path(), std::string("/dev/null") }) {
        // A plain open of a FIFO for reading blocks until a writer comes, so a check made only
        // after such an open would hang on the first path.
        platform::ErrorOr<int> opened = platform::openFile(refused.c_str(), options);
        ASSERT_TRUE(opened.isError()) << refused;
        EXPECT_EQ(opened.error().code(), platform::kNotRegularFile) << refused;
    }
    EXPECT_FALSE(fifo.end());
    TestSupport::writeFile(m_folder.at("file"), "text");
    ASSERT_EQ(::symlink(m_folder.at("file").c_str(), m_folder.at("link").c_str()), 0);
    for (const std::string& regular : { m_folder.at("file"), m_folder.at("link") }) {
        platform::ErrorOr<int> opened = platform::openFile(regular.c_str(), options);
        ASSERT_FALSE(opened.isError()) << regular;
        EXPECT_EQ(::fcntl(opened.value(), F_GETFL) & O_NONBLOCK, 0) << regular;
        char text[4];
        // The four bytes fill the array and leave no room for a terminator, so only the count is
        // compared.
        EXPECT_EQ(platform::readFile(opened.value(), text, sizeof text).value(), 4);
        // An opened descriptor belongs to the caller, so each round closes its own.
        platform::closeFile(opened.value());
    }
}
