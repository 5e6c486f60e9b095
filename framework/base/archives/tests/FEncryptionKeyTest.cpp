/*
 * Checks an encryption key as a plain run of bytes: set from text, raw bytes or hex digits,
 * generated at random, compared, cloned and created by class name. The helpers turn a key into
 * strings, so that failures print readable values.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/archives/files/FEncryptionKey.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

std::string bytesOf(const FEncryptionKey& key)
{
    return std::string(reinterpret_cast<const char*>(key.getBytes()), key.getLength());
}

std::string hexOf(const FEncryptionKey& key)
{
    String text;
    return key.toHexString(text).narrowText();
}

} // namespace

TEST(FEncryptionKeyTest, BytesAndTheirHexText)
{
    FEncryptionKey key("abc");
    EXPECT_EQ(bytesOf(key), "abc");
    EXPECT_EQ(hexOf(key), "616263");
    // The explicit length carries the text past its inner zero byte, which shows as 00 in the hex
    // form.
    key.setText("a\0b", 3);
    EXPECT_EQ(hexOf(key), "610062");
    // A null pointer empties the key whatever length comes with it.
    key.setBytes(nullptr, 4);
    EXPECT_EQ(key.getLength(), 0u);
    EXPECT_EQ(hexOf(key), "");
}

TEST(FEncryptionKeyTest, HexTextGivesOneBytePerPair)
{
    // A count of -1 reads the whole text, and one past the end stops there: 99 on 0102 gives two
    // bytes. Each pair yields what its leading hex digits make, so 1z gives 0x01, zz gives 0x00
    // and a lone F gives 0x0f.
    struct Case {
        const char16* text;
        int32 count;
        std::string bytes;
    } cases[] = {
        { u"0aFF", -1, std::string("\x0a\xff", 2) },
        { u"0aFF", 3, std::string("\x0a\xff", 2) }, // the last pair reaches past count
        { u"0aF", -1, std::string("\x0a\x0f", 2) },
        { u"zz12", -1, std::string("\x00\x12", 2) },
        { u"1z", -1, std::string("\x01", 1) },
        { u"0102", 99, std::string("\x01\x02", 2) },
        { u"", -1, std::string() },
    };
    for (const Case& c : cases) {
        FEncryptionKey key;
        key.setHexText(c.text, c.count);
        EXPECT_EQ(bytesOf(key), c.bytes) << String(c.text).narrowText() << " " << c.count;
    }
}

TEST(FEncryptionKeyTest, GeneratedKeysAreRandom)
{
    FEncryptionKey first, second, longer;
    // Zero and negative lengths fall back to 16 bytes, and 40 is cut to 20.
    ASSERT_TRUE(first.generate(0));
    ASSERT_TRUE(second.generate(-5));
    ASSERT_TRUE(longer.generate(40));
    EXPECT_EQ(first.getLength(), 16u);
    EXPECT_EQ(second.getLength(), 16u);
    EXPECT_EQ(longer.getLength(), 20u);
    // Two random keys of 16 bytes match by chance once in 2^128 pairs.
    EXPECT_FALSE(first.isEqual(&second));
}

TEST(FEncryptionKeyTest, EqualByBytesOnlyToKeys)
{
    OPtr<FEncryptionKey> key = adoptRef(new FEncryptionKey("secret"));
    OPtr<FEncryptionKey> same = adoptRef(new FEncryptionKey("secret"));
    OPtr<FEncryptionKey> other = adoptRef(new FEncryptionKey("secreT"));
    OPtr<CmString> text = adoptRef(new CmString("secret"));
    EXPECT_TRUE(key->isEqual(same));
    EXPECT_FALSE(key->isEqual(other));
    // The text is the same, but an object of another class is not equal to a key.
    EXPECT_FALSE(key->isEqual(text));
    // Two keys without bytes are equal.
    EXPECT_TRUE(FEncryptionKey().isEqual(adoptRef(new FEncryptionKey)));

    OPtr<CmObject> copy(adoptRef(key->clone()));
    EXPECT_NE(copy.get(), key.get());
    EXPECT_TRUE(key->isEqual(copy));

    FUnknown* created = ClassFactory::instance()->createObject("FEncryptionKey");
    ASSERT_NE(created, nullptr);
    // The factory returns the object as FUnknown, so the cast goes down through FObject.
    auto* made = static_cast<FEncryptionKey*>(static_cast<FObject*>(created));
    EXPECT_EQ(made->getLength(), 0u);
    // No OPtr holds this object, so its reference is given back by hand.
    made->release();
}
