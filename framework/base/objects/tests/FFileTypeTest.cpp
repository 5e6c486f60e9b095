/*
 * Tests FFileType as a value and as a registry. Three types and two detectors are registered once,
 * before the tests run, and the lookups by extension and by leading bytes must answer with
 * pointers to those very objects. The remaining tests cover how texts and codes are normalised,
 * when two types match, and which fields survive the stream form and the fixed-size record.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/files/FileTypeRecord.h"
#include "RecordStreamContext.h"
#include "MemoryStreamContent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

// The test's own types, with extensions that no type of the framework registered in the
// program has, so that a lookup answers the test's type.
FFileType archiveType(u"Resource Archive", u"QRFF", u"QSA", u"qsa", nullptr, nullptr);
FFileType xmlType(u"XML File", u"XML", u"xml", u"xml", u"Text/XML", u"doc");
// Has neither a code nor a MIME type, so it can be found by its extension alone.
FFileType presetType(u"Preset", nullptr, u"preset", nullptr, nullptr, nullptr);

// Knows archives by their first four bytes; counts its calls.
int archiveDetectorCalls = 0;
const FFileType* detectArchive(const void* bytes, int32 count)
{
    ++archiveDetectorCalls;
    // The count is tested first, so a shorter buffer is not read past its end.
    return count >= 4 && std::memcmp(bytes, "QRF3", 4) == 0 ? &archiveType : nullptr;
}

// Knows XML by its declaration.
const FFileType* detectXml(const void* bytes, int32 count)
{
    return count >= 5 && std::memcmp(bytes, "<?xml", 5) == 0 ? &xmlType : nullptr;
}

// Registered once for the whole program.
bool registerKnownTypes()
{
    FFileType::registerType(&FFileType::textFileType());
    FFileType::registerType(&archiveType);
    FFileType::registerType(&xmlType);
    FFileType::registerType(&presetType);
    FFileType::registerDetector(&detectArchive);
    FFileType::registerDetector(&detectXml);
    return true;
}
// Initialising this constant runs the registration before main. It has to stand below the type
// objects, because globals of one source file are initialised in the order of their definitions.
const bool registered = registerKnownTypes();

std::u16string wide(const FString& text)
{
    return text.isEmpty() ? u"" : text.wideText();
}

} // namespace

TEST(FFileType, TextsAreLowerCasedAndTheCodeBuiltFromFourCharacters)
{
    // The first character lands in the highest byte: Q, R, F, F are 0x51, 0x52, 0x46, 0x46.
    EXPECT_EQ(archiveType.getCode(), 0x51524646);
    EXPECT_EQ(wide(archiveType.getDosType()), u"qsa");
    EXPECT_EQ(wide(archiveType.getName()), u"Resource Archive");
    EXPECT_EQ(wide(xmlType.getMimeType()), u"text/xml");
    // A short code is filled with spaces.
    EXPECT_EQ(xmlType.getCode(), 0x584D4C20);
    EXPECT_EQ(presetType.getCode(), 0);
    // An empty code text gives 0, just as a null one does; it is not filled up with spaces.
    EXPECT_EQ(FFileType(u"", u"", nullptr, nullptr, nullptr, nullptr).getCode(), 0);

    FFileType type;
    type.setUnixType(u"TXT");
    type.setName(u"Notes TXT");
    EXPECT_EQ(wide(type.getUnixType()), u"txt");
    EXPECT_EQ(wide(type.getName()), u"Notes TXT");
}

TEST(FFileType, MatchesOnlyOnSharedNonEmptyTypes)
{
    // One shared type text is enough for a match; the name and the code differ here.
    FFileType dosOnly(u"One", nullptr, u"qsa", nullptr, nullptr, nullptr);
    EXPECT_TRUE(archiveType.matches(dosOnly));
    EXPECT_TRUE(archiveType.isEqual(&dosOnly));

    // Name and code are the same, and qsa appears as well, but only as the extra type. Neither
    // name nor code counts, and a text is not compared across different fields.
    FFileType sameDescription(u"Resource Archive", u"QRFF", nullptr, nullptr, nullptr, u"qsa");
    EXPECT_FALSE(archiveType.matches(sameDescription));

    FFileType empty;
    // Two empty texts are equal but do not count as shared, or else any two unfilled types would
    // match.
    EXPECT_FALSE(empty.matches(FFileType()));
    EXPECT_FALSE(empty.isValid());
    FFileType described;
    described.setName(u"Only a description");
    EXPECT_FALSE(described.isValid());
    // A code alone makes a type valid, as does an extra type below, while a name alone does not.
    EXPECT_TRUE(FFileType(0x54455854).isValid());
    FFileType extra;
    extra.setExtraType(u"x");
    EXPECT_TRUE(extra.isValid());
}

TEST(FFileType, FoundByExtensionInAnyCase)
{
    EXPECT_EQ(FFileType::findByExtension(u"TXT"), &FFileType::textFileType());
    EXPECT_EQ(FFileType::findByExtension(u"qsa"), &archiveType);
    // The lookup accepts a MIME type as well as an extension.
    EXPECT_EQ(FFileType::findByExtension(u"text/xml"), &xmlType);
    EXPECT_EQ(FFileType::findByExtension(u"Preset"), &presetType);
    // doc is the extra type of xmlType, which the lookup does not search.
    EXPECT_EQ(FFileType::findByExtension(u"doc"), nullptr);
    EXPECT_EQ(FFileType::findByExtension(u""), nullptr);
    EXPECT_EQ(FFileType::findByExtension(nullptr), nullptr);
}

TEST(FFileType, DetectedFromTheFirstBytesWithoutMovingTheStream)
{
    struct Case {
        std::string bytes;
        // Detection starts at the stream's current position, not at its beginning.
        int64 start;
        const FFileType* type;
    };
    // The offsets decide the outcome: junk is skipped by starting at 4, while starting at 1 leaves
    // only the four bytes ?xml, too few for the detector.
    const Case cases[] = {
        { "QRF3\x01\x02", 0, &archiveType },
        { "<?xml version=\"1.0\"?>", 0, &xmlType },
        { "junk<?xml version=\"1.0\"?>", 4, &xmlType },
        { "<?xml", 1, nullptr },
        { "plain words", 0, nullptr },
        { "", 0, nullptr },
        { std::string(3000, 'x') + "QRF3", 3000, &archiveType },
    };
    for (const Case& c : cases) {
        OPtr<FMemoryStream> stream = streamOf(c.bytes);
        stream->seek(c.start, FStreamer::kSeekSet);
        EXPECT_EQ(FFileType::detect(stream), c.type) << c.bytes.substr(0, 20);
        // The position is put back whether or not a type was found, so the caller can read on from
        // the same place.
        EXPECT_EQ(stream->tell(), c.start);
    }

    // An empty stream is not shown to the detectors.
    archiveDetectorCalls = 0;
    EXPECT_EQ(FFileType::detect(streamOf("")), nullptr);
    // The cases above raised the counter, so it was reset just before this call.
    EXPECT_EQ(archiveDetectorCalls, 0);
    EXPECT_EQ(FFileType::detect(nullptr), nullptr);
}

TEST(FFileType, StreamFormLeavesOutMimeAndExtraType)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        ASSERT_TRUE(xmlType.writeToStream(context));
    }
    // The code, then "xml" twice and "XML File", each an int32 count, the UTF-8 bytes,
    // a terminator and the UTF-8 mark.
    EXPECT_EQ(stream->getSize(), 4 + 2 * (4 + 3 + 4) + (4 + 8 + 4));
    stream->rewind();
    FFileType read;
    // Set beforehand to show that reading leaves a field alone when the stream does not carry it.
    read.setMimeType(u"kept/type");
    RecordStreamContext context(stream, 0);
    ASSERT_TRUE(read.readFromStream(context));
    EXPECT_EQ(read.getCode(), xmlType.getCode());
    EXPECT_EQ(wide(read.getDosType()), u"xml");
    EXPECT_EQ(wide(read.getUnixType()), u"xml");
    EXPECT_EQ(wide(read.getName()), u"XML File");
    EXPECT_EQ(wide(read.getMimeType()), u"kept/type");
    EXPECT_TRUE(read.getExtraType().isEmpty());
    // A stream that ends early is reported.
    EXPECT_FALSE(read.readFromStream(context));
}

TEST(FFileType, RecordFieldsAreCutAndTerminated)
{
    FFileType type(u"A description far longer than the sixty-three bytes that the record holds",
        u"LONG", u"extension", nullptr, nullptr, nullptr);
    FileTypeRecord record;
    // Filled with a non-zero byte, so that a terminator found later must have been written by
    // toRecord().
    std::memset(&record, 0x7F, sizeof(record));
    type.toRecord(record);
    EXPECT_EQ(record.code, 0x4C4F4E47);
    // The field has 8 bytes, so the 9 characters of extension are cut to 7 and a terminator.
    EXPECT_STREQ(record.dosType, "extensi");
    EXPECT_EQ(std::strlen(record.name), 63u);
    EXPECT_EQ(record.name[63], 0);

    // Fields that are not terminated are read only within the record.
    std::memcpy(record.dosType, "ABCDEFGH", 8);
    std::memset(record.name, 'n', sizeof(record.name));
    // These three texts have no place in the record, and fromRecord() empties them, unlike
    // readFromStream(), which keeps the MIME type.
    FFileType back(u"", nullptr, nullptr, u"unix", u"mime/type", u"extra");
    back.fromRecord(record);
    EXPECT_EQ(back.getCode(), 0x4C4F4E47);
    EXPECT_EQ(wide(back.getDosType()), u"abcdefgh");
    // The full field counts as text when no terminator is found in it, so 64 characters come back
    // where toRecord() writes at most 63.
    EXPECT_EQ(back.getName().length(), 64);
    EXPECT_TRUE(back.getUnixType().isEmpty());
    EXPECT_TRUE(back.getMimeType().isEmpty());
    EXPECT_TRUE(back.getExtraType().isEmpty());
}

TEST(FFileType, CopiesAndClears)
{
    OPtr<FFileType> copy = adoptRef(static_cast<FFileType*>(xmlType.clone()));
    EXPECT_EQ(copy->getCode(), xmlType.getCode());
    EXPECT_EQ(wide(copy->getExtraType()), u"doc");
    EXPECT_EQ(wide(copy->getMimeType()), u"text/xml");
    // Clearing the copy must not touch xmlType, which stays registered for the other tests.
    copy->clear();
    EXPECT_FALSE(copy->isValid());
    EXPECT_TRUE(copy->getName().isEmpty());
    copy->assign(archiveType);
    EXPECT_TRUE(copy->isEqual(&archiveType));
}
