/*
 * Checks that a 16-byte id survives each of its text forms: the stream form, the attribute form,
 * plain hex and base 32. Much of this rests on an id whose byte values equal their positions, so a
 * swapped or lost byte shows at once in the expected text. The stream and attribute forms order
 * the first eight bytes differently, so text from one must not be fed to the reader of the other.
 */
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/object/CmUID.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quillmark;

namespace {

// The id whose bytes in stored order are 00 01 02 ... 0F.
OPtr<CmUID> countingId()
{
    char8 bytes[16];
    for (int32 i = 0; i < 16; ++i)
        bytes[i] = static_cast<char8>(i);
    return adoptRef(new CmUID(bytes));
}

TEST(CmUIDTest, StreamAndAttributeFormsEachReadBackTheirOwnText)
{
    OPtr<CmUID> id = countingId();
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        ASSERT_TRUE(id->writeToStream(context));
    }
    // An int32 count with the terminator, then the digits in stored order.
    ASSERT_EQ(stream->getSize(), 4 + 33);
    // Finding 33 in the first byte shows that the count is stored low byte first.
    EXPECT_EQ(stream->getData()[0], 33);
    // The 33 bytes compared take in the literal's own terminator, so a missing zero byte fails
    // here too.
    EXPECT_EQ(std::memcmp(stream->getData() + 4, "000102030405060708090A0B0C0D0E0F", 33), 0);
    stream->rewind();
    OPtr<CmUID> read = adoptRef(new CmUID);
    RecordStreamContext reader(stream, 0);
    ASSERT_TRUE(read->readFromStream(reader));
    EXPECT_TRUE(read->isEqual(id));

    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(id->storeAttributes(*tree));
    // The first four bytes are printed as one reversed group and the next two pairs are each
    // reversed: 00 01 02 03 gives 03020100, 04 05 gives 0504 and 06 07 gives 0706. The last eight
    // bytes keep their order.
    EXPECT_EQ(std::u16string(tree->getWideString("GUID")), u"030201000504070608090A0B0C0D0E0F");
    OPtr<CmUID> restored = adoptRef(new CmUID);
    ASSERT_TRUE(restored->restoreAttributes(*tree));
    EXPECT_TRUE(restored->isEqual(id));

    // An attribute that is not exactly 32 digits leaves the id as it was.
    for (const char16* bad : { u"0302", u"030201000504070608090A0B0C0D0E0G", u"" }) {
        // The second text has the right length and fails only through its last character, G, which
        // is no hex digit.
        tree->setWideString("GUID", bad);
        EXPECT_FALSE(restored->restoreAttributes(*tree));
        EXPECT_TRUE(restored->isEqual(id));
    }
    tree->removeAttribute("GUID");
    EXPECT_FALSE(restored->restoreAttributes(*tree));
}

TEST(CmUIDTest, HexParsingIsLenient)
{
    OPtr<CmUID> upper = adoptRef(new CmUID);
    OPtr<CmUID> lower = adoptRef(new CmUID);
    upper->parseHex("0A0B0C0D0E0F00112233445566778899");
    lower->parseHex("0a0b0c0d0e0f00112233445566778899");
    EXPECT_TRUE(upper->isEqual(lower));

    // A short text changes the leading bytes only; no digit counts as 0.
    OPtr<CmUID> id = countingId();
    // FF fills byte 0. The x still reaches byte 1 and turns its 01 into 00, while bytes 2 to 15
    // are past the end of the text and stay.
    EXPECT_TRUE(id->parseHex("FFx"));
    char8 text[CmUID::kHexDigits + 1];
    id->printHex(text);
    EXPECT_STREQ(text, "FF0002030405060708090A0B0C0D0E0F");
}

TEST(CmUIDTest, Base32Form)
{
    struct Case {
        uint8 fill;
        const char8* text;
    };
    // 26 digits of 5 bits could hold 130 bits but the id has 128, so the last digit carries just 3
    // of them. With all bits set that gives 25 times V (31) and then 7.
    const Case cases[] = {
        { 0x00, "00000000000000000000000000" },
        { 0xFF, "VVVVVVVVVVVVVVVVVVVVVVVVV7" },
    };
    for (const Case& c : cases) {
        char8 bytes[16];
        std::memset(bytes, c.fill, sizeof bytes);
        OPtr<CmUID> id = adoptRef(new CmUID(bytes));
        char8 text[CmUID::kBase32Digits + 1];
        id->printBase32(text);
        EXPECT_STREQ(text, c.text);
    }
    // Distinct bytes catch a mistake in digit order, which the uniform cases above cannot show.
    OPtr<CmUID> id = countingId();
    char8 text[CmUID::kBase32Digits + 1];
    id->printBase32(text);
    OPtr<CmUID> parsed = adoptRef(new CmUID);
    EXPECT_TRUE(parsed->parseBase32(text));
    EXPECT_TRUE(parsed->isEqual(id));
}

TEST(CmUIDTest, EqualityClonesAndCreationByName)
{
    OPtr<CmUID> id = countingId();
    OPtr<CmUID> clone = adoptRef(static_cast<CmUID*>(id->clone()));
    EXPECT_TRUE(clone->isEqual(id));
    OPtr<CmUID> zero = adoptRef(new CmUID);
    EXPECT_FALSE(zero->isEqual(id));
    EXPECT_FALSE(id->isEqual(nullptr));
    EXPECT_STREQ(id->getClassName(), "CmUID");
    EXPECT_TRUE(id->isTypeOf("CmObject", true));

    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject("CmUID"));
    OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(made));
    ASSERT_TRUE(object && object->isTypeOf("CmUID", false));
    // The cast relies on the class check just above, which ends the test on a mismatch.
    EXPECT_FALSE(static_cast<CmUID*>(object.get())->isValid());
}

} // namespace
