#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/CmStringWithId.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "MemoryStreamContent.h"
#include "TestStreamContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

using Bytes = std::vector<uint8>;

Bytes streamFormOf(const String& string)
{
    FMemoryStream stream;
    EXPECT_TRUE(CmString::writeStringToStreamer(string, stream));
    return bytesOf(stream);
}

// A stream holding count as int32, then the given bytes.
void fill(FMemoryStream& stream, int32 count, const Bytes& bytes)
{
    stream.writeInt32(count);
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

TEST(CmStringTest, StreamFormBytes)
{
    struct Case {
        String string;
        Bytes bytes;
    };
    const Case cases[] = {
        { String(u""), { 0, 0, 0, 0 } },
        { String(""), { 0, 0, 0, 0 } },
        { String("ab"), { 3, 0, 0, 0, 'a', 'b', 0 } },
        { String(u"ab"), { 6, 0, 0, 0, 'a', 'b', 0, 0xEF, 0xBB, 0xBF } },
        { String(u"\u00E4"), { 6, 0, 0, 0, 0xC3, 0xA4, 0, 0xEF, 0xBB, 0xBF } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(streamFormOf(c.string), c.bytes) << c.string.narrowText();
}

TEST(CmStringTest, TextWritersHonourTheirCounts)
{
    FMemoryStream stream;
    EXPECT_TRUE(writeText8ToStreamer(stream, "abc", -1));
    EXPECT_TRUE(writeText8ToStreamer(stream, nullptr, -1));
    EXPECT_TRUE(writeText16ToStreamer(stream, u"abcd", 2));
    EXPECT_TRUE(writeText16ToStreamer(stream, nullptr, 3));
    EXPECT_EQ(bytesOf(stream), (Bytes { 4, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, //
                                   6, 0, 0, 0, 'a', 'b', 0, 0xEF, 0xBB, 0xBF, 0, 0, 0, 0 }));
}

TEST(CmStringTest, ReadingTheStreamForm)
{
    struct Case {
        int32 count;
        Bytes bytes;
        bool wide;
        std::u16string text;
    };
    const Case cases[] = {
        { 0, {}, false, u"" },
        { 3, { 'a', 'b', 0 }, false, u"ab" },
        { 2, { 'a', 'b' }, false, u"ab" },
        { 6, { 'a', 'b', 0, 0xEF, 0xBB, 0xBF }, true, u"ab" },
        { 5, { 0xEF, 0xBB, 0xBF, 'a', 'b' }, true, u"ab" },
        { 6, { 0xEF, 0xBB, 0xBF, 'a', 'b', 0 }, true, u"ab" },
        { 6, { 0xC3, 0xA4, 0, 0xEF, 0xBB, 0xBF }, true, u"\u00E4" },
        { 3, { 0xEF, 0xBB, 0xBF }, false, u"\u00EF\u00BB\u00BF" },
    };
    for (const Case& c : cases) {
        FMemoryStream stream;
        fill(stream, c.count, c.bytes);
        String string(u"old");
        EXPECT_TRUE(string.readFromStream(stream)) << c.count;
        EXPECT_EQ(string.isWideString(), c.wide) << c.count;
        EXPECT_EQ(std::u16string(string.wideText()), c.text) << c.count;
        EXPECT_EQ(stream.tell(), stream.getSize());
    }
}

TEST(CmStringTest, ReadingRefusesLongAndShortInput)
{
    FMemoryStream longest;
    fill(longest, 50000, Bytes(50000, 'a'));
    String string;
    EXPECT_TRUE(string.readFromStream(longest));
    EXPECT_EQ(string.length(), 50000);

    FMemoryStream tooLong;
    fill(tooLong, 50001, Bytes(50001, 'a'));
    tooLong.seek(0, FStreamer::kSeekEnd);
    tooLong.writeInt32(0);
    tooLong.rewind();
    EXPECT_FALSE(string.readFromStream(tooLong));
    EXPECT_EQ(tooLong.tell(), 4 + 50001) << "skipped to the next record";
    EXPECT_TRUE(string.readFromStream(tooLong));

    for (int32 negative : { -1, -2, std::numeric_limits<int32>::min() }) {
        FMemoryStream negativeCount;
        fill(negativeCount, negative, { 'a', 'b', 0 });
        String refused("old");
        EXPECT_FALSE(refused.readFromStream(negativeCount)) << negative;
        EXPECT_TRUE(refused.isEmpty()) << negative;
    }

    FMemoryStream shortStream;
    fill(shortStream, 10, { 'a', 'b' });
    String truncated("old");
    EXPECT_FALSE(truncated.readFromStream(shortStream));
    EXPECT_TRUE(truncated.isEmpty());
    EXPECT_FALSE(truncated.isWideString());

    FMemoryStream badUtf8;
    fill(badUtf8, 6, { 0xFF, 'b', 0, 0xEF, 0xBB, 0xBF });
    String bad;
    EXPECT_FALSE(bad.readFromStream(badUtf8));
    EXPECT_FALSE(bad.isWideString());
    EXPECT_EQ(bad.length(), 2);
}

TEST(CmStringTest, RoundTripThroughAMemoryStream)
{
    FMemoryStream stream;
    TestStreamContext writer(&stream, 1);
    CmString wide(u"Gr\u00FC\u00DFe");
    CmString narrow("plain");
    CmString empty;
    EXPECT_TRUE(wide.writeToStream(writer));
    EXPECT_TRUE(narrow.writeToStream(writer));
    EXPECT_TRUE(empty.writeToStream(writer));

    stream.rewind();
    TestStreamContext reader(&stream, 0);
    for (CmString* original : { &wide, &narrow }) {
        CmString read("x");
        EXPECT_TRUE(read.readFromStream(reader));
        EXPECT_EQ(read.isWideString(), original->isWideString());
        EXPECT_TRUE(read.isEqual(original));
    }
    CmString read(u"x");
    EXPECT_TRUE(read.readFromStream(reader));
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(reader.checkError(), 0);
}

TEST(CmStringTest, EqualityOrderAndHash)
{
    CmString narrow("abc");
    CmString wide(u"abc");
    CmString other("abd");
    CmObject plain;
    EXPECT_TRUE(narrow.isEqual(&wide));
    EXPECT_EQ(narrow.compare(&wide), 0);
    EXPECT_LT(narrow.compare(&other), 0);
    EXPECT_GT(other.compare(&narrow), 0);
    EXPECT_FALSE(narrow.isEqual(&plain));
    EXPECT_FALSE(narrow.isEqual(nullptr));
    EXPECT_EQ(narrow.compare(&plain), -plain.compare(&narrow));

    EXPECT_EQ(CmString("abc").hash(50), CmString("abc").hash(50));
    EXPECT_EQ(CmString(u"abc").hash(50), CmString(u"abc").hash(50));
    EXPECT_LT(CmString(u"abc").hash(50), 50u);
    CmString noText("");
    EXPECT_EQ(noText.hash(50), 0u);
}

TEST(CmStringTest, CloneCopiesTextAndForm)
{
    CmString original("text");
    OPtr<CmObject> clone = adoptRef(original.clone());
    ASSERT_TRUE(clone->isTypeOf("CmString", false));
    auto* copy = static_cast<CmString*>(clone.get());
    EXPECT_FALSE(copy->isWideString());
    EXPECT_TRUE(copy->isEqual(&original));
    clone->addRef();
    EXPECT_EQ(clone->release(), 1u);
    EXPECT_EQ(copy->metaClass(), &CmString::metaClassRecord);
}

TEST(CmStringTest, AStringWithIdCopiesItsNumberAndComparesAsAString)
{
    CmStringWithId original(u"text", 7);
    OPtr<CmObject> clone = adoptRef(original.clone());
    ASSERT_TRUE(clone->isTypeOf("CmStringWithId", false));
    EXPECT_TRUE(clone->isTypeOf("CmString", true));
    EXPECT_FALSE(clone->isTypeOf("CmString", false));
    auto* copy = static_cast<CmStringWithId*>(clone.get());
    EXPECT_EQ(copy->getId(), 7);
    EXPECT_TRUE(copy->isEqual(&original));
    CmString plain(u"text");
    EXPECT_EQ(plain.compare(copy), 0);
}

TEST(CmStringTest, StringInterfaces)
{
    OPtr<CmString> string = adoptRef(new CmString);
    void* obj = nullptr;
    ASSERT_EQ(string->queryInterface(IString::iid, &obj), kResultOk);
    OPtr<IString> face = adoptRef(static_cast<IString*>(obj));
    face->setText8("abc");
    EXPECT_FALSE(face->isWideString());
    EXPECT_EQ(std::u16string(face->getText16()), u"abc");
    EXPECT_TRUE(face->isWideString());

    auto* buffer = static_cast<char8*>(std::malloc(4));
    std::memcpy(buffer, "xyz", 4);
    face->take(buffer, false);
    EXPECT_EQ(string->narrowText(), buffer) << "the buffer is adopted";

    ASSERT_EQ(string->queryInterface(IStringResult::iid, &obj), kResultOk);
    OPtr<IStringResult> result = adoptRef(static_cast<IStringResult*>(obj));
    result->setText("done");
    EXPECT_EQ(std::string(string->narrowText()), "done");
}

// The texts of the container's items, which must be CmStrings.
std::vector<std::string> itemsOf(const CmContainer& container)
{
    std::vector<std::string> texts;
    for (int32 i = 0; i < container.count(); ++i) {
        CmObject* item = container.at(i);
        EXPECT_TRUE(item->isTypeOf("CmString", false));
        texts.push_back(static_cast<CmString*>(item)->narrowText());
    }
    return texts;
}

TEST(CmStringTest, Split)
{
    using Items = std::vector<std::string>;
    struct Case {
        const char* text;
        bool trim;
        bool dropEmptyLast;
        Items items;
    };
    const Case cases[] = {
        { "a, b,,c", true, false, { "a", "b", "c" } },
        { "a, b,,c", false, false, { "a", " b", "c" } },
        { "a,", false, false, { "a", "" } },
        { "a,", false, true, { "a" } },
        { "a, ", true, true, { "a" } },
        { "", false, false, { "" } },
        { "", false, true, {} },
        { " x ", true, false, { "x" } },
    };
    for (const Case& c : cases) {
        CmArray narrow;
        EXPECT_EQ(CmString::split8(c.text, narrow, ',', c.trim, c.dropEmptyLast), int32(c.items.size()));
        EXPECT_EQ(itemsOf(narrow), c.items) << c.text;
        EXPECT_EQ(narrow.getOwnership(), CmContainer::kOwned);

        CmArray wide;
        String text(c.text);
        EXPECT_EQ(CmString::split16(text.wideText(), wide, u',', c.trim, c.dropEmptyLast),
            int32(c.items.size()));
        EXPECT_EQ(itemsOf(wide), c.items) << c.text;
    }
}

TEST(CmStringTest, SplitAddsToWhatTheContainerHolds)
{
    CmArray items;
    items.setOwnership(CmContainer::kOwned);
    items.add(new CmString("first"));
    EXPECT_EQ(CmString::split8("a;b", items, ';', false, true), 3);
    EXPECT_EQ(itemsOf(items), (std::vector<std::string> { "first", "a", "b" }));
}

TEST(CmStringTest, CreatedByName)
{
    OPtr<FUnknown> unknown = adoptRef(ClassFactory::instance()->createObject("CmString"));
    ASSERT_TRUE(unknown);
    auto* object = static_cast<CmObject*>(static_cast<FObject*>(unknown.get()));
    ASSERT_TRUE(object->isTypeOf("CmString", false));
    EXPECT_TRUE(object->isTypeOf("FObject", true));
    EXPECT_TRUE(static_cast<CmString*>(object)->isEmpty());
    EXPECT_TRUE(CmString::metaClassRecord.isKindOf("CmObject"));
}

} // namespace
