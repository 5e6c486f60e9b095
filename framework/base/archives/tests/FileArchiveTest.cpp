/*
 * Tests FFileArchive through TestArchive, a minimal uncompressed format whose open reads a
 * directory and builds a tree of TestNode objects. The fixture writes the same four entries for
 * each test, and openArchive returns an opened archive that the test must release. The tests then
 * read, write, delete, rename, list and extract entries, and compare the archive's answers with
 * the files on disk. Written content goes to a cache folder and leaves the archive file alone, so
 * many checks are about which of the two sources a stream reads from. Streams are given back
 * before their archive is released.
 */
#include "base/archives/tests/ArchiveTestSupport.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FBufferedStream.h"
#include "base/runtime/console/FConsole.h"
#include "base/archives/files/FFileArchive.h"
#include "base/archives/files/FFileArchiveNode.h"
#include "base/archives/files/FFileArchiveSubStream.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/streams/FStreamProxy.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/tests/StreamContents.h"

#include "base/objects/tree/GTree.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using ArchiveTest::fullText;

namespace {

// The node of the test format: a name, and where the entry's bytes lie.
class TestNode : public FFileArchiveNode {
public:
    explicit TestNode(bool folder)
        : m_folder(folder)
    {
    }
    // Builds a fresh node and copies the fields declared here, so nothing the base class holds,
    // such as a place in a tree, comes along. The caller owns the result.
    CmObject* clone() const override
    {
        auto* copy = new TestNode(m_folder);
        copy->m_name.assign(m_name);
        copy->m_offset = m_offset;
        copy->m_size = m_size;
        return copy;
    }
    bool isFolder() const override { return m_folder; }
    void getTitle(String& out) const override { out.assign(m_name); }
    void getName(String& out) const override { out.assign(m_name); }
    void setName(const char16* name) override { m_name.assign(name); }
    int64 getOffset() const override { return m_offset; }
    // Entries are stored as they are, so the stored and the unpacked size are the same number.
    int64 getStoredSize() const override { return m_size; }
    int64 getSize() const override { return m_size; }

    // Set apart from construction because newNode learns only whether the node is a folder; open
    // fills in the position once the entry is in the tree.
    void place(int64 offset, int64 size)
    {
        m_offset = offset;
        m_size = size;
    }

private:
    bool m_folder;
    String m_name;
    // Stays -1 for folders, since open places only files.
    int64 m_offset = -1;
    int64 m_size = 0;
};

// An archive of the test format: an int64 offset of the directory, the entries' bytes, then
// the directory: an int32 count and per entry its path (8-bit, a folder's ending in "\"),
// int64 offset and int64 size.
class TestArchive : public FFileArchive {
public:
    using FFileArchive::FFileArchive;

    // The base class makes its nodes through this factory, which is what makes the cast to
    // TestNode in open valid.
    FFileArchiveNode* newNode(bool folder) override { return new TestNode(folder); }

