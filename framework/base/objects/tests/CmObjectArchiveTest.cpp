/*
 * Checks that CmObjectArchive stores a shared object once, restores the graph for a reader with a
 * list of allowed classes, and carries on past unknown, damaged or too deeply nested records. A
 * typical test hands a small graph of ArchiveItem and CmString to written(), which returns a
 * rewound stream, and opens a second archive on that stream for reading. The reader gets its class
 * names before the first readObject, and the objects it returns are adopted by an OPtr. The last
 * two tests leave memory: one gives the bytes to a Python script, the other goes through
 * ObjectArchiveFiles.
 */
#include "base/objects/streams/CmObjectArchive.h"

#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/ObjectArchiveFiles.h"
#include "base/objects/text/CmString.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Quillmark {

// A record with a number and up to two nested objects, shared when they are.
class ArchiveItem : public CmObject {
    QM_CMOBJECT_CLASS(ArchiveItem, CmObject)
public:
    ArchiveItem() = default;
    explicit ArchiveItem(int32 number)
        : number(number)
    {
    }

    bool writeToStream(CmStreamContext& context) override
    {
        // With both children null the data is 4 + 4 + 4 = 12 bytes, the length RecordLayout
        // expects. A child is written in the middle of its parent's data, and the chain stops at
        // the first write that fails.
        return context.stream()->writeInt32(number) && context.writeObject(first)
            && context.writeObject(second);
    }
    bool readFromStream(CmStreamContext& context) override
    {
        // The version comes from the record in the stream, so 7 here proves it was carried over;
        // -1 means the object was never read.
        versionSeen = context.version();
        if (!context.stream()->readInt32(number))
            return false;
        // A child that cannot be read becomes null without failing its parent. The nesting test
        // and the load with an empty class list depend on this, so do not add an error check here.
        first = adoptRef(context.readObject("CmObject"));
        second = adoptRef(context.readObject("CmObject"));
        return true;
    }

    int32 number = 0;
    int32 versionSeen = -1;
    IPtr<CmObject> first;
    IPtr<CmObject> second;
};

// Known to the writer, never registered for the reader.
class UnlistedItem : public CmObject {
    QM_CLASS(UnlistedItem, CmObject)
public:
    // These four bytes give the reader some data it has to pass over before it reaches the next
    // record.
    bool writeToStream(CmStreamContext& context) override { return context.stream()->writeInt32(77); }
    const MetaClass* metaClass() const override { return &record; }
    static MetaClass record;
};

// The last value, 7, is the class version that lands in the stream. The pointer to the record of
// CmObject makes the writer name that base class ahead of ArchiveItem.
MetaClass ArchiveItem::metaClassRecord { "ArchiveItem",
    []() -> FUnknown* { return static_cast<FObject*>(new ArchiveItem); }, nullptr,
    &CmObject::metaClassRecord, 0, 7 };
// There is a name to write but no factory function, so no object can be created from this record.
MetaClass UnlistedItem::record { "UnlistedItem", nullptr };

} // namespace Quillmark

using namespace Quillmark;

namespace {

// Writes the objects one after the other through a single archive, so sharing works across the
// whole list. A null entry is allowed and is written as a null reference.
OPtr<FMemoryStream> written(const std::vector<CmObject*>& objects, bool share = true)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // The flag true opens the archive for writing; the readers below pass false.
    CmObjectArchive archive(stream, true);
    for (CmObject* object : objects)
        EXPECT_TRUE(archive.writeObjectShared(object, share));
    // Without this a reader would start at the end of the data.
    stream->rewind();
    return stream;
}

// Whole words only: a stream of 85 bytes gives 21 values and the last byte is dropped. Names and
// versions have odd sizes, so fields after the first class name do not fall on these words;
// int32At reads those.
std::vector<int32> int32sOf(FMemoryStream& stream)
{
    std::vector<int32> values(static_cast<size_t>(stream.getSize() / 4));
    std::memcpy(values.data(), stream.getData(), values.size() * 4);
    return values;
}

int32 int32At(const uint8* bytes, size_t at)
{
    // Copied byte by byte because offsets such as 19 are not aligned for an int32.
    int32 value = 0;
    std::memcpy(&value, bytes + at, 4);
    return value;
}

// CmObject is not listed although the records name it as a base class; only the classes of the
// objects themselves are needed.
void readerAllows(CmObjectArchive& archive)
{
    archive.allowClass("ArchiveItem");
    archive.allowClass("CmString");
}

} // namespace

