#include "base/core/tests/StringTestSupport.h"
#include "FileSystemFixture.h"
#include "base/objects/tests/StreamContents.h"

#include "base/core/string/CodePage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/IVirtualVolumes.h"
#include "base/objects/files/FNFileSystem.h"
#include "platform/system/SystemError.h"
#include "platform/tests/support/ChildProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quillmark;

namespace {

using NativeFileSystemTest = FileSystemFixture;

FNFileSystem& fs()
{
    return FNFileSystem::instance();
}

} // namespace

TEST_F(NativeFileSystemTest, StreamsCreateFoldersWriteAndReadBack)
{
    // Neither "new" nor "deeper" exists yet, so createStream must make the parent folders itself.
    FNPath file = path("new/deeper/file.txt");
    FStream* out = fs().createStream(&file, FFileSystem::kWrite, nullptr);
    ASSERT_TRUE(out);
    out->writeRaw("hello", 5);
    // Streams opened by the file system are given back through closeStream, not released directly.
    // The content is read from disk only after that.
    EXPECT_TRUE(fs().closeStream(out));
    EXPECT_EQ(read("new/deeper/file.txt"), "hello");

    FStream* in = fs().openStream(&file, FFileSystem::kRead, nullptr);
    ASSERT_TRUE(in);
    EXPECT_EQ(readAll(*in), "hello");
    EXPECT_EQ(fs().getStreamSize(in), 5);
    fs().closeStream(in);
    EXPECT_EQ(fs().getFileSize(&file), 5);

    // The failure code comes back through the optional last argument, in a form SystemError
    // understands. Callers that pass null learn of the failure only from the null stream.
    int32 error = 0;
    FNPath missing = path("missing.txt");
    EXPECT_EQ(fs().openStream(&missing, FFileSystem::kRead, &error), nullptr);
    EXPECT_EQ(platform::SystemError::fromCode(error).kind(), platform::ErrorKind::NotFound);
    // The folder exists by now, created along with the first file, so it is refused for being a
    // folder. The relative path is refused even for creating.
    FNPath folder = path("new", FPath::kFolder);
    EXPECT_EQ(fs().openStream(&folder, FFileSystem::kRead, nullptr), nullptr);
    FNPath relative(u"relative.txt", FPath::kFile);
    EXPECT_EQ(fs().createStream(&relative, FFileSystem::kWrite, nullptr), nullptr);
}

TEST_F(NativeFileSystemTest, MissingNamesAreFoundIgnoringLetterCase)
{
    write("Setup.xml", "mixed");
    FNPath lower = path("setup.xml");
    EXPECT_TRUE(fs().exists(&lower));
    // A lookup that succeeds under another spelling writes the real name back into the path, so
    // "setup.xml" becomes "Setup.xml".
    EXPECT_EQ(wideTextOf(lower.getName()), u"Setup.xml");

    FNPath upper = path("SETUP.XML");
    FStream* in = fs().openStream(&upper, FFileSystem::kRead, nullptr);
    ASSERT_TRUE(in);
    EXPECT_EQ(readAll(*in), "mixed");
    fs().closeStream(in);

    // The exact name wins when both spellings exist.
    write("setup.xml", "lower");
    // Two files now differ only in case, which needs a file system that tells them apart. An exact
    // match must be tried before the search ignoring case, or "mixed" could be opened.
    FNPath exact = path("setup.xml");
    in = fs().openStream(&exact, FFileSystem::kRead, nullptr);
    EXPECT_EQ(readAll(*in), "lower");
    fs().closeStream(in);
    EXPECT_EQ(wideTextOf(exact.getName()), u"setup.xml");

    makeFolder("Presets");
    // The path is made without the folder kind, and a successful folderExists turns it into a
    // folder path. The file found earlier does not pass as a folder.
    FNPath folder = path("presets");
    EXPECT_TRUE(fs().folderExists(&folder));
    EXPECT_TRUE(folder.isFolder());
    EXPECT_FALSE(fs().folderExists(&lower));
}

