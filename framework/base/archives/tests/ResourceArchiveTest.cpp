/*
 * Tests FResourceArchive from both ends: archives packed beforehand and byte strings put together
 * by hand are opened and read back, and archives written here are reopened or checked byte by
 * byte. An archive is opened over a file path or over a memory stream, its tree is then searched
 * or drained with readAll, and the result is compared with a map from relative path to content.
 * The writing tests go through create or addFolder, entry data, save and close before reading.
 * Compression engines are found by class id through the shared component registry, so the test
 * that adds an engine also removes it.
 */
#include "ArchiveBytes.h"
#include "ArchiveTestSupport.h"
#include "base/objects/tests/FileSystemFixture.h"
#include "base/core/runtime/FDynLibrary.h"
#include "base/archives/compression/FCompressionEngine.h"
#include "base/archives/compression/ICompressor.h"
#include "base/archives/compression/IDecompressor.h"
#include "base/archives/files/FEncryptionKey.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/archives/vfs/FVFileSystem.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/PlatformResource.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <set>

using namespace Quillmark;
using namespace ArchiveTest;

namespace {

const std::filesystem::path kSource = QM_PACKED_SOURCE;
const std::filesystem::path kPacked = QM_PACKED_DIR;
constexpr int32 kReadShared = FFileSystem::kRead | FFileSystem::kShareRead;

FNPath nativePath(const std::filesystem::path& path)
{
    FNPath result;
    result.setNativePath(path.c_str(), FPath::kFile);
    return result;
}

// Returns null when open fails, so a caller has one thing to assert before using the archive. The
// caller holds the one reference adopted here.
OPtr<FResourceArchive> openFile(const std::filesystem::path& path)
{
    FNPath file = nativePath(path);
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
    return archive->open() ? archive : nullptr;
}

// A path that is not found gives null, because casting a null node yields null again; tests use
// this to check that an entry is absent. The lookup starts at the archive's root, so the text
// begins with a backslash.
FResourceEntry* entryAt(FResourceArchive& archive, const char16* text)
{
    FPath path(text, FPath::kFile);
    return static_cast<FResourceEntry*>(archive.findNode(&path));
}

// The flags of the directory records of an archive of version 3, in order.
std::vector<int32_t> recordFlags(const std::string& bytes)
{
    // Counted from the end of the file, the last 16 bytes are directory length, record count,
    // trailer size and magic, four bytes apiece. In version 3 another 32 bytes with the engine id
    // stand before them, hence the 48 below.
    uint32_t length = 0;
    uint32_t count = 0;
    std::memcpy(&length, bytes.data() + bytes.size() - 16, 4);
    std::memcpy(&count, bytes.data() + bytes.size() - 12, 4);
    // The directory ends where the trailer begins. In a file of 200 bytes with a directory of 60
    // it starts at 200 - 48 - 60 = 92.
    size_t at = bytes.size() - 48 - length;
    std::vector<int32_t> flags;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t f = 0;
        std::memcpy(&f, bytes.data() + at, 4);
        flags.push_back(f);
        // A record is 4 bytes of flags, 16 bytes of fixed fields, 8 more if bit 4 (compressed) is
        // set, then a name ended by a zero byte. For flags 10 the name starts 20 bytes in, for
        // flags 14 it starts 28 bytes in. The search must begin at the name, since the number
        // fields contain zero bytes themselves.
        at += 4 + 16 + ((f & 4) ? 8 : 0);
        at = bytes.find('\0', at) + 1;
    }
    return flags;
}

// What one packed archive must look like: its file name, the name of the same archive as a module
// resource, the magic in its last four bytes, the trailer size stored just before that, and
// whether opening it yields an engine.
struct PackedArchive {
    const char* file;
    const char16* resource;
    const char* magic;
    uint32_t trailerSize;
    bool hasEngine;
};

const PackedArchive kPackedArchives[] = {
    { "packed1.qrf", u"Packed1.qrf", "QRFF", 16, false },
    { "packed3.qrf", u"Packed3.qrf", "QRF3", 48, true },
};