TEST(CmObjectArchive, SharedObjectsAreWrittenOnce)
{
    OPtr<CmString> shared = adoptRef(new CmString("shared"));
    OPtr<ArchiveItem> top = adoptRef(new ArchiveItem(1));
    // Both members point to the same string, so the second one has to be written as a reference.
    top->first = shared.get();
    top->second = shared.get();
    OPtr<FMemoryStream> stream = written({ top });

    CmObjectArchive archive(stream, false);
    readerAllows(archive);
    OPtr<CmObject> read = adoptRef(archive.readObject("ArchiveItem"));
    ASSERT_TRUE(read);
    auto* item = static_cast<ArchiveItem*>(read.get());
    EXPECT_EQ(item->number, 1);
    EXPECT_EQ(item->versionSeen, 7);
    ASSERT_TRUE(item->first);
    // The same pointer, not merely equal text: sharing survives the round trip.
    EXPECT_EQ(item->first.get(), item->second.get());
    EXPECT_TRUE(static_cast<CmString*>(item->first.get())->compare(ConstString("shared"), ConstString::kCaseSensitive) == 0);
    EXPECT_EQ(archive.getClassVersion("ArchiveItem"), 7);
    EXPECT_EQ(archive.errorCode(), 0);

    // Without sharing the second appearance is written again.
    OPtr<FMemoryStream> once = written({ shared, shared });
    // For "shared" the class entry takes 19 bytes, the length 4 and the data 11, together 34. A
    // reference makes that 38, while a second full copy adds a class reference, a length and the
    // data, 4 + 4 + 11, for 53.
    OPtr<FMemoryStream> twice = written({ shared, shared }, false);
    EXPECT_GT(twice->getSize(), once->getSize() + 4);
}

TEST(CmObjectArchive, RecordLayout)
{
    OPtr<ArchiveItem> first = adoptRef(new ArchiveItem(5));
    OPtr<ArchiveItem> second = adoptRef(new ArchiveItem(6));
    OPtr<FMemoryStream> stream = written({ first, second, first, nullptr });
    std::vector<int32> words = int32sOf(*stream);
    // -2 "CmObject" v0, -1 "ArchiveItem" v7, length 12, 5, 0, 0.
    EXPECT_EQ(words[0], -2);
    const uint8* bytes = stream->getData();
    // Marker, name length, "CmObject" with its zero and a 16-bit version: 19 bytes, so the entry
    // for ArchiveItem starts at offset 19.
    size_t at = 4 + 4 + 9 + 2;
    EXPECT_EQ(int32At(bytes, at), -1);
    // 19 + 22 = 41, where the length of the first object's data stands.
    at += 4 + 4 + 12 + 2;
    int32 firstLengthOffset = static_cast<int32>(at);
    EXPECT_EQ(int32At(bytes, at), 12);
    at += 4 + 12;
    // The second object of the class: one class reference to the -1 entry.
    EXPECT_EQ(static_cast<uint32>(int32At(bytes, at)), 0x80000000u | 19u);
    // From 57 over the class reference, the length and the data to 77, where the repeated first
    // object follows.
    at += 4 + 4 + 12;
    // An object reference holds the offset of the object's length field, 41, and not that of its
    // class entry.
    EXPECT_EQ(int32At(bytes, at), firstLengthOffset);
    EXPECT_EQ(int32At(bytes, at + 4), 0);
    // The reference and the null take four bytes each, so the stream ends at 85.
    EXPECT_EQ(static_cast<int64>(at + 8), stream->getSize());

    CmObjectArchive archive(stream, false);
    readerAllows(archive);
    OPtr<CmObject> a = adoptRef(archive.readObject(nullptr));
    OPtr<CmObject> b = adoptRef(archive.readObject(nullptr));
    OPtr<CmObject> again = adoptRef(archive.readObject(nullptr));
    EXPECT_EQ(static_cast<ArchiveItem*>(b.get())->number, 6);
    EXPECT_EQ(again.get(), a.get());
    // A stored null and a failed read both return null; the error code tells them apart.
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.errorCode(), 0);
    // The archive recognises objects it has read itself. The item called first was seen by the
    // writing archive alone.
    EXPECT_TRUE(archive.retainObject(a));
    EXPECT_FALSE(archive.retainObject(first));
}

