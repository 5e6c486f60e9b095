/*
 * Tests the reference-counted StringObject and the FString class, which share String's text
 * handling. StringObject is reached through IString and IStringResult, with checks on identity,
 * reference counts and conversion between widths. PlainResult plays a receiver that knows just the
 * 8-bit interface, which forces copyTo to fall back to ANSI.
 */
#include "base/core/string/FString.h"
#include "base/core/string/StringObject.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Quillmark;

namespace {

// A receiver that only knows IStringResult, as a host or another module may be.
class PlainResult : public IStringResult {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<FUnknown>(iid, static_cast<FUnknown*>(this), obj)
            || answerInterface<IStringResult>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    // Constant counts suit an object that lives on the stack: release must not delete it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    void setText(const char8* text) override { received = text; }

    std::string received;
};

} // namespace

TEST(FString, BehavesAsString)
{
    FString s;
    EXPECT_TRUE(s.isWideString());
    EXPECT_TRUE(s.isEmpty());
    FString t("abc");
    t.append(u"\u00e9");
    EXPECT_EQ(wideOf(t), u"abc\u00e9");
    FString copy(t);
    EXPECT_EQ(wideOf(copy), u"abc\u00e9");
}

TEST(StringObject, NamesAndInterfaces)
{
    // Created on the heap, because the final release at the end of the test brings the count to
    // zero.
    auto* object = new StringObject;
    EXPECT_STREQ(object->getClassName(), "StringObject");
    EXPECT_TRUE(object->isTypeOf("StringObject", false));
    EXPECT_FALSE(object->isTypeOf("FObject", false));
    EXPECT_TRUE(object->isTypeOf("FObject", true));
    // IString has an isWideString of its own, so the qualifier picks the one from ConstString.
    EXPECT_TRUE(object->ConstString::isWideString());

    IString* string = nullptr;
    ASSERT_EQ(object->queryInterface(IString::iid, reinterpret_cast<void**>(&string)), kResultOk);
    EXPECT_EQ(string, static_cast<IString*>(object));
    // One reference from creation, one from the successful query and this one make 3.
    EXPECT_EQ(object->addRef(), 3u);
    object->release();
    IStringResult* result = nullptr;
    ASSERT_EQ(string->queryInterface(IStringResult::iid, reinterpret_cast<void**>(&result)), kResultOk);
    EXPECT_EQ(result, static_cast<IStringResult*>(object));
    void* none = nullptr;
    EXPECT_EQ(object->queryInterface(FUID(1, 2, 3, 4), &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
    // Two queries succeeded and the one for an unknown id added nothing, so two releases leave the
    // creation reference for the last line.
    result->release();
    string->release();
    EXPECT_EQ(object->release(), 0u);
}

TEST(StringObject, TextThroughTheInterfaces)
{
    StringObject object;
    IString* string = &object;
    string->setText16(u"caf\u00e9");
    EXPECT_TRUE(string->isWideString());
    // Reading in the other width converts the stored text itself, which is why isWideString
    // changes after a mere getter. U+00E9 exists in the ANSI code page, so it survives the way
    // back.
    EXPECT_STREQ(string->getText8(), "caf\xe9");
    EXPECT_FALSE(string->isWideString());
    EXPECT_EQ(std::u16string(string->getText16()), u"caf\u00e9");

    static_cast<IStringResult*>(&object)->setText("plain");
    EXPECT_FALSE(object.ConstString::isWideString());
    EXPECT_EQ(narrowOf(object), "plain");

    auto* buffer = static_cast<char16*>(std::malloc(3 * sizeof(char16)));
    buffer[0] = u'o';
    buffer[1] = u'k';
    buffer[2] = 0;
    // Through the interface the text is copied, even though the call is named take: the pointers
    // differ and the caller still frees its buffer.
    string->take(buffer, true);
    EXPECT_EQ(wideOf(object), u"ok");
    EXPECT_NE(object.ptr(), buffer);
    EXPECT_EQ(buffer[0], u'o');
    std::free(buffer);
}

TEST(StringObject, CopyToPrefersUtf16AndFallsBackToAnsi)
{
    StringObject object;
    // setText of IStringResult is 8-bit, so U+4E2D can arrive intact only if copyTo finds the
    // object's IString and uses that.
    ConstString(u"\u4e2d!").copyTo(static_cast<IStringResult*>(&object));
    EXPECT_EQ(wideOf(object), u"\u4e2d!");
    ConstString("narrow").copyTo(static_cast<IStringResult*>(&object));
    EXPECT_EQ(narrowOf(object), "narrow");
    ConstString(u"wide").copyTo(static_cast<IString*>(&object));
    EXPECT_EQ(wideOf(object), u"wide");

    PlainResult plain;
    // This receiver refuses IString, so the text goes through ANSI: U+00E9 becomes 0xE9, and
    // U+4E2D, which has no byte there, becomes a question mark.
    ConstString(u"\u00e9\u4e2d").copyTo(&plain);
    EXPECT_EQ(plain.received, "\xe9?");
}