// Both packed archives must give the same files as the source folder, once read from disk and once
// from the raw data resource of a module. The library stays loaded for the whole loop, as its
// handle is needed to find the resources.
TEST(ResourceArchive, PackedFolderReadsBackFromFileAndFromModule)
{
    const std::map<std::string, std::string> expected = folderFiles(kSource);
    // The fixed count guards the comparisons below: if the source folder were missing or empty,
    // two empty maps would otherwise count as equal.
    ASSERT_EQ(expected.size(), 6u);
    FDynLibrary library;
    String module(QM_ARCHIVE_MODULE);
    ASSERT_TRUE(library.init(module.wideText(), false));
    for (const PackedArchive& packed : kPackedArchives) {
        SCOPED_TRACE(packed.file);
        std::string bytes = fileBytes(kPacked / packed.file);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), packed.magic);
        uint32_t trailerSize = 0;
        std::memcpy(&trailerSize, bytes.data() + bytes.size() - 8, 4);
        EXPECT_EQ(trailerSize, packed.trailerSize);

        OPtr<FResourceArchive> fromFile = openFile(kPacked / packed.file);
        ASSERT_TRUE(fromFile);
        EXPECT_EQ(fromFile->getCompressionEngine() != nullptr, packed.hasEngine);
        // The data of the first file in name order follows the header.
        EXPECT_EQ(entryAt(*fromFile, u"\\big.txt")->getOffset(), 25);
        EXPECT_EQ(readAll(*fromFile), expected);

        PlatformResource resource(PlatformResource::kRawData, packed.resource, library.getModuleHandle());
        OPtr<FMemoryStream> blob = adoptRef(resource.load());
        ASSERT_TRUE(blob);
        // The archive reads from blob and is declared after it, so it is destroyed first.
        OPtr<FResourceArchive> fromModule = adoptRef(new FResourceArchive(blob.get()));
        ASSERT_TRUE(fromModule->open());
        EXPECT_EQ(readAll(*fromModule), expected);
    }
}