TEST(CmObjectArchive, UnknownClassesAreSkipped)
{
    OPtr<UnlistedItem> unknown = adoptRef(new UnlistedItem);
    OPtr<ArchiveItem> known = adoptRef(new ArchiveItem(9));
    OPtr<CmString> text = adoptRef(new CmString("not allowed"));
    OPtr<FMemoryStream> stream = written({ unknown, known, text, known });

    CmObjectArchive archive(stream, false);
    // CmString is left out on purpose: it is a class that can be created, yet it must be refused
    // like the unknown one.
    archive.allowClass("ArchiveItem");
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.errorCode(), CmObjectArchive::kUnknownClassError);
    // The read after a failure succeeds, because the data length in the record lets the reader
    // step over what it cannot create.
    OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<ArchiveItem*>(read.get())->number, 9);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.errorCode(), CmObjectArchive::kUnknownClassError);
    // The fourth record is a reference to the second. It still resolves, so the skipped records
    // have not upset the offsets.
    OPtr<CmObject> shared = adoptRef(archive.readObject("ArchiveItem"));
    EXPECT_EQ(shared.get(), read.get());
    // All four records are consumed by now, so this read meets the end of the stream.
    EXPECT_EQ(archive.readObject("CmString"), nullptr);
}

TEST(CmObjectArchive, CraftedRecordsFailCleanly)
{
    auto readAll = [](std::vector<int32> words, const char* text = nullptr) {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        for (int32 word : words)
            stream->writeInt32(word);
        if (text)
            stream->writeStr8(text);
        stream->rewind();
        CmObjectArchive archive(stream, false);
        readerAllows(archive);
        // Reading goes on after an error, so these eight calls also cover reads from a broken
        // position and past the end.
        for (int i = 0; i < 8; ++i)
            OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
        return archive.errorCode();
    };
    // A reference to itself, to an offset never read, forward.
    EXPECT_NE(readAll({ 4 }), 0);
    EXPECT_NE(readAll({ 0x7FFFFFF0 }), 0);
    // A class reference to the entry itself and to an offset ahead.
    EXPECT_NE(readAll({ static_cast<int32>(0x80000000u), 4 }), 0);
    // The class offset is 16 while the stream has 12 bytes.
    EXPECT_NE(readAll({ static_cast<int32>(0x80000010u), 4, 0 }), 0);
    // Negative and oversized lengths, names without end.
    EXPECT_NE(readAll({ -1, 12, 0x6968 }), 0);
    // A name of 1 << 30 bytes is claimed by a stream of 8 bytes.
    EXPECT_NE(readAll({ -1, 1 << 30 }), 0);

    // An object nested deeper than the archive follows.
    OPtr<ArchiveItem> top = adoptRef(new ArchiveItem(0));
    ArchiveItem* deepest = top;
    // Builds a chain of kMaxDepth + 11 items counting the top. Each parent owns its child, so the
    // plain pointer to the deepest one stays valid.
    for (int i = 0; i < CmObjectArchive::kMaxDepth + 10; ++i) {
        auto* child = new ArchiveItem(i + 1);
        deepest->first = adoptRef<CmObject>(child);
        deepest = child;
    }
    OPtr<FMemoryStream> stream = written({ top, top });
    CmObjectArchive archive(stream, false);
    readerAllows(archive);
    OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
    ASSERT_TRUE(read);
    int32 depth = 0;
    for (CmObject* item = read; item; item = static_cast<ArchiveItem*>(item)->first.get())
        ++depth;
    // The item at the limit is kept with a null child; the levels below it are dropped and leave
    // kObjectReadError among the errors.
    EXPECT_EQ(depth, CmObjectArchive::kMaxDepth);
    EXPECT_TRUE(archive.errorCodes().contains(CmStreamContext::kObjectReadError));
    // The second record refers to the top item. Finding it shows that the reader continued at the
    // right place after the cut.
    OPtr<CmObject> again = adoptRef(archive.readObject(nullptr));
    EXPECT_EQ(again.get(), read.get());
}

TEST(CmObjectArchive, MutatedArchivesFailCleanly)
{
    OPtr<CmString> shared = adoptRef(new CmString("text"));
    OPtr<ArchiveItem> top = adoptRef(new ArchiveItem(1));
    top->first = adoptRef<CmObject>(new ArchiveItem(2));
    top->second = shared.get();
    static_cast<ArchiveItem*>(top->first.get())->first = shared.get();
    OPtr<FMemoryStream> stream = written({ top, shared, top });
    std::vector<uint8> original(stream->getData(), stream->getData() + stream->getSize());

    // A fixed seed makes a failing run repeatable. There are no expectations in the loop: the test
    // passes if every read returns.
    std::mt19937 random(20);
    for (int run = 0; run < 3000; ++run) {
        std::vector<uint8> bytes = original;
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                bytes[at] = static_cast<uint8>(random());
                break;
            case 1:
                // Cuts the data at this position; position 0 leaves nothing.
                bytes.resize(at);
                break;
            default:
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8>(random()));
            }
            // Leaves the loop over the changes, since the next position would be taken modulo
            // zero.
            if (bytes.empty())
                break;
        }
        OPtr<FMemoryStream> mutated = adoptRef(new FMemoryStream);
        if (!bytes.empty())
            mutated->writeRaw(bytes.data(), static_cast<int64>(bytes.size()));
        mutated->rewind();
        CmObjectArchive archive(mutated, false);
        readerAllows(archive);
        // Three objects were written, so the fourth read also tries the end of an undamaged tail.
        for (int i = 0; i < 4; ++i)
            OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
    }
}

