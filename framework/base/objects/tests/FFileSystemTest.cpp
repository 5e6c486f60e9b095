/*
 * Checks FFileSystem in two ways: its static helpers, which take virtual paths such as
 * archive:\\Mixes apart as text, and its copy and count operations, which run on a
 * MemoryFileSystem so that no disk is touched. The copy tests pass a RecordingProgress, which
 * notes what the copy reports and can cancel it midway, and queue failing streams to break a copy
 * in the middle. The last tests cover the stream count of FRemovableFileSystem and the iterator
 * that puts a volume prefix on the entries of an inner folder.
 */
#include "base/core/tests/StringTestSupport.h"
#include "MemoryFileSystem.h"

#include "base/objects/urls/FFileIteratorUrlWrapper.h"
#include "base/objects/files/FRemovableFileSystem.h"
#include "base/objects/urls/FUrl.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UProgressContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

struct RecordingProgress : UProgressContext {
    int32 begins = 0;
    int32 ends = 0;
    // The -1 here and in value means that nothing was reported yet, which a reported 0 could not
    // show.
    int64 maximum = -1;
    int64 value = -1;
    // Number of position reports to let pass before cancelling; -1 never cancels.
    int32 cancelAfterValues = -1;
    std::u16string info;

    void begin() override { ++begins; }
    void end() override { ++ends; }
    void setText(const char16* text) override { info = text; }
    void setMaximum(int32 v) override { maximum = v; }
    void setPosition(int32 v) override
    {
        value = v;
        // With 1, the first report compares 1 with 0 and leaves 0, and the second sets the flag
        // and leaves -1, so the flag is set once. The flag pointer is valid only while a copy
        // runs; after a copy it is null.
        if (cancelAfterValues >= 0 && cancelAfterValues-- == 0)
            *getCancelFlag() = true;
    }
};

FPath path(const char16* text, uint16 kind = FPath::kFile)
{
    // The whole text is handed over in one piece, without a separate folder; tests that need the
    // two apart call the FPath constructor themselves.
    return FPath(text, kind);
}

} // namespace

TEST(FFileSystem, SchemesOfVirtualPaths)
{
    struct Case {
        const char16* text;
        // Index of the colon that ends the scheme, or -1 when the text has none.
        int32 schemeEnd;
        bool isVirtual;
        bool isRoot;
        const char16* host; // null: none
    };
    // The rows mark the limits. A scheme may have 12 characters but not 13, may not be empty or
    // contain a backslash, and needs two backslashes after the colon. Being virtual depends on the
    // exact lower-case scheme, so ARCHIVE has an end at 7 but is not virtual. A root is a host
    // with at most one backslash after it, and hosts come back in upper case.
    const Case cases[] = {
        { u"archive:\\\\Mixes", 7, true, true, u"MIXES" },
        { u"archive:\\\\Mixes\\", 7, true, true, u"MIXES" },
        { u"archive:\\\\Mixes\\a", 7, true, false, u"MIXES" },
        { u"archive:\\\\", 7, true, false, nullptr },
        { u"qrf:\\\\skin\\b.png", 3, true, false, u"SKIN" },
        { u"abcdefghijkl:\\\\h", 12, false, true, u"H" },
        { u"abcdefghijklm:\\\\h", -1, false, false, nullptr },
        { u"a\\b:\\\\h", -1, false, false, nullptr },
        { u"ARCHIVE:\\\\Mixes", 7, false, true, u"MIXES" },
        { u"Vfs:\\\\C:\\box.img\\\\a", 3, false, false, u"C:" },
        { u":\\\\h", -1, false, false, nullptr },
        { u"C:\\Data\\a.wav", -1, false, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16>::length(c.text)));
        EXPECT_EQ(FFileSystem::findSchemeEnd(ConstString(c.text)), c.schemeEnd);
        EXPECT_EQ(FFileSystem::hasVirtualSchemeText(ConstString(c.text)), c.isVirtual);
        EXPECT_EQ(FFileSystem::isVolumeRootText(ConstString(c.text)), c.isRoot);
        String host;
        EXPECT_EQ(FFileSystem::getHostFromText(ConstString(c.text), host), c.host != nullptr);
        // The host text is compared only where one is expected; what a failed call leaves in it is
        // not pinned down.
        if (c.host) {
            EXPECT_EQ(wideTextOf(host), c.host);
        }
    }
}