TEST(ResourceArchive, DeflatesWhatShrinksAndKeepsNamesWhole)
{
    OPtr<FResourceArchive> archive = openFile(kPacked / "packed3.qrf");
    ASSERT_TRUE(archive);
    FResourceEntry* zeros = entryAt(*archive, u"\\img\\zeros.bin");
    ASSERT_NE(zeros, nullptr);
    // These are bits 2, 4 and 8, so the record carries flags 14. The 8192 zero bytes must shrink
    // to under 100 stored bytes, while getSize keeps reporting the unpacked size.
    EXPECT_EQ(zeros->getEntryFlags(), FResourceEntry::kFile | FResourceEntry::kCompressed | FResourceEntry::kUtf8Name);
    EXPECT_EQ(zeros->getSize(), 8192);
    EXPECT_LT(zeros->getStoredSize(), 100);
    // Entries that deflating would not make smaller are stored as they are, even in an archive
    // that has an engine.
    EXPECT_FALSE(entryAt(*archive, u"\\img\\button.bin")->isCompressed());
    EXPECT_FALSE(entryAt(*archive, u"\\readme.txt")->isCompressed());
    EXPECT_EQ(entryAt(*archive, u"\\empty.txt"), nullptr);
    ASSERT_NE(entryAt(*archive, u"\\img\\deep\\\u00fcn\u00efcode-\u00e9.txt"), nullptr);
    // Names match ignoring letter case.
    EXPECT_EQ(entryAt(*archive, u"\\IMG\\Zeros.BIN"), zeros);

    std::string bytes = fileBytes(kPacked / "packed3.qrf");
    // 78 5E is the header of a zlib stream made with one of the levels 2 to 5. Finding it at the
    // entry's offset shows that the offset counts from the start of the file and that no further
    // header precedes the data.
    EXPECT_EQ(bytes.substr(size_t(zeros->getOffset()), 2), "\x78\x5E");
    // In the directory a UTF-8 name starts with the byte order mark EF BB BF. The literal is split
    // because the c of "code" is a hex digit and would otherwise be taken into the escape before
    // it.
    EXPECT_NE(bytes.find("\xEF\xBB\xBF\xC3\xBCn\xC3\xAF"
                         "code-\xC3\xA9.txt"),
        std::string::npos);
    // The version 3 trailer opens with the engine's class id as 32 hex digits, the same text that
    // serves as zlibId in the next test.
    EXPECT_EQ(bytes.substr(bytes.size() - 48, 32), "443752F15680439CAC5CB48A13A8D6DE");

    FPath path(u"\\img\\zeros.bin", FPath::kFile);
    // The size of the open stream is the unpacked 8192, not the stored size. The stream goes back
    // to the archive that opened it.
    FStream* stream = archive->openStream(&path, kReadShared, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(archive->getStreamSize(stream), 8192);
    archive->closeStream(stream);
}

// Archives the writer never makes: version 2, a version 1 archive with a compressed entry,
// and headers that are nearly right.
TEST(ResourceArchive, ReadsOtherVersionsAndRefusesWrongHeaders)
{
    std::string text(3000, 'a');
    uLongf packedSize = compressBound(uLong(text.size()));
    std::string deflated(packedSize, '\0');
    // packedSize goes in as the room available and comes out as the length used, so the string has
    // to be cut to it afterwards. Otherwise unused zero bytes would follow the deflated data and
    // be counted in the record.
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(deflated.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 6),
        Z_OK);
    deflated.resize(packedSize);
    const std::string zlibId = "443752F15680439CAC5CB48A13A8D6DE";
    using ArchiveBytes::Record;
    // Fields are flags, offset, stored size, unpacked size and name. Flag 1 enters a folder, 2 is
    // a file, and a folder record named ".." goes back up, so these three records describe the
    // single file a/h.txt. Offset 25 is the first byte after the header.
    const std::vector<Record> storedRecords { { 1, 0, 0, 0, "a" }, { 2, 25, 5, 5, "h.txt" },
        { 1, 0, 0, 0, ".." } };
    // Flags 6 are file (2) plus compressed (4). Here the two sizes differ: the deflated length is
    // what lies in the file, and 3000 is what reading must return.
    const std::vector<Record> deflatedRecords { { 6, 25, int64_t(deflated.size()), 3000, "c.txt" } };

    struct Case {
        const char* what;
        std::string bytes;
        const char* path;
        std::string content;
        bool engine;
    };
    const Case cases[] = {
        { "version 2 without id", ArchiveBytes::build(2, "hello", storedRecords), "a/h.txt", "hello", false },
        { "version 2 with zlib", ArchiveBytes::build(2, deflated, deflatedRecords, { zlibId }), "c.txt", text, true },
        { "version 1, default engine", ArchiveBytes::build(1, deflated, deflatedRecords), "c.txt", text, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.bytes;
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
        ASSERT_TRUE(archive->open());
        // Checked before anything is read. The version 1 archive names no engine and the getter
        // returns null after open, yet its compressed entry must still inflate in the next line.
        EXPECT_EQ(archive->getCompressionEngine() != nullptr, c.engine);
        EXPECT_EQ(readAll(*archive), (std::map<std::string, std::string> { { c.path, c.content } }));
    }

    std::string lineFeedOnly = cases[0].bytes;
    // The header takes bytes 0 to 24, and byte 23 is the one before its last. Removing it leaves
    // the trailer at the end intact, so open has to fail on the start of the data.
    lineFeedOnly.erase(23, 1);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(lineFeedOnly.data(), int64(lineFeedOnly.size())));
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    EXPECT_FALSE(archive->open());
}