TEST(CmObjectArchive, AnIndependentReaderReadsOurRecords)
{
    OPtr<CmString> shared = adoptRef(new CmString("shared"));
    OPtr<ArchiveItem> first = adoptRef(new ArchiveItem(1));
    OPtr<ArchiveItem> second = adoptRef(new ArchiveItem(2));
    OPtr<FMemoryStream> stream = written({ first, shared, second, shared, nullptr });
    const TestSupport::TemporaryFolder folder("qm-archive");
    std::string path = folder.at("object_archive.bin");
    {
        // The inner block closes the file, so all bytes are on disk before the script opens it.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(stream->getData()), stream->getSize());
    }
    // QM_OBJECT_ARCHIVE_READER must be defined as a string literal, as it is joined to its
    // neighbours at compile time. The test needs python3 on the path.
    std::string command = "python3 " QM_OBJECT_ARCHIVE_READER " " + path;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // Waits for the script and yields its exit status, so an error there fails the test even if
    // the output matches.
    EXPECT_EQ(pclose(pipe), 0);
    // The classes CmObject and ArchiveItem, the first item, the class CmString.
    int32 sharedOffset = (4 + 4 + 9 + 2) + (4 + 4 + 12 + 2) + (4 + 12) + (4 + 4 + 9 + 2);
    // The offset is 19 + 22 + 16 + 19 = 76, the length field of the string. The second item lists
    // no bases because its class is given by reference.
    EXPECT_EQ(output,
        "object ArchiveItem 7 12 bases=CmObject\n"
        "object CmString 0 11 bases=\n"
        "object ArchiveItem 7 12 bases=\n"
        "ref "
            + std::to_string(sharedOffset) + "\n"
                                             "null\n");
}

TEST(CmObjectArchive, ArchiveFilesInTheApplicationDataFolder)
{
    const TestSupport::TemporaryFolder folder("qm-archive-files");
    const std::string& root = folder.path();
    // Has to come before the first call to ObjectArchiveFiles, so that the files land in the
    // temporary folder.
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);

    OPtr<ArchiveItem> item = adoptRef(new ArchiveItem(3));
    item->first = adoptRef<CmObject>(new ArchiveItem(4));
    EXPECT_FALSE(ObjectArchiveFiles::fileExists(u"items"));
    ASSERT_TRUE(ObjectArchiveFiles::saveObject(u"items", *item));
    EXPECT_TRUE(ObjectArchiveFiles::fileExists(u"items"));

    OPtr<ArchiveItem> loaded = adoptRef(new ArchiveItem);
    // The caller supplies the top object and loadObject fills it; the class list governs the
    // nested objects.
    ASSERT_TRUE(ObjectArchiveFiles::loadObject(u"items", *loaded, { "ArchiveItem" }));
    EXPECT_EQ(loaded->number, 3);
    ASSERT_TRUE(loaded->first);
    EXPECT_EQ(static_cast<ArchiveItem*>(loaded->first.get())->number, 4);
    OPtr<ArchiveItem> refused = adoptRef(new ArchiveItem);
    // With no class allowed the load still succeeds, but the nested item is missing.
    EXPECT_TRUE(ObjectArchiveFiles::loadObject(u"items", *refused, {}));
    EXPECT_FALSE(refused->first);

    EXPECT_TRUE(ObjectArchiveFiles::renameFile(u"items", u"renamed"));
    EXPECT_FALSE(ObjectArchiveFiles::fileExists(u"items"));
    EXPECT_TRUE(ObjectArchiveFiles::deleteFile(u"renamed"));
    EXPECT_FALSE(ObjectArchiveFiles::fileExists(u"renamed"));
    // An object that fails to write leaves no file behind.
    struct FailingItem : CmObject {
        // Fails before writing a byte, which makes saveObject report failure.
        bool writeToStream(CmStreamContext&) override { return false; }
    };
    OPtr<FailingItem> failing = adoptRef(new FailingItem);
    EXPECT_FALSE(ObjectArchiveFiles::saveObject(u"failed", *failing));
    EXPECT_FALSE(ObjectArchiveFiles::fileExists(u"failed"));
    OPtr<ArchiveItem> missing = adoptRef(new ArchiveItem);
    EXPECT_FALSE(ObjectArchiveFiles::loadObject(u"renamed", *missing, { "ArchiveItem" }));
}
