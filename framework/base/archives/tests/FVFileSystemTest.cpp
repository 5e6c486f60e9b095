/*
 * Exercises FVFileSystem, which presents one real folder, or one container file, as a file system
 * whose paths start at a single backslash. The tests wrap the skins folder laid out by the
 * fixture, act on it through virtual paths and look at the real files to see what happened. The
 * constructor's second argument selects read-only mode. The last two tests wrap a file instead:
 * without a handler for its type every call fails quietly, while a registered handler supplies the
 * file system that answers. Objects handed out with a reference go straight into adoptRef, so the
 * end of a scope releases them.
 */
#include "base/core/object/OPtr.h"
#include "base/archives/vfs/FVFileIterator.h"
#include "base/archives/vfs/FVFileSystem.h"
#include "base/archives/vfs/FVfsHandler.h"
#include "base/core/string/CodePage.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/objects/files/FNFileSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quillmark;

namespace {

class FVFileSystemTest : public FileSystemFixture {
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        makeFolder("skins/img/deep");
        // The three files hold 9, 1 and 3 bytes; the iteration test relies on their number and on
        // the sum of 13.
        write("skins/img/a.png", "png bytes");
        write("skins/img/deep/c.bin", "c");
        write("skins/b.txt", "bee");
    }

    FNPath skins() const { return path("skins", FPath::kFolder); }

    // Converts the String to UTF-8 before taking its narrow text, and answers a std::string
    // because the String is gone on return.
    static std::string text(const FPath& path)
    {
        String full;
        path.getFullPath(full);
        full.toMultiByte(kCodePageUtf8);
        return full.narrowText();
    }
};

TEST_F(FVFileSystemTest, TranslatesPathsBothWaysAroundTheFolder)
{
    FNPath folder = skins();
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&folder, false));
    ASSERT_TRUE(fs->isValid());

    FPath file(u"\\img\\a.png", FPath::kFile);
    // The virtual path is placed under the wrapped folder, so \img\a.png becomes skins/img/a.png
    // as a native path that still counts as a file.
    OPtr<FPath> real = adoptRef(fs->toDelegatePath(&file));
    EXPECT_EQ(real->getClassName(), std::string("FNPath"));
    EXPECT_EQ(relative(*real), "skins/img/a.png");
    EXPECT_TRUE(real->isFile());

    OPtr<FPath> back = adoptRef(fs->toVirtualPath(real));
    // The folder part keeps its leading and its trailing backslash.
    EXPECT_EQ(std::string(String(back->getFolder()).narrowText()), "\\img\\");
    EXPECT_EQ(text(*back), "\\img\\a.png");
    EXPECT_TRUE(back->isFile());

    FPath root(u"\\", FPath::kFolder);
    // The virtual root must give exactly the wrapped folder's text, with no doubled or missing
    // separator at the join.
    OPtr<FPath> rootReal = adoptRef(fs->toDelegatePath(&root));
    EXPECT_EQ(text(*rootReal), text(folder));

    FPath sub(u"\\img\\deep", FPath::kFolder);
    OPtr<FPath> subReal = adoptRef(fs->toDelegatePath(&sub));
    EXPECT_TRUE(subReal->isFolder());
    EXPECT_EQ(relative(*subReal), "skins/img/deep");
}

TEST_F(FVFileSystemTest, ForwardsToTheNativeFileSystem)
{
    FNPath folder = skins();
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&folder, false));
    FPath file(u"\\b.txt", FPath::kFile);
    EXPECT_TRUE(fs->exists(&file));
    EXPECT_EQ(fs->getFileSize(&file), 3);

    FStream* stream = fs->openStream(&file, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    // One byte more than is read, all zero, so the three bytes end in a null for std::string.
    char bytes[4] = {};
    EXPECT_EQ(stream->readRaw(bytes, 3), 3);
    EXPECT_EQ(std::string(bytes), "bee");
    EXPECT_TRUE(fs->closeStream(stream));

    FPath made(u"\\new\\n.txt", FPath::kFile);
    // The fixture has no folder named new, so kCreateFolders is needed for the file to be created.
    stream = fs->createStream(&made, FFileSystem::kWrite | FFileSystem::kCreateFolders, nullptr);
    ASSERT_NE(stream, nullptr);
    stream->writeRaw("new", 3);
    // The stream is closed before the file is read back, so no written bytes are still held in it.
    fs->closeStream(stream);
    EXPECT_EQ(read("skins/new/n.txt"), "new");
    // The new name is a bare one: the file stays in its folder.
    EXPECT_TRUE(fs->rename(&made, u"m.txt"));
    EXPECT_EQ(read("skins/new/m.txt"), "new");
}