    // The base open has to come first, because it provides the archive stream used below. A read
    // that falls short at any point makes the whole open fail.
    bool open() override
    {
        if (!FFileArchive::open())
            return false;
        FStream& stream = *getArchiveStream();
        int64 directory = 0;
        int32 count = 0;
        stream.seek(0, FStreamer::kSeekSet);
        // The seek answers the position reached, so comparing it with the target catches a
        // directory offset the stream cannot go to.
        if (!stream.readInt64(directory) || stream.seek(directory, FStreamer::kSeekSet) != directory
            || !stream.readInt32(count))
            return false;
        for (int32 i = 0; i < count; ++i) {
            std::unique_ptr<char8[]> text = stream.readStr8();
            int64 offset = 0;
            int64 size = 0;
            if (!text || !stream.readInt64(offset) || !stream.readInt64(size))
                return false;
            // Stored paths have no leading backslash but entry paths need one: skins\dark\Knob.png
            // is added as \skins\dark\Knob.png.
            String path("\\");
            path.append(text.get());
            bool folder = path.endsWith("\\");
            FPath entryPath(path.wideText(), folder ? FPath::kFolder : FPath::kFile);
            auto* node = static_cast<TestNode*>(addEntry(&entryPath));
            if (!folder && node)
                node->place(offset, size);
        }
        return true;
    }
};

// Writes an archive of the test format with the given entries (path, contents).
void writeArchive(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries)
{
    FFileStream stream(FFileStream::kWrite);
    // On failure this returns from writeArchive only, and the calling test goes on; ASSERT macros
    // need a function returning void.
    ASSERT_TRUE(stream.open(file.c_str(), true));
    // Holds the first eight bytes for the directory offset, which is unknown until the contents
    // are written. The entries' bytes therefore begin at offset 8.
    stream.writeInt64(0);
    std::vector<int64> offsets;
    for (const auto& [path, contents] : entries) {
        // An entry without bytes shares its offset with the next one. The fixture's entries get 8,
        // 8, 18 and 18, and the directory follows at 31.
        offsets.push_back(stream.tell());
        stream.writeRaw(contents.data(), static_cast<int64>(contents.size()));
    }
    int64 directory = stream.tell();
    stream.writeInt32(static_cast<int32>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        stream.writeStr8(entries[i].first.c_str());
        stream.writeInt64(offsets[i]);
        stream.writeInt64(static_cast<int64>(entries[i].second.size()));
    }
    // Goes back to replace the leading zero with the real directory offset, 31 for the fixture's
    // archive.
    stream.seek(0, FStreamer::kSeekSet);
    stream.writeInt64(directory);
}

// Gathers everything written into one string, so that a whole dump can be compared at once. It has
// no input to offer.
class RecordingConsole : public FConsole {
public:
    int32 write(const char16* text) override
    {
        output += text;
        return static_cast<int32>(std::char_traits<char16>::length(text));
    }
    char16 readChar() override { return 0; }

    std::u16string output;
};

class FileArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = m_temporary.path();
        std::filesystem::create_directory(m_folder + "/tmp");
        // Set before any archive is opened, so that what is created under TMPDIR stays inside this
        // test's folder. The variable is not restored afterwards; each test sets it again.
        setenv("TMPDIR", (m_folder + "/tmp").c_str(), 1);
        m_archiveFile = m_folder + "/Sounds.arc";
        writeArchive(m_archiveFile, {
                                        { "skins\\", "" },
                                        { "skins\\dark\\Knob.png", "knob image" },
                                        { "skins\\dark\\empty.png", "" },
                                        { "readme.txt", "read me first" },
                                    });
    }

    // Answers a new path that the caller must release.
    FNPath* archivePath() const
    {
        String text;
        text.assignUtf8(m_archiveFile.c_str());
        return new FNPath(text.wideText(), FPath::kFile);
    }
    // Flags are set between construction and open, as open already depends on them when it sets up
    // the stream. EXPECT is used since ASSERT cannot stand in a function that returns a value.
    TestArchive* openArchive(int32 flags = FFileArchive::kBufferedReading) const
    {
        FNPath* path = archivePath();
        auto* archive = new TestArchive(path);
        // The archive keeps the path for itself, so the reference held here can go at once.
        path->release();
        archive->setFlags(flags);
        EXPECT_TRUE(archive->open());
        return archive;
    }

    TestSupport::TemporaryFolder m_temporary { "qm-archive" };
    std::string m_folder;
    std::string m_archiveFile;
};

TEST_F(FileArchiveTest, ServesEntriesThroughWindowStreams)
{
    TestArchive* archive = openArchive();
    // The default flag of openArchive puts a buffer around the file stream.
    EXPECT_TRUE(archive->getArchiveStream()->isTypeOf("FBufferedStream", true));

    // Components match ignoring letter case.
    FPath knob(u"\\Skins\\Dark\\knob.png", FPath::kFile);
    EXPECT_TRUE(archive->exists(&knob));
    FStream* stream = archive->openStream(&knob, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isTypeOf("FStreamProxy", false));
    EXPECT_EQ(archive->getStreamSize(stream), 10);
    EXPECT_EQ(archive->getFileSize(&knob), 10);
    // Reading stops at the end of the entry's window after 10 bytes, although the archive goes on
    // with the bytes of readme.txt.
    EXPECT_EQ(readAll(*stream), "knob image");
    archive->closeStream(stream);

    FPath empty(u"\\skins\\dark\\empty.png", FPath::kFile);
    EXPECT_TRUE(archive->exists(&empty));
    // An entry of no bytes exists but has no stream to read: the answer is null, as for a missing
    // entry, so only exists tells the two apart.
    EXPECT_EQ(archive->openStream(&empty, FFileSystem::kRead, nullptr), nullptr);
    FPath missing(u"\\skins\\light\\knob.png", FPath::kFile);
    EXPECT_FALSE(archive->exists(&missing));
    EXPECT_EQ(archive->openStream(&missing, FFileSystem::kRead, nullptr), nullptr);
    archive->release();
}