// A registered magic reads as its version; a disabled record is never written.
TEST(ResourceArchive, RegisteredVersionsOpen)
{
    std::string bytes = ArchiveBytes::build(2, "hello", { { 2, 25, 5, 5, "h.txt" } });
    bytes.replace(bytes.size() - 4, 4, "QRFX");
    // Builds a new stream and archive on every call, so the second call sees the registration made
    // in between. readAll runs only if open succeeded.
    auto opens = [&] {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
        return archive->open() && readAll(*archive).at("h.txt") == "hello";
    };
    EXPECT_FALSE(opens());
    // The magic is its four characters read as a little-endian number: "QRFX" is 51 52 46 58,
    // hence 0x58465251. The same bytes must be refused before this call and accepted after it.
    FResourceArchive::registerArchiveVersion(0x58465251, 2, false);
    EXPECT_TRUE(opens());
    // With false as the last argument the new record does not become the one used for writing:
    // version 2 still maps to 51 52 46 32, "QRF2".
    EXPECT_EQ(FResourceArchive::magicOfVersion(2), 0x32465251u);

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    EXPECT_EQ(FFileType::detect(stream.get()), &FResourceArchive::fileType());
}

// The trailer names an engine id that is not registered. Opening must fail and leave no root
// whether alerts are on or off; the setting decides only whether the message reaches stderr.
TEST(ResourceArchive, MissingEngineFailsWithAnAlertWhenAlertsAreOn)
{
    std::string bytes = ArchiveBytes::build(3, "hello", { { 2, 25, 5, 5, "h.txt" } },
        { "0123456789ABCDEF0123456789ABCDEF" });
    for (bool alerts : { true, false }) {
        FFileArchive::setShowErrors(alerts);
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(archive->open());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("Resource File Error: Compression not supported!") != std::string::npos, alerts);
        EXPECT_EQ(archive->getRoot(), nullptr);
    }
    // The setting belongs to the class, not to one archive, so it is put back for the tests that
    // follow.
    FFileArchive::setShowErrors(true);
}

// Adds nothing to the fixture but a name of its own: GoogleTest does not allow TEST and TEST_F in
// one suite, and ResourceArchive is already used with TEST.
class ResourceArchiveWriting : public FileSystemFixture {
};

TEST_F(ResourceArchiveWriting, NamingModesAndEmptyFolders)
{
    makeFolder("src/a");
    makeFolder("src/empty");
    write("src/a/b", "bytes");
    FNPath source = path("src", FPath::kFolder);
    struct Case {
        bool utf8;
        int32 flags;
        std::vector<int32_t> records;
    };
    // kCompress is needed for more than compression here, because recordFlags can read only the 48
    // byte trailer of version 3.
    const int32 compress = FResourceArchive::kRecursive | FResourceArchive::kCompress;
    // The records run folder a, file b, then ".." back up: 1, 2, 1. UTF-8 names add 8 to each,
    // giving 9, 10, 9. Keeping the empty folder adds its own record and its "..", two more nines.
    // Bit 4 is absent since the five bytes of b do not shrink.
    const Case cases[] = {
        { false, compress | FResourceArchive::kSkipEmptyFolders, { 1, 2, 1 } },
        { true, compress | FResourceArchive::kSkipEmptyFolders, { 9, 10, 9 } },
        { true, compress, { 9, 10, 9, 9, 9 } },
    };
    for (const Case& c : cases) {
        FNPath file = path("out.qrf");
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
        archive->setUtf8Names(c.utf8);
        ASSERT_TRUE(archive->addFolder(&source, c.flags, nullptr, nullptr, nullptr));
        archive->close();
        EXPECT_EQ(recordFlags(read("out.qrf")), c.records);
    }
}