TEST(FFileSystem, HostOfVfsPathIsTheContainerPath)
{
    struct Case {
        const char16* folder;
        const char16* host; // null: none
    };
    // For vfs the host is a container path that has backslashes of its own, so it runs up to the
    // last double backslash and keeps its letter case. The pair that opens a server path belongs
    // to the host and does not end it. In the nested row the expected host keeps both vfs
    // prefixes, and without a closing double backslash there is no host.
    const Case cases[] = {
        { u"vfs:\\\\C:\\Data\\box.img\\\\inner\\", u"C:\\Data\\box.img" },
        { u"vfs:\\\\\\\\server\\share\\box.img\\\\inner\\", u"\\\\server\\share\\box.img" },
        { u"vfs:\\\\vfs:\\\\C:\\x.img\\\\a.img\\\\inner\\", u"vfs:\\\\vfs:\\\\C:\\x.img\\\\a.img" },
        { u"vfs:\\\\C:\\Data\\box.img\\", nullptr },
    };
    for (const Case& c : cases) {
        FPath p(u"a.wav", c.folder, FPath::kFile);
        String host;
        EXPECT_EQ(FFileSystem::getHost(&p, host), c.host != nullptr);
        if (c.host) {
            EXPECT_EQ(wideTextOf(host), c.host);
        }
    }
}

TEST(FFileSystem, VolumeNamesAndInnerPaths)
{
    // A volume's root keeps its whole text as folder text.
    FPath root(u"", u"archive:\\\\Mixes", FPath::kFolder);
    String name;
    ASSERT_TRUE(FFileSystem::getVirtualVolumeName(&root, name));
    // The scheme stays as written while the host is put into upper case, so differently typed
    // names of one volume give the same text.
    EXPECT_EQ(wideTextOf(name), u"archive:\\\\MIXES");

    OPtr<FPath> inner = adoptRef(FFileSystem::getInnerPath(&root));
    ASSERT_TRUE(inner);
    String text;
    inner->getFullPath(text);
    // A volume's root becomes a single backslash and stays a folder.
    EXPECT_EQ(wideTextOf(text), u"\\");
    EXPECT_TRUE(inner->isFolder());

    FPath file = path(u"archive:\\\\mIxEs\\a\\b.wav");
    inner = adoptRef(FFileSystem::getInnerPath(&file));
    inner->getFullPath(text);
    EXPECT_EQ(wideTextOf(text), u"\\a\\b.wav");
    // The inner path is split into folder and name, although the path it came from was given as
    // one text.
    EXPECT_EQ(wideTextOf(inner->getName()), u"b.wav");

    FPath native = path(u"file:\\\\C:\\a.txt");
    ASSERT_TRUE(FFileSystem::getVirtualVolumeName(&native, name));
    // For the file scheme the volume name ends after the double backslash; the drive is not part
    // of it.
    EXPECT_EQ(wideTextOf(name), u"file:\\\\");

    FPath plain = path(u"C:\\a.txt");
    EXPECT_FALSE(FFileSystem::getVirtualVolumeName(&plain, name));
    EXPECT_EQ(FFileSystem::getInnerPath(&plain), nullptr);
}