TEST_F(NativeFileSystemTest, RenameAndMoveNeverReplaceAnExistingFile)
{
    write("a.txt", "a");
    write("b.txt", "b");
    FNPath a = path("a.txt");
    FNPath b = path("b.txt");
    // rename takes just a new name within the same folder, while move takes a whole target path.
    // With b.txt in place both must fail and leave the two files as they were.
    EXPECT_FALSE(fs().rename(&a, u"b.txt"));
    EXPECT_FALSE(fs().move(&a, &b, true));
    EXPECT_EQ(read("a.txt"), "a");
    EXPECT_EQ(read("b.txt"), "b");

    // On success the path object follows the file, so the move below starts from c.txt without a
    // new path being made.
    EXPECT_TRUE(fs().rename(&a, u"c.txt"));
    EXPECT_EQ(wideTextOf(a.getName()), u"c.txt");
    EXPECT_EQ(read("c.txt"), "a");

    makeFolder("sub");
    FNPath moved = path("sub/c.txt");
    EXPECT_TRUE(fs().move(&a, &moved, true));
    EXPECT_EQ(relative(a), "sub/c.txt");
    EXPECT_EQ(read("sub/c.txt"), "a");
    // The file has left this place, so the path names nothing.
    FNPath gone = path("c.txt");
    EXPECT_FALSE(fs().move(&gone, &b, false));
}

TEST_F(NativeFileSystemTest, CopyIntoFolderAndNeverOntoAFile)
{
    write("song.wav", "samples");
    write("taken.wav", "keep");
    makeFolder("backup");
    FNPath song = path("song.wav");
    FNPath backup = path("backup", FPath::kFolder);
    // A folder as the target means copying into it under the same name. The returned path names
    // the new file and is owned by the caller; a refused copy returns null.
    OPtr<FPath> copied = adoptRef(fs().copy(&song, &backup, nullptr, nullptr));
    ASSERT_TRUE(copied);
    EXPECT_EQ(relative(*copied), "backup/song.wav");
    EXPECT_EQ(read("backup/song.wav"), "samples");

    FNPath taken = path("taken.wav");
    EXPECT_EQ(fs().copy(&song, &taken, nullptr, nullptr), nullptr);
    EXPECT_EQ(read("taken.wav"), "keep");
}

TEST_F(NativeFileSystemTest, RecursiveRemoveDeletesLinksNotWhatTheyPointTo)
{
    makeFolder("outside");
    write("outside/keep.txt", "x");
    makeFolder("tree/a/b");
    write("tree/a/b/f.txt", "f");
    write("tree/g.txt", "g");
    // The link sits inside the tree and leads to a folder beside it. A removal that followed links
    // would empty "outside" and lose keep.txt.
    ASSERT_EQ(symlink(native("outside").c_str(), native("tree/a/link").c_str()), 0);

    FNPath tree = path("tree", FPath::kFolder);
    // Without the recursive flag a folder with content is refused. This has to be checked first,
    // while the tree is still there.
    EXPECT_FALSE(fs().removeFolder(&tree, false));
    EXPECT_TRUE(fs().removeFolder(&tree, true));
    EXPECT_FALSE(fs().exists(&tree));
    EXPECT_EQ(read("outside/keep.txt"), "x");
}

TEST_F(NativeFileSystemTest, TimesPermissionsAndHiddenNames)
{
    write("f.txt", "abc");
    write(".hidden", "");
    FNPath file = path("f.txt");
    CmTime modified;
    CmTime created;
    ASSERT_TRUE(fs().getFileTime(&file, modified, created));
    // CmTime counts seconds from an earlier start than time(), so a constant shifts one to the
    // other. The sum is formed in 64 bits: about 1.7 billion plus 2.18 billion is 3.9 billion, too
    // large for int32 but within uint32.
    CmTime now(static_cast<uint32>(std::time(nullptr) + 2177452800LL));
    // The file system stamps from a clock that may be a second ahead of time()'s.
    const int64 age = int64(now.getSeconds()) - int64(modified.getSeconds());
    // Both values were widened to signed 64 bits before subtracting, so a stamp one second ahead
    // gives -1 and not a huge unsigned number.
    EXPECT_GE(age, -1);
    EXPECT_LE(age, 60);
    EXPECT_LE(int64(created.getSeconds()), int64(now.getSeconds()) + 1);

    EXPECT_TRUE(fs().isWritable(&file));
    // The result tells whether something changed, not whether the file is writable: asking for the
    // state it already has gives false.
    EXPECT_FALSE(fs().setWritable(&file, true));
    EXPECT_TRUE(fs().setWritable(&file, false));
    EXPECT_FALSE(fs().isWritable(&file));
    EXPECT_TRUE(fs().setWritable(&file, true));

    FNPath hidden = path(".hidden");
    FNPath missing = path("missing");
    EXPECT_FALSE(fs().isHidden(&file));
    EXPECT_TRUE(fs().isHidden(&hidden));
    // A path that names nothing counts as hidden.
    EXPECT_TRUE(fs().isHidden(&missing));
}