TEST_F(FVFileSystemTest, ReadOnlyRefusesChangesButReadsAndCopies)
{
    FNPath folder = skins();
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&folder, true));
    FPath file(u"\\b.txt", FPath::kFile);
    FPath other(u"\\img\\b2.txt", FPath::kFile);
    FPath newFolder(u"\\made", FPath::kFolder);
    FPath img(u"\\img", FPath::kFolder);

    EXPECT_EQ(fs->createStream(&other, FFileSystem::kWrite, nullptr), nullptr);
    EXPECT_FALSE(fs->deleteFile(&file));
    EXPECT_FALSE(fs->rename(&file, u"c.txt"));
    EXPECT_FALSE(fs->move(&file, &other));
    EXPECT_FALSE(fs->createFolder(&newFolder));
    EXPECT_FALSE(fs->removeFolder(&img, true));
    // A refused call must also leave the disk as it was, not just answer false.
    EXPECT_EQ(read("skins/b.txt"), "bee");
    EXPECT_TRUE(fs->exists(&img));

    FStream* stream = fs->openStream(&file, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    fs->closeStream(stream);

    // Read-only mode does not cover copy, which still writes into skins/img. It answers the
    // destination object itself, hence the comparison of pointers.
    OPtr<FPath> copied = adoptRef(fs->copy(&file, &img, nullptr, nullptr));
    EXPECT_EQ(copied.get(), &img);
    EXPECT_EQ(read("skins/img/b.txt"), "bee");

    // The mode can change on a live object: the deletion refused above now succeeds.
    fs->setWriteable(true);
    EXPECT_TRUE(fs->deleteFile(&file));
}

TEST_F(FVFileSystemTest, IteratesWithVirtualPaths)
{
    FNPath folder = skins();
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&folder, true));
    FPath img(u"\\img", FPath::kFolder);
    OPtr<FFileIterator> iterator = adoptRef(fs->newIterator(&img, 1));
    ASSERT_NE(iterator.get(), nullptr);
    EXPECT_TRUE(iterator->isTypeOf("FVFileIterator", false));
    std::set<std::string> names;
    while (FPath* entry = iterator->next()) {
        EXPECT_EQ(iterator->current(), entry);
        names.insert(text(*entry));
    }
    // A level of 1 lists the direct children, so deep appears but the c.bin inside it does not.
    // The set keeps the check independent of order.
    EXPECT_EQ(names, (std::set<std::string> { "\\img\\a.png", "\\img\\deep" }));

    // The original has already run to its end and is dropped before the copy is used, yet the copy
    // still has an entry to give.
    OPtr<FFileIterator> copy = adoptRef(static_cast<FFileIterator*>(iterator->clone()));
    iterator = nullptr;
    ASSERT_NE(copy->next(), nullptr);

    FPath root(u"\\", FPath::kFolder);
    int64 total = 0;
    // Counting reaches the files in subfolders and leaves the folders themselves out.
    EXPECT_EQ(fs->countFiles(&root, false, true, &total), 3);
    EXPECT_EQ(total, 9 + 1 + 3);

    FPath missing(u"\\nothing", FPath::kFolder);
    EXPECT_EQ(fs->newIterator(&missing, 1), nullptr);
}

TEST_F(FVFileSystemTest, FileWithoutHandlerGivesAnInvalidFileSystem)
{
    FNPath file = path("skins/b.txt");
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&file, false));
    EXPECT_FALSE(fs->isValid());
    FPath inner(u"\\x", FPath::kFile);
    // Starts with text in it, so that the later isEmpty check shows the failed call clearing it.
    String volume(u"left");
    CmTime modified;
    CmTime created;
    EXPECT_FALSE(fs->exists(&inner));
    EXPECT_EQ(fs->openStream(&inner, FFileSystem::kRead, nullptr), nullptr);
    EXPECT_EQ(fs->createStream(&inner, FFileSystem::kWrite, nullptr), nullptr);
    EXPECT_FALSE(fs->closeStream(nullptr));
    EXPECT_FALSE(fs->getFileTime(&inner, modified, created));
    EXPECT_EQ(fs->getFileSize(&inner), 0);
    EXPECT_FALSE(fs->getVolumeName(&inner, volume));
    EXPECT_TRUE(volume.isEmpty());
    EXPECT_EQ(fs->newIterator(&inner, 1), nullptr);
    EXPECT_EQ(fs->copy(&inner, &inner, nullptr, nullptr), nullptr);
}

// A file system that counts its instances, for the handler of a made-up type.
class CountedFileSystem : public FFileSystem {
public:
    CountedFileSystem() { ++s_alive; }
    ~CountedFileSystem() override { --s_alive; }
    // Says yes to any path, so a true answer in the test shows that the call arrived here.
    bool exists(FPath*) override { return true; }
    static inline int s_alive = 0;
};

const FFileType& testType()
{
    // The registration receives this object's address and is not undone here, so the type has
    // static lifetime.
    static const FFileType type(u"Test Box", u"TBOX", u"tbox", u"tbox", nullptr, nullptr);
    return type;
}

TEST_F(FVFileSystemTest, RegisteredHandlerServesItsFileTypeAndIsReleased)
{
    FVfsHandler::registerHandler(&testType(), [](FPath*) -> FFileSystem* {
        return new CountedFileSystem;
    });
    write("box.tbox", "");
    FNPath file = path("box.tbox");
    {
        OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&file, true));
        ASSERT_TRUE(fs->isValid());
        EXPECT_EQ(CountedFileSystem::s_alive, 1);
        // The clone answers through the handler's file system too. Both wrappers end with this
        // block, and only then must the instance count be back at zero.
        OPtr<FVFileSystem> copy = adoptRef(static_cast<FVFileSystem*>(fs->clone()));
        FPath inner(u"\\anything", FPath::kFile);
        EXPECT_TRUE(copy->exists(&inner));
    }
    EXPECT_EQ(CountedFileSystem::s_alive, 0);
}

} // namespace