TEST_F(FileArchiveTest, TheTreeModelStandsOnTheRootNode)
{
    TestArchive* archive = openArchive();
    GTree* tree = archive->getTree();
    ASSERT_NE(tree, nullptr);
    // The tree is built once, and later calls answer the same object.
    EXPECT_EQ(archive->getTree(), tree);
    EXPECT_EQ(tree->getRoot()->getDataObject(), archive->getRoot());
    EXPECT_TRUE(tree->getFlags() & GTree::kTreeSorted);
    EXPECT_EQ(tree->getRoot()->name().length(), 0);
    // The tree only refers to the root node and must not free it, since the archive still owns it.
    EXPECT_FALSE(tree->getRoot()->hasFlag(GTreeEntry::kEntryOwnsData));
    archive->release();
}

TEST_F(FileArchiveTest, PrivateHandlesGiveSubStreamsOfTheirOwn)
{
    TestArchive* archive = openArchive(FFileArchive::kPrivateHandles);
    FPath readme(u"\\readme.txt", FPath::kFile);
    FStream* first = archive->openStream(&readme, FFileSystem::kRead, nullptr);
    FStream* second = archive->openStream(&readme, FFileSystem::kRead, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isTypeOf("FFileArchiveSubStream", false));
    EXPECT_EQ(archive->openSubStreamCount(), 2);
    char bytes[4] = {};
    // Moves the first stream past "read" before the second is touched. The second still starts at
    // the beginning and the first goes on at " me first", so the two positions are independent.
    first->readRaw(bytes, 4);
    EXPECT_EQ(readAll(*second), "read me first");
    EXPECT_EQ(readAll(*first), " me first");
    auto* copy = static_cast<FStream*>(first->clone());
    ASSERT_NE(copy, nullptr);
    // A clone registers with the archive like any opened stream.
    EXPECT_EQ(archive->openSubStreamCount(), 3);
    copy->release();
    first->release();
    second->release();
    // Releasing a sub-stream is enough to take it off the count; closeStream is not needed.
    EXPECT_EQ(archive->openSubStreamCount(), 0);
    archive->release();
}