TEST_F(NativeFileSystemTest, TheTrashKeepsEachEntryWithItsOriginalPath)
{
    // The trash is found through XDG_DATA_HOME, so pointing that below the test folder keeps the
    // user's own trash out of it.
    std::string data = native("data");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The old value is copied before setenv, which may invalidate the pointer from getenv. From
    // then on the pointer serves only to tell whether the variable was set.
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    makeFolder("one");
    makeFolder("two/folder");
    write("one/my report.txt", "first");
    write("two/my report.txt", "second");
    FNPath first = path("one/my report.txt");
    FNPath second = path("two/my report.txt");
    FNPath folder = path("two/folder", FPath::kFolder);
    FNPath missing = path("one/missing.txt");

    EXPECT_TRUE(fs().moveToRecycleBin(&first));
    EXPECT_TRUE(fs().moveToRecycleBin(&second));
    EXPECT_TRUE(fs().moveToRecycleBin(&folder));
    EXPECT_FALSE(fs().moveToRecycleBin(&missing));
    EXPECT_FALSE(fs().exists(&first));
    EXPECT_FALSE(fs().folderExists(&folder));
    EXPECT_EQ(read("data/Trash/files/my report.txt"), "first");
    // Both files have the same name, so the second takes a number before its extension. Its info
    // file must carry the same number, as the name is what ties the two together.
    EXPECT_EQ(read("data/Trash/files/my report.2.txt"), "second");
    std::string info = read("data/Trash/info/my report.2.txt.trashinfo");
    // rfind with start 0 tests for a prefix, which leaves the deletion date open. The space in the
    // path is written as %20.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + m_root + "/two/my%20report.txt\nDeletionDate=", 0), 0u) << info;

    // An independent reader of the trash lists all three under their original paths.
    if (std::system("command -v gio >/dev/null && command -v dbus-run-session >/dev/null") == 0) {
        // gio runs in a message bus session of its own. The whole step is skipped where either
        // tool is not installed.
        std::string listed = TestSupport::outputOf("dbus-run-session -- gio trash --list 2>/dev/null");
        // The tab before and the line end after each path make it match as a whole field, not as
        // part of a longer path.
        for (const char* original : { "/one/my report.txt", "/two/my report.txt", "/two/folder" })
            EXPECT_NE(listed.find("\t" + m_root + original + "\n"), std::string::npos) << listed;
    }

    // An entry on another file system than the trash stays where it is.
    if (std::filesystem::is_directory("/dev/shm")) {
        TestSupport::TemporaryFolder other("qm-trash", "/dev/shm");
        struct stat trashStatus { };
        struct stat otherStatus { };
        // The mount point alone proves nothing, so the device numbers are compared and the check
        // is dropped if they are equal. The data folder can be examined because the moves above
        // created it.
        bool elsewhere = stat(data.c_str(), &trashStatus) == 0
            && stat(other.path().c_str(), &otherStatus) == 0 && trashStatus.st_dev != otherStatus.st_dev;
        if (elsewhere) {
            std::string file = other.at("far.txt");
            TestSupport::writeFile(file, "far");
            String text(file.c_str());
            FNPath far(text.wideText(), FPath::kFile);
            EXPECT_FALSE(fs().moveToRecycleBin(&far));
            EXPECT_TRUE(fs().exists(&far));
        }
    }
    // A variable that was unset must be unset again, since an empty value is not the same. The
    // checks above are all of the EXPECT kind; a fatal one would return before this and leave
    // later tests with the changed value.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(NativeFileSystemTest, FileSizesInTheLargestUnitAsked)
{
    write("three.bin", std::string(3145728, 'x'));
    write("small.bin", std::string(500, 'x'));
    write("empty.bin", "");
    // The unit is an upper limit, not a demand. 3145728 is 3 * 1024 * 1024, so limits 3 and 4 both
    // give 3.000 MB, limit 2 gives 3072.000 KB and limit 1 plain bytes. 500 stays in bytes under
    // limit 4 because it does not reach 1024.
    struct Case {
        const char* file;
        int32 largestUnit;
        const char16* expected;
    } cases[] = {
        { "three.bin", 4, u"size 3.000 MB" },
        { "three.bin", 3, u"size 3.000 MB" },
        { "three.bin", 2, u"size 3072.000 KB" },
        { "three.bin", 1, u"size 3145728 Bytes" },
        { "small.bin", 4, u"size 500 Bytes" },
    };
    for (const Case& c : cases) {
        FNPath file = path(c.file);
        // The text starts with a word so that the result shows the size being appended, not
        // replacing what was there.
        String text(u"size ");
        EXPECT_TRUE(fs().formatFileSize(&file, text, c.largestUnit));
        EXPECT_EQ(wideTextOf(text), c.expected) << c.file << " " << c.largestUnit;
    }
    String text;
    FNPath empty = path("empty.bin");
    FNPath missing = path("missing.bin");
    // A file of 0 bytes is reported like a missing one: false, and the text stays untouched.
    EXPECT_FALSE(fs().formatFileSize(&empty, text, 4));
    EXPECT_FALSE(fs().formatFileSize(&missing, text, 4));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(NativeFileSystemTest, ReadOnlyFilesAreDeleted)
{
    write("locked.txt", "x");
    FNPath file = path("locked.txt");
    // Fatal on failure, because deleting a file that is still writable would prove nothing.
    ASSERT_TRUE(fs().setWritable(&file, false));
    EXPECT_TRUE(fs().deleteFile(&file));
    EXPECT_FALSE(fs().exists(&file));
    EXPECT_FALSE(fs().deleteFile(&file));
}

TEST_F(NativeFileSystemTest, FileUrlsNameNativeFiles)
{
    write("my file.txt", "url");
    String text("file://");
    text.append(native("my%20file.txt").c_str());
    text.toWideString(kCodePageUtf8);
    // The URL goes to the same calls as a native path. Its %20 has to be decoded to reach the file
    // with a space in its name.
    OPtr<FUrl> url = adoptRef(new FUrl(text.wideText()));
    EXPECT_TRUE(fs().exists(url));
    FStream* in = fs().openStream(url, FFileSystem::kRead, nullptr);
    ASSERT_TRUE(in);
    EXPECT_EQ(readAll(*in), "url");
    fs().closeStream(in);
}

namespace {

// One volume "archive:\\MIXES" whose files are memory streams.
class TestVolumes : public IVirtualVolumes, public FFileSystem {
public:
    // What the file system passed on is kept here for the test to compare. -1 means that no stream
    // has been opened yet.
    int32 lastMode = -1;
    std::u16string lastInner;

    FFileSystem* findFileSystem(FPath& path, FPath*& innerPath) override
    {
        String volume;
        // Null tells the caller that the path belongs to no volume here. The test's path spells
        // the volume "Mixes" and must match all the same.
        if (!getVirtualVolumeName(&path, volume) || volume.compare(ConstString("archive:\\\\MIXES")) != 0)
            return nullptr;
        innerPath = getInnerPath(&path);
        // The returned pointer carries a reference of its own, separate from the one the test
        // holds.
        addRef();
        return this;
    }
    void listVolumes(CmContainer&) override { }
    FStream* openStream(FPath* path, int32 mode, int32*) override
    {
        lastMode = mode;
        remember(path);
        // The new stream starts with one reference, which passes to the caller and ends with
        // closeStream.
        return new FMemoryStream;
    }
    bool exists(FPath* path) override
    {
        remember(path);
        return true;
    }

private:
    void remember(FPath* path)
    {
        // The text is copied out at once, so the test can look at it after the inner path is gone.
        String text;
        path->getFullPath(text);
        lastInner = wideTextOf(text);
    }
};

} // namespace

TEST(NativeFileSystemVolumes, VirtualPathsGoToTheRegisteredVolumes)
{
    FNPath file(u"archive:\\\\Mixes\\a\\b.wav", FPath::kFile);
    FNPath other(u"archive:\\\\Other\\b.wav", FPath::kFile);
    // Before anything is registered the same path does not exist, so the later success must come
    // from the volumes.
    EXPECT_FALSE(fs().exists(&file));

    OPtr<TestVolumes> volumes = adoptRef(new TestVolumes);
    FNFileSystem::setVirtualVolumes(volumes);
    EXPECT_TRUE(fs().exists(&file));
    // The inner path is what follows the volume name, with its leading backslash kept.
    EXPECT_EQ(volumes->lastInner, u"\\a\\b.wav");
    EXPECT_FALSE(fs().exists(&other));

    FStream* stream = fs().openStream(&file, FFileSystem::kRead | FFileSystem::kWrite, nullptr);
    ASSERT_TRUE(stream);
    // The write flag is taken off and read sharing is added before the volume sees the mode.
    // Direct access and creating are refused altogether.
    EXPECT_EQ(volumes->lastMode, FFileSystem::kRead | FFileSystem::kShareRead);
    fs().closeStream(stream);
    EXPECT_EQ(fs().openStream(&file, FFileSystem::kRead | FFileSystem::kDirectIO, nullptr), nullptr);
    EXPECT_EQ(fs().createStream(&file, FFileSystem::kWrite, nullptr), nullptr);
    // Unregistered before the local pointer goes, so the shared instance does not lead later tests
    // to this object.
    FNFileSystem::setVirtualVolumes(nullptr);
}