TEST(FFileSystem, UrlsBecomePlainPathsOfTheirDecodedText)
{
    OPtr<FUrl> url = adoptRef(new FUrl(u"archive://Mixes/My%20Take/a.wav"));
    OPtr<FPath> converted = adoptRef(FFileSystem::toPath(url));
    EXPECT_FALSE(converted->isTypeOf("FUrl", true));
    EXPECT_TRUE(converted->getFolder().isEmpty());
    // The slashes become backslashes and %20 becomes a space. The whole text goes into the name
    // and the folder stays empty, yet getHost() below still finds the host.
    EXPECT_EQ(wideTextOf(converted->getName()), u"archive:\\\\Mixes\\My Take\\a.wav");
    String host;
    EXPECT_TRUE(FFileSystem::getHost(converted, host));
    EXPECT_EQ(wideTextOf(host), u"MIXES");

    FPath plain = path(u"C:\\a.txt");
    OPtr<FPath> same = adoptRef(FFileSystem::toPath(&plain));
    // A path that is no URL comes back as the same object. The result is adopted in both cases, so
    // a caller need not know whether a new path was made.
    EXPECT_EQ(same.get(), &plain);
    EXPECT_EQ(FFileSystem::toPath(nullptr), nullptr);
}

TEST(FFileSystem, AcceptsPathRefusesAafAndMxfOutsideVfs)
{
    FPath mxf = path(u"C:\\take.mxf");
    FPath aaf = path(u"C:\\take.aaf");
    FPath upper = path(u"C:\\take.MXF");
    FPath vfs(u"take.mxf", u"vfs:\\\\C:\\box.img\\\\", FPath::kFile);
    EXPECT_FALSE(FFileSystem::acceptsPath(&mxf));
    EXPECT_FALSE(FFileSystem::acceptsPath(&aaf));
    // The extension is compared with its letter case, so MXF passes where mxf is refused.
    EXPECT_TRUE(FFileSystem::acceptsPath(&upper));
    EXPECT_TRUE(FFileSystem::acceptsPath(&vfs));
    EXPECT_TRUE(FFileSystem::acceptsPath(nullptr));
}

TEST(FFileSystem, CopyMovesEveryBlockAndReportsProgress)
{
    MemoryFileSystem fs;
    // Three full blocks and 17 bytes more, so the copy has to deal with a last block that is only
    // partly filled.
    FMemoryStream& original = fs.addFile(u"M:\\src.bin", 3 * FFileSystem::kCopyBlockSize + 17);
    FPath source = path(u"M:\\src.bin");
    FPath destination = path(u"M:\\dst.bin");
    RecordingProgress progress;

    OPtr<FPath> result = adoptRef(fs.copy(&source, &destination, &progress, nullptr));
    EXPECT_EQ(result.get(), &destination);
    FMemoryStream* copy = fs.file(u"M:\\dst.bin");
    ASSERT_TRUE(copy);
    // Must hold before the memory comparison, which reads the original's size from both buffers.
    ASSERT_EQ(copy->getSize(), original.getSize());
    EXPECT_EQ(std::memcmp(copy->getData(), original.getData(), static_cast<size_t>(original.getSize())), 0);
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.maximum, original.getSize());
    EXPECT_EQ(progress.value, original.getSize());
    EXPECT_EQ(progress.info, u"Copying File: src.bin");
    // The copy takes its cancel flag back when it ends, so the progress object keeps no pointer to
    // it.
    EXPECT_EQ(progress.getCancelFlag(), nullptr);
    EXPECT_EQ(fs.openStreams, 0);
}

TEST(FFileSystem, CopyOfEmptyFileLeavesProgressAlone)
{
    MemoryFileSystem fs;
    fs.addFile(u"M:\\empty", 0);
    FPath source = path(u"M:\\empty");
    FPath destination = path(u"M:\\copy");
    RecordingProgress progress;
    OPtr<FPath> result = adoptRef(fs.copy(&source, &destination, &progress, nullptr));
    EXPECT_TRUE(fs.exists(&destination));
    // The destination is created, but with nothing to transfer the progress is not even begun.
    EXPECT_EQ(progress.begins, 0);
}