// A name of exactly 255 units must survive whole, and one of 300 must come back as its first 255.
// Reopening the file makes sure the names are read from disk and not from the tree in memory.
TEST_F(ResourceArchiveWriting, LongNamesAreCutTo255Units)
{
    const String exact(std::string(255, 'x').c_str());
    const String longer(std::string(300, 'y').c_str());
    FNPath file = path("names.qrf");
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
    ASSERT_TRUE(archive->create(0, nullptr));
    for (const String* name : { &exact, &longer }) {
        FFileArchiveNode* entry = archive->newNode(false);
        String wide(*name);
        wide.toWideString();
        entry->setName(wide.wideText());
        OPtr<FMemoryStream> data = adoptRef(new FMemoryStream);
        data->writeRaw("z", 1);
        // The data is written into the archive stream first, then the entry joins the tree, and
        // save comes last, because the directory lies behind the data and has to know where it
        // went.
        ASSERT_TRUE(archive->writeEntryData(data.get(), archive->getArchiveStream(),
            static_cast<FResourceEntry*>(entry), nullptr));
        archive->getRoot()->addChild(entry);
    }
    ASSERT_TRUE(archive->save());
    archive->close();
    ASSERT_TRUE(archive->open());
    std::set<std::string> names;
    for (const auto& [name, content] : readAll(*archive)) {
        EXPECT_EQ(content, "z");
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string> { std::string(255, 'x'), std::string(255, 'y') }));
}

TEST_F(ResourceArchiveWriting, RebuildReplacesTheFileAndDropsRemovedEntries)
{
    std::map<std::string, std::string> expected = folderFiles(kSource);
    write("skins.qrf", fileBytes(kPacked / "packed1.qrf"));
    FNPath file = path("skins.qrf");
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
    ASSERT_TRUE(archive->open());
    FPath readme(u"\\readme.txt", FPath::kFile);
    ASSERT_TRUE(archive->deleteFile(&readme));
    expected.erase("readme.txt");

    FNPath copy = path("copy.qrf");
    // Flags of 0 write a version 1 archive, "QRFF". With a target path the result goes to the
    // copy, and the archive itself stays open on its own file.
    ASSERT_TRUE(archive->rebuild(0, &copy, nullptr));
    EXPECT_TRUE(archive->isOpen());
    EXPECT_EQ(read("copy.qrf").substr(read("copy.qrf").size() - 4), "QRFF");
    OPtr<FResourceArchive> copied = adoptRef(new FResourceArchive(&copy));
    ASSERT_TRUE(copied->open());
    EXPECT_EQ(readAll(*copied), expected);

    // The first rebuild went to another file, so skins.qrf still contains readme.txt and the open
    // archive has it again. It must be deleted once more before rebuilding in place.
    ASSERT_TRUE(archive->deleteFile(&readme));
    ASSERT_TRUE(archive->rebuild(FResourceArchive::kCompress, nullptr, nullptr));
    // Rebuilding in place may not leave a file with this prefixed name beside the archive.
    EXPECT_FALSE(std::filesystem::exists(native("~skins.qrf")));
    std::string bytes = read("skins.qrf");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "QRF3");
    // The version 3 trailer is 32 bytes longer than that of version 1, so the file gets smaller
    // only because entries were really compressed.
    EXPECT_LT(bytes.size(), fileBytes(kPacked / "packed1.qrf").size());
    ASSERT_TRUE(archive->isOpen());
    EXPECT_NE(archive->getCompressionEngine(), nullptr);
    EXPECT_EQ(readAll(*archive), expected);
}

namespace {

// A keyed engine for the tests: every byte is XORed with the key, repeated; without a key
// it neither writes nor reads.
class XorEngine : public FCompressionEngine {
public:
    static constexpr FUID cid { 0x6B657965, 0x64456E67, 0x696E6554, 0x65737431 };