TEST_F(FileArchiveTest, WritingAnEntryGoesToItsCacheFile)
{
    TestArchive* archive = openArchive();
    FPath readme(u"\\readme.txt", FPath::kFile);
    FStream* writer = archive->openStream(&readme, FFileSystem::kRead | FFileSystem::kWrite, nullptr);
    ASSERT_NE(writer, nullptr);
    // The entry's bytes were copied first.
    EXPECT_EQ(readAll(*writer), "read me first");
    // Reading to the end left the position at 13, so these 11 bytes are appended and the entry
    // grows to 24.
    writer->writeRaw(", then play", 11);
    archive->closeStream(writer);

    FStream* reader = archive->openStream(&readme, FFileSystem::kRead, nullptr);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(readAll(*reader), "read me first, then play");
    archive->closeStream(reader);
    EXPECT_EQ(archive->getFileSize(&readme), 24);

    // A new entry lives in the cache only.
    FPath added(u"\\notes\\new.txt", FPath::kFile);
    // The folder notes is not in the archive, and the call succeeds without kCreateFolders.
    FStream* created = archive->createStream(&added, FFileSystem::kWrite, nullptr);
    ASSERT_NE(created, nullptr);
    created->writeRaw("fresh", 5);
    archive->closeStream(created);
    EXPECT_TRUE(archive->exists(&added));

    // The archive file itself is untouched.
    std::ifstream in(m_archiveFile, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(raw.find("then play"), std::string::npos);

    // Deleting marks the entry; the tree keeps it, listings and lookups do not show it.
    FNPath* cacheFolder = archive->getCacheFolder();
    // The folder still belongs to the archive, so it is not released here.
    ASSERT_NE(cacheFolder, nullptr);
    std::string cacheFile;
    cacheFolder->getNativePath(cacheFile);
    // The cache file has the same relative path as its entry.
    cacheFile += "/readme.txt";
    EXPECT_TRUE(std::filesystem::exists(cacheFile));
    EXPECT_TRUE(archive->deleteFile(&readme));
    EXPECT_FALSE(archive->exists(&readme));
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    // The archive file still holds the entry's first bytes, but they must not come back once the
    // entry is deleted.
    EXPECT_EQ(archive->openStream(&readme, FFileSystem::kRead, nullptr), nullptr);
    archive->release();
}

TEST_F(FileArchiveTest, RenamingKeepsWrittenContent)
{
    TestArchive* archive = openArchive();
    FPath readme(u"\\readme.txt", FPath::kFile);
    // Creating over an existing entry starts empty, unlike opening it for reading and writing,
    // which brings the old bytes along.
    FStream* writer = archive->createStream(&readme, FFileSystem::kWrite, nullptr);
    ASSERT_NE(writer, nullptr);
    writer->writeRaw("rewritten", 9);
    archive->closeStream(writer);
    EXPECT_TRUE(archive->rename(&readme, u"info.txt"));
    EXPECT_FALSE(archive->exists(&readme));
    FPath info(u"\\info.txt", FPath::kFile);
    FStream* reader = archive->openStream(&info, FFileSystem::kRead, nullptr);
    ASSERT_NE(reader, nullptr);
    // The bytes in the archive file would read "read me first", so this text shows that the cache
    // file followed the new name.
    EXPECT_EQ(readAll(*reader), "rewritten");
    archive->closeStream(reader);
    archive->release();
}

TEST_F(FileArchiveTest, APersistentCacheIsFoundAgain)
{
    std::string firstFolder;
    {
        TestArchive* archive = openArchive(FFileArchive::kPersistentCache);
        FPath added(u"\\later.txt", FPath::kFile);
        FStream* created = archive->createStream(&added, FFileSystem::kWrite, nullptr);
        ASSERT_NE(created, nullptr);
        created->writeRaw("kept", 4);
        archive->closeStream(created);
        // Copied out before the release, as the path belongs to the archive.
        archive->getCacheFolder()->getNativePath(firstFolder);
        archive->release();
    }
    EXPECT_TRUE(std::filesystem::exists(firstFolder));
    // Only the part of the name that comes from the archive file is checked; what stands before
    // the bracket is left open.
    EXPECT_NE(firstFolder.find(")Sounds.arc"), std::string::npos);

    TestArchive* archive = openArchive(FFileArchive::kPersistentCache);
    std::string secondFolder;
    archive->getCacheFolder()->getNativePath(secondFolder);
    // The folder is worked out the same way for the same archive file, which is how a later
    // archive finds the earlier cache.
    EXPECT_EQ(secondFolder, firstFolder);
    FPath added(u"\\later.txt", FPath::kFile);
    FStream* reader = archive->openStream(&added, FFileSystem::kRead, nullptr);
    ASSERT_NE(reader, nullptr);
    // The directory in the archive file does not list later.txt, so this content can only come
    // from the kept cache.
    EXPECT_EQ(readAll(*reader), "kept");
    archive->closeStream(reader);
    archive->release();
}

TEST_F(FileArchiveTest, TemporaryCachesGoWithTheArchive)
{
    TestArchive* archive = openArchive();
    std::string folder;
    archive->getCacheFolder()->getNativePath(folder);
    TestArchive* other = openArchive();
    std::string otherFolder;
    other->getCacheFolder()->getNativePath(otherFolder);
    // Two archives open on the same file at once must not share a temporary cache, or one would
    // disturb the other's files.
    EXPECT_NE(folder, otherFolder);
    EXPECT_TRUE(std::filesystem::exists(folder));

    // Cache file paths longer than 260 characters are refused.
    FPath deep((u"\\" + std::u16string(270, u'x') + u".txt").c_str(), FPath::kFile);
    EXPECT_EQ(archive->createStream(&deep, FFileSystem::kWrite, nullptr), nullptr);
    archive->release();
    other->release();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(FileArchiveTest, AStreamArchiveKeepsItsStream)
{
    auto* file = new FFileStream(FFileStream::kRead);
    ASSERT_TRUE(file->open(m_archiveFile.c_str(), false));
    auto* archive = new TestArchive(file);
    EXPECT_EQ(archive->getFlags(), 0);
    EXPECT_TRUE(archive->open());
    // Without flags the stream is used as given, with no buffer around it, so the pointers are
    // equal.
    EXPECT_EQ(archive->getArchiveStream(), file);
    FPath readme(u"\\README.TXT", FPath::kFile);
    FStream* stream = archive->openStream(&readme, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readAll(*stream), "read me first");
    stream->release();
    archive->close();
    archive->release();
    // Closing and releasing the archive must leave the caller's stream open, and the reference
    // held here is the last one to go.
    EXPECT_TRUE(file->isOpen());
    file->release();
}

// A link planted in the destination is refused, not written through, for entries with
// data and for empty ones.
TEST_F(FileArchiveTest, ExtractionDoesNotFollowLinksInTheDestination)
{
    TestArchive* archive = openArchive();
    std::filesystem::create_directories(m_folder + "/out/skins/dark");
    // The files the links point to hold known text, so a write through a link would show.
    for (const char* victim : { "/victim.txt", "/victim.png" }) {
        std::ofstream(m_folder + victim) << "keep";
    }
    std::filesystem::create_symlink(m_folder + "/victim.txt", m_folder + "/out/readme.txt");
    std::filesystem::create_symlink(m_folder + "/victim.png", m_folder + "/out/skins/dark/empty.png");
    String target;
    target.assignUtf8((m_folder + "/out").c_str());
    FNPath destination(target.wideText(), FPath::kFolder);

    FPath readme(u"\\readme.txt", FPath::kFile);
    EXPECT_FALSE(archive->extractFile(&readme, &destination, nullptr));
    FPath empty(u"\\skins\\dark\\empty.png", FPath::kFile);
    // A single file goes straight into the given folder under its bare name, so the folder must be
    // out/skins/dark for empty.png to meet the link.
    FNPath dark((target + "/skins/dark").wideText(), FPath::kFolder);
    EXPECT_FALSE(archive->extractFile(&empty, &dark, nullptr));
    // One refused entry is enough for extracting the whole archive to report failure.
    EXPECT_FALSE(archive->extractAll(&destination, nullptr));
    for (const char* victim : { "/victim.txt", "/victim.png" }) {
        std::ifstream kept(m_folder + victim, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "keep") << victim;
    }
    // The link is neither replaced by the extracted file nor removed.
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder + "/out/readme.txt"));
    archive->release();
}