TEST(FFileSystem, CopyRefusesMissingSourceAndExistingDestination)
{
    MemoryFileSystem fs;
    fs.addFile(u"M:\\a", 10);
    fs.addFile(u"M:\\b", 3);
    FPath a = path(u"M:\\a");
    FPath b = path(u"M:\\b");
    FPath missing = path(u"M:\\missing");
    EXPECT_EQ(fs.copy(&missing, &a, nullptr, nullptr), nullptr);
    EXPECT_EQ(fs.copy(&a, &b, nullptr, nullptr), nullptr);
    // The refusal comes before the destination is opened for writing, so its 3 bytes are still
    // there.
    EXPECT_EQ(fs.file(u"M:\\b")->getSize(), 3);

    MemoryFileSystem target;
    target.addFile(u"M:\\b", 3);
    // With true as the fifth argument an existing destination is replaced: 3 bytes become 10, this
    // time in another file system.
    OPtr<FPath> result = adoptRef(fs.copyTo(&a, target, &b, nullptr, true, nullptr));
    EXPECT_EQ(target.file(u"M:\\b")->getSize(), 10);
}

TEST(FFileSystem, FailedOrCancelledCopyLeavesNoDestination)
{
    struct Case {
        const char* what;
        bool failReads;
        bool failWrites;
        int32 cancelAfterValues;
    };
    const Case cases[] = {
        { "cancelled", false, false, 1 },
        { "short write", false, true, -1 },
        { "read error", true, false, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFileSystem fs;
        FPath source = path(u"M:\\src");
        FPath destination = path(u"M:\\dst");
        // Four blocks leave work to do after the first one, so each failure strikes a copy that
        // has already begun.
        fs.addFile(u"M:\\src", 4 * FFileSystem::kCopyBlockSize);
        if (c.failReads) {
            OPtr<FMemoryStream> failing = adoptRef(new FailingStream(true, FFileSystem::kCopyBlockSize));
            failing->setSize(4 * FFileSystem::kCopyBlockSize);
            fs.deleteFile(&source);
            fs.failNextStream(failing);
            // The source was deleted so that creating it again puts the queued failing stream in
            // its place. Only the file is wanted, so the stream returned here is released at once.
            fs.createStream(&source, FFileSystem::kWrite, nullptr)->release();
        }
        if (c.failWrites) {
            OPtr<FMemoryStream> failing = adoptRef(new FailingStream(false, FFileSystem::kCopyBlockSize));
            // Stays queued until the copy creates its destination, which is then the stream that
            // fails.
            fs.failNextStream(failing);
        }
        RecordingProgress progress;
        progress.cancelAfterValues = c.cancelAfterValues;
        EXPECT_EQ(fs.copy(&source, &destination, &progress, nullptr), nullptr);
        EXPECT_FALSE(fs.exists(&destination));
        // Compares the two counts with each other, so it holds whether or not the copy got as far
        // as beginning the progress.
        EXPECT_EQ(progress.ends, progress.begins);
    }
}

TEST(FFileSystem, ProgressOfHugeCopyIsScaledIntoInt32)
{
    MemoryFileSystem fs;
    fs.addFile(u"M:\\huge", 1);
    // The file holds one byte, but the file system reports 5 GiB, so the scaling is tested without
    // that much data.
    fs.reportedSize = 5368709120;
    FPath source = path(u"M:\\huge");
    FPath destination = path(u"M:\\copy");
    FPath again = path(u"M:\\again");
    RecordingProgress progress;
    OPtr<FPath> result = adoptRef(fs.copy(&source, &destination, &progress, nullptr));
    // Half of the size, 2684354560, is still above the int32 limit of 2147483647, so 3 is the
    // smallest whole divisor that fits; the maximum becomes 1789569706.
    EXPECT_EQ(progress.maximum, 5368709120 / 3);

    progress.setScale(1024);
    result = adoptRef(fs.copy(&source, &again, &progress, nullptr));
    // A scale set by the caller is used in place of the computed one: 5368709120 / 1024 = 5242880.
    EXPECT_EQ(progress.maximum, 5368709120 / 1024);
}

TEST(FFileSystem, CountFilesWalksFoldersAndSumsSizes)
{
    MemoryFileSystem fs;
    fs.addFile(u"M:\\top\\a", 10);
    fs.addFile(u"M:\\top\\b", 20);
    fs.addFolder(u"M:\\top\\sub");
    fs.addFile(u"M:\\top\\sub\\c", 30);
    fs.addFolder(u"M:\\top\\sub\\deeper");
    fs.addFile(u"M:\\top\\sub\\deeper\\d", 40);
    fs.addFile(u"M:\\other", 99);
    FPath top = path(u"M:\\top", FPath::kFolder);

    int64 total = 0;
    EXPECT_EQ(fs.countFiles(&top, false, true, &total), 4);
    // 10 + 20 + 30 + 40; the 99 bytes of M:\other lie outside the folder.
    EXPECT_EQ(total, 100);
    // The first flag counts folders too, which adds sub and deeper to the four files. The second
    // makes the walk go down; without it only a, b and sub are counted.
    EXPECT_EQ(fs.countFiles(&top, true, true, nullptr), 6);
    EXPECT_EQ(fs.countFiles(&top, true, false, nullptr), 3);
    EXPECT_EQ(FFileSystem().countFiles(&top, true, true, nullptr), 0);
}

TEST(FFileSystem, FormatSize)
{
    String text;
    FFileSystem::formatSize(500, text);
    EXPECT_EQ(wideTextOf(text), u"500 Bytes");
    FFileSystem::formatSize(3145728, text);
    EXPECT_EQ(wideTextOf(text), u"3.00 MB");
    // From 1024 bytes on, the size is divided and shown with two decimals: 1536 / 1024 = 1.50.
    FFileSystem::formatSize(1536, text);
    EXPECT_EQ(wideTextOf(text), u"1.50 KB");
}

TEST(FRemovableFileSystem, CountsOpenStreamsAndClonesTheCount)
{
    OPtr<FRemovableFileSystem> fs = adoptRef(new FRemovableFileSystem);
    EXPECT_EQ(fs->retainStream(), 1);
    EXPECT_EQ(fs->retainStream(), 2);
    EXPECT_EQ(fs->releaseStream(), 1);
    OPtr<CmObject> clone = adoptRef(fs->clone());
    EXPECT_TRUE(clone->isTypeOf("FFileSystem", true));
    // The clone starts with the count its original had at that moment, one stream still open.
    EXPECT_EQ(static_cast<FRemovableFileSystem*>(clone.get())->openStreamCount(), 1);
}

TEST(FFileIteratorUrlWrapper, EntriesComeUnderTheVolumePrefix)
{
    MemoryFileSystem volume;
    volume.addFile(u"\\top\\a.wav", 1);
    volume.addFolder(u"\\top\\sub");
    FPath listed = path(u"archive:\\\\VOL\\top", FPath::kFolder);
    FPath inner = path(u"\\top", FPath::kFolder);
    // The wrapper lists the inner folder on the volume, whose paths know nothing of the prefix,
    // and puts the prefix in front of each entry it hands out.
    FFileIteratorUrlWrapper entries(volume, &listed, &inner, ConstString(u"archive:\\\\VOL"));

    FPath* entry = entries.next();
    ASSERT_TRUE(entry);
    String text;
    entry->getFullPath(text);
    EXPECT_EQ(wideTextOf(text), u"archive:\\\\VOL\\top\\a.wav");
    EXPECT_TRUE(entry->isFile());
    EXPECT_TRUE(entry->isTypeOf("FNPath", true));

    OPtr<CmObject> copy = adoptRef(entries.clone());
    entry = static_cast<FFileIterator*>(copy.get())->next();
    ASSERT_TRUE(entry);
    entry->getFullPath(text);
    // The clone goes on after a.wav instead of starting again.
    EXPECT_EQ(wideTextOf(text), u"archive:\\\\VOL\\top\\sub");
    EXPECT_TRUE(entry->isFolder());
    // The clone's step also used up the last entry for the original, so the two advance through
    // one shared listing.
    EXPECT_EQ(entries.next(), nullptr);
}