    // XOR undoes itself, so one class serves both directions. A coder handles one stream: its
    // position in the key runs on from call to call and is not reset by the begin methods. Streams
    // are held as plain pointers and must outlive the coder's use of them.
    class Coder : public ICompressor, public IDecompressor {
    public:
        explicit Coder(const std::string& key)
            : m_key(key)
        {
        }
        bool beginCompression(IByteStream* output, float) override
        {
            m_stream = output;
            // An empty key is refused here, and compress depends on that, since apply takes a
            // remainder by the key's length.
            return !m_key.empty();
        }
        bool compress(const void* data, int32 count) override
        {
            std::string bytes(static_cast<const char*>(data), size_t(count));
            apply(bytes);
            int32 written = 0;
            return m_stream->write(bytes.data(), count, &written) == kResultOk && written == count;
        }
        bool endCompression() override { return true; }
        bool beginDecompression(IByteStream* input) override
        {
            m_stream = input;
            return !m_key.empty();
        }
        int32 decompress(void* buffer, int32 count) override
        {
            int32 read = 0;
            // An empty key and a failed read both give 0, the same value as an empty read. Only
            // the bytes really read are decoded, so a short read leaves the key in step with the
            // data.
            if (m_key.empty() || m_stream->read(buffer, count, &read) != kResultOk)
                return 0;
            std::string bytes(static_cast<char*>(buffer), size_t(read));
            apply(bytes);
            std::memcpy(buffer, bytes.data(), bytes.size());
            return read;
        }
        bool endDecompression() override { return true; }

    private:
        void apply(std::string& bytes)
        {
            // With key "k3y" the bytes 0, 1, 2 and 3 use k, 3, y and k again. For the text "kept",
            // k (6B) becomes 00 and t (74) at position 3 becomes 1F.
            for (char& byte : bytes)
                byte = char(byte ^ m_key[size_t(m_position++ % int64(m_key.size()))]);
        }

        std::string m_key;
        IByteStream* m_stream = nullptr;
        int64 m_position = 0;
    };

    // The coder gets its own copy of the key, so a later setKey affects coders made after it and
    // not one already running.
    std::unique_ptr<ICompressor> createCompressor(float) override
    {
        return std::make_unique<Coder>(m_key);
    }
    std::unique_ptr<IDecompressor> createDecompressor(int64) override
    {
        return std::make_unique<Coder>(m_key);
    }
    void getClassID(FUID& classId) const override { classId = cid; }
    int32 getFlags() const override { return kCompresses | kKeyed; }
    void setKey(const FEncryptionKey& key) override
    {
        m_key.assign(reinterpret_cast<const char*>(key.getBytes()), key.getLength());
    }
    // Together with setKey this lets a key be carried from one engine object to another without
    // knowing the engine's class.
    void getKey(FEncryptionKey& key) const override
    {
        key.setBytes(m_key.data(), int32(m_key.size()));
    }

private:
    std::string m_key;
};

// The archive must already have an engine, so this comes after create with a class id or after
// open of an archive that names one.
void giveKey(FResourceArchive& archive, const char8* key)
{
    OPtr<FEncryptionKey> bytes = adoptRef(new FEncryptionKey(key));
    archive.getCompressionEngine()->setKey(*bytes);
}

} // namespace

TEST_F(ResourceArchiveWriting, RebuildHandsAKeyedEngineItsKey)
{
    ASSERT_TRUE(FComponentRegistry::instance().registerComponent(
        FCompressionEngine::kComponentCategory, "Test XOR Engine", 0,
        [](FUnknown*, FComponentDescription&) -> FUnknown* {
            return static_cast<FObject*>(new XorEngine);
        },
        &XorEngine::cid));
    FNPath file = path("keyed.qrf");
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
    ASSERT_TRUE(archive->create(FResourceArchive::kCompress, &XorEngine::cid));
    // The key has to be set before data is written, or the coder refuses to begin.
    giveKey(*archive, "k3y");
    FFileArchiveNode* entry = archive->newNode(false);
    entry->setName(u"secret.txt");
    OPtr<FMemoryStream> data = adoptRef(new FMemoryStream);
    data->writeRaw("kept under the key", 18);
    ASSERT_TRUE(archive->writeEntryData(data.get(), archive->getArchiveStream(),
        static_cast<FResourceEntry*>(entry), nullptr));
    archive->getRoot()->addChild(entry);
    ASSERT_TRUE(archive->save());
    archive->close();
    EXPECT_EQ(read("keyed.qrf").find("kept under the key"), std::string::npos);

    ASSERT_TRUE(archive->open());
    // The key is supplied again after reopening, as the rebuild must decode the old data. The
    // engine writing the copy gets no key from this test, so the rebuild has to pass it on.
    giveKey(*archive, "k3y");
    FNPath copy = path("copy.qrf");
    ASSERT_TRUE(archive->rebuild(FResourceArchive::kCompress, &copy, nullptr));
    EXPECT_EQ(read("copy.qrf").find("kept under the key"), std::string::npos);
    OPtr<FResourceArchive> copied = adoptRef(new FResourceArchive(&copy));
    ASSERT_TRUE(copied->open());
    // This archive object has an engine of its own, created from the id in the copy's trailer, and
    // needs the key before anything can be read.
    giveKey(*copied, "k3y");
    EXPECT_EQ(readAll(*copied), (std::map<std::string, std::string> { { "secret.txt", "kept under the key" } }));
    archive->close();
    copied->close();
    // The registry is shared by the whole program, so the class is taken out again once both
    // archives are closed.
    FComponentRegistry::instance().removeComponent(XorEngine::cid);
}