// A link to a folder planted in the destination is not walked into: nothing lands in
// the folder it points to, whether the whole archive or one folder is extracted.
TEST_F(FileArchiveTest, ExtractionDoesNotFollowFolderLinksInTheDestination)
{
    TestArchive* archive = openArchive();
    std::filesystem::create_directories(m_folder + "/out/skins");
    std::filesystem::create_directories(m_folder + "/elsewhere");
    std::filesystem::create_symlink(m_folder + "/elsewhere", m_folder + "/out/skins/dark");
    std::filesystem::create_directories(m_folder + "/second");
    // The second link sits one level higher, in place of skins itself, so both the topmost and a
    // deeper folder are tried.
    std::filesystem::create_symlink(m_folder + "/elsewhere", m_folder + "/second/skins");
    String out;
    out.assignUtf8((m_folder + "/out").c_str());
    FNPath destination(out.wideText(), FPath::kFolder);
    EXPECT_FALSE(archive->extractAll(&destination, nullptr));
    FPath dark(u"\\skins\\dark\\", FPath::kFolder);
    FNPath skins((out + "/skins").wideText(), FPath::kFolder);
    // The named folder is made inside the destination, so extracting dark into out/skins runs into
    // the link called dark there.
    EXPECT_FALSE(archive->extractFolder(&dark, &skins, nullptr));
    String second;
    second.assignUtf8((m_folder + "/second").c_str());
    FNPath root(second.wideText(), FPath::kFolder);
    FPath named(u"\\skins\\", FPath::kFolder);
    EXPECT_FALSE(archive->extractFolder(&named, &root, nullptr));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder + "/elsewhere"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder + "/out/skins/dark"));
    archive->release();
}

TEST_F(FileArchiveTest, ListsExtractsAndDumps)
{
    TestArchive* archive = openArchive();
    FPath dark(u"\\skins\\dark\\", FPath::kFolder);
    FFileIterator* iterator = archive->newIterator(&dark, 1);
    ASSERT_NE(iterator, nullptr);
    std::vector<std::u16string> listed;
    while (FPath* entry = iterator->next())
        listed.push_back(fullText(*entry));
    // Entries come back with the spelling and, since vectors are compared, in the order given
    // here.
    EXPECT_EQ(listed, (std::vector<std::u16string> { u"\\skins\\dark\\Knob.png", u"\\skins\\dark\\empty.png" }));
    // The iterator has run to its end, and rewind makes it give the first entry again.
    iterator->rewind();
    ASSERT_NE(iterator->next(), nullptr);
    EXPECT_EQ(fullText(*iterator->current()), u"\\skins\\dark\\Knob.png");
    iterator->release();

    String target;
    target.assignUtf8((m_folder + "/out").c_str());
    FNPath destination(target.wideText(), FPath::kFolder);
    std::filesystem::create_directory(m_folder + "/out");
    // Only out exists beforehand; skins and dark are made during extraction.
    EXPECT_TRUE(archive->extractAll(&destination, nullptr));
    std::ifstream knob(m_folder + "/out/skins/dark/Knob.png", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(knob)), {}), "knob image");
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/out/readme.txt"));

    RecordingConsole console;
    archive->dump(console);
    // Offsets count from the start of the file: 8 for the bytes after the leading int64, then 8 +
    // 10 = 18 for both empty.png and readme.txt, as the former takes no room.
    EXPECT_EQ(console.output,
        u"<root>\n"
        u"\t<skins>\n"
        u"\t\t<dark>\n"
        u"\t\t\t\"Knob.png\" size = 10 Bytes, offset = 8\n"
        u"\t\t\t\"empty.png\" size = 0 Bytes, offset = 18\n"
        u"\t\"readme.txt\" size = 13 Bytes, offset = 18\n");
    archive->release();
}

TEST_F(FileArchiveTest, AnOverlayFolderReplacesAndAddsEntries)
{
    // The overlay is the folder beside the archive that has its name without the extension: Sounds
    // for Sounds.arc.
    std::filesystem::create_directories(m_folder + "/Sounds/skins/dark");
    // The archive spells this entry Knob.png; the overlay file replaces it all the same, as letter
    // case does not count.
    std::ofstream(m_folder + "/Sounds/skins/dark/knob.png") << "overlay knob";
    std::ofstream(m_folder + "/Sounds/extra.txt") << "extra";
    TestArchive* archive = openArchive();
    // With false, overlay files only replace entries the archive already has, so extra.txt stays
    // unknown. With true, applied to the same open archive, it is added as well.
    EXPECT_TRUE(archive->applyOverlayFolder(false));
    FPath knob(u"\\skins\\dark\\knob.png", FPath::kFile);
    FStream* stream = archive->openStream(&knob, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readAll(*stream), "overlay knob");
    archive->closeStream(stream);
    FPath extra(u"\\extra.txt", FPath::kFile);
    EXPECT_FALSE(archive->exists(&extra));
    EXPECT_TRUE(archive->applyOverlayFolder(true));
    EXPECT_TRUE(archive->exists(&extra));

    // Deleting an overlaid entry leaves the user's file alone.
    EXPECT_TRUE(archive->deleteFile(&knob));
    // Differs from an entry written through the archive, whose cache file is removed together with
    // it.
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/Sounds/skins/dark/knob.png"));
    archive->release();
}

} // namespace