// Growing an entry moves the data behind it up, shrinking moves it down; every other
// entry reads back as before and the file ends at the new trailer.
TEST_F(ResourceArchiveWriting, ReplacesOneEntryInPlace)
{
    std::map<std::string, std::string> expected = folderFiles(kSource);
    write("skins.qrf", fileBytes(kPacked / "packed3.qrf"));
    FNPath file = path("skins.qrf");
    // A fixed seed gives the same noise in each run. Random bytes do not deflate, so the button
    // entry really grows by about 20000 bytes in the file.
    std::mt19937 random(5);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = char(random());
    struct Case {
        const char16* entry;
        const char* key;
        std::string content;
    };
    const Case cases[] = {
        { u"\\img\\button.bin", "img/button.bin", noise },
        { u"\\big.txt", "big.txt", "tiny" },
        { u"\\skin.xml", "skin.xml", std::string(50000, 's') },
    };
    // The rounds build on each other: each replaces an entry in the file the last one left, and
    // expected collects the changes. An error in moved data or offsets therefore shows up in later
    // rounds too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        write("new", c.content);
        FNPath replacement = path("new");
        FPath entry(c.entry, FPath::kFile);
        ASSERT_TRUE(FResourceArchive::replaceEntryData(&file, &entry, &replacement));
        expected[c.key] = c.content;
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
        ASSERT_TRUE(archive->open());
        EXPECT_EQ(readAll(*archive), expected);
    }
    FPath missing(u"\\nothing", FPath::kFile);
    FNPath replacement = path("new");
    // The replacement file still exists from the last round, so the call fails because of the
    // unknown entry.
    EXPECT_FALSE(FResourceArchive::replaceEntryData(&file, &missing, &replacement));
}

TEST(ResourceArchive, ArchiveFileOpensAsAFolderOfTheVirtualFileSystem)
{
    FNPath file = nativePath(kPacked / "packed3.qrf");
    OPtr<FVFileSystem> fs = adoptRef(new FVFileSystem(&file, true));
    ASSERT_TRUE(fs->isValid());
    FPath zeros(u"\\img\\zeros.bin", FPath::kFile);
    FStream* stream = fs->openStream(&zeros, kReadShared, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(drain(*stream), std::string(8192, '\0'));
    EXPECT_TRUE(fs->closeStream(stream));

    FPath img(u"\\img", FPath::kFolder);
    OPtr<FFileIterator> iterator = adoptRef(fs->newIterator(&img, 0));
    ASSERT_TRUE(iterator);
    std::set<std::string> listed;
    while (FPath* entry = iterator->next()) {
        String full;
        entry->getFullPath(full);
        listed.insert(utf8(full));
    }
    // Only the direct children of \img are listed: the folder deep appears, the file inside it
    // does not. The paths are full ones, starting at the archive's root.
    EXPECT_EQ(listed, (std::set<std::string> { "\\img\\button.bin", "\\img\\deep", "\\img\\zeros.bin" }));
}

} // namespace
