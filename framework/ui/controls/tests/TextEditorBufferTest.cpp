/*
 * Tests the text editor's buffer and the value object wrapped round it: UTF-8 detection, writing
 * out as text, previews, editing through the value, and storage. The buffer is treated as raw
 * bytes plus a wide flag, so one helper fills an 8-bit buffer from a byte string and another reads
 * a wide one back as UTF-16 units. The tests fill a buffer, run an operation and mostly compare
 * exact contents, so a missing or doubled terminator shows up. The storage tests go through
 * attributes, an object archive and an older binary layout.
 */
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorValue.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ControlTests {
namespace {

// The size is passed explicitly, so zero bytes inside the string are kept and the buffer ends
// exactly where the string does, with no terminator added.
OPtr<UTextEditorBuffer> eightBit(const std::string& bytes)
{
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(false));
    buffer->put(bytes.data(), uint32(bytes.size()));
    return buffer;
}

// The fill size counts bytes, hence the halving. Zeros are kept, which lets callers check
// terminators; the buffer must already be wide for the cast to make sense.
std::u16string wideContent(const UTextEditorBuffer& buffer)
{
    return std::u16string(reinterpret_cast<const char16*>(buffer.getData()), buffer.getFillSize() / 2);
}

std::string bytesOf(const FMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.getData()), size_t(stream.getSize()));
}

TEST(TextEditorBuffer, DetectsUtf8ByMarkOrDeclaration)
{
    // The declaration starts only after 130 blanks, and its case expects no conversion: one that
    // far into the text does not count.
    std::string late = std::string(130, ' ') + "encoding=\"utf-8\"";
    // text is compared only where converted is true. The mark itself is dropped: EF BB BF 61 C3 A9
    // becomes the two units 'a' and U+00E9, while a mark with nothing after it stays as three
    // bytes. The literal is split before the 'a' because a hex escape swallows the hex digits that
    // follow it.
    struct Case {
        std::string bytes;
        bool converted;
        std::u16string text;
    } cases[] = {
        { "\xEF\xBB\xBF", false, u"" },
        { "abc", false, u"" },
        { "\xEF\xBB\xBF"
          "a\xC3\xA9",
            true, u"a\u00E9" },
        { "<?xml ENCODING=\"UTF-8\"?>\xC3\xA9", true, u"<?xml ENCODING=\"UTF-8\"?>\u00E9" },
        { late, false, u"" },
    };
    for (const Case& c : cases) {
        OPtr<UTextEditorBuffer> buffer = eightBit(c.bytes);
        buffer->detectUtf8();
        EXPECT_EQ(buffer->isWide(), c.converted) << c.bytes;
        if (c.converted)
            EXPECT_EQ(wideContent(*buffer), c.text);
        else
            EXPECT_EQ(buffer->getFillSize(), c.bytes.size()) << "left as it was";
    }
}

TEST(TextEditorBuffer, WritesLinesWithCrLfInEitherForm)
{
    OPtr<UTextEditorBuffer> narrow = eightBit("a\r\nb\n");
    OPtr<FMemoryStream> same = adoptRef(new FMemoryStream);
    ASSERT_TRUE(narrow->writeText(*same, false));
    // The explicit length keeps the final zero in the comparison. Five bytes go in; the lone LF
    // gains a CR, the existing CR LF is not doubled, and the zero makes seven.
    EXPECT_EQ(bytesOf(*same), std::string("a\r\nb\r\n\0", 7));

    OPtr<UTextEditorBuffer> wide = adoptRef(new UTextEditorBuffer(true));
    wide->put(u"\u00E9\n");
    OPtr<FMemoryStream> utf16 = adoptRef(new FMemoryStream);
    ASSERT_TRUE(wide->writeText(*utf16, true));
    EXPECT_EQ(bytesOf(*utf16), std::string("\xE9\0\r\0\n\0\0\0", 8)) << "UTF-16LE with its zero";
    OPtr<FMemoryStream> utf8 = adoptRef(new FMemoryStream);
    ASSERT_TRUE(wide->writeText(*utf8, false));
    // The UTF-8 form of a wide buffer ends without a zero, unlike the UTF-16 form above: two bytes
    // for U+00E9 and two for the line end.
    EXPECT_EQ(bytesOf(*utf8), "\xC3\xA9\r\n");
}

TEST(TextEditorBuffer, LongTextsWriteTheSameInPieces)
{
    // Longer than the pieces the text is written in, with line breaks and a surrogate pair
    // on every place round the first piece's end.
    constexpr size_t kPiece = 16 * 1024;
    // The pair starts at units 16381 to 16385 in turn; at 16383 its two halves lie on either side
    // of the piece's end, where converting each piece alone would break it.
    for (size_t pairAt = kPiece - 3; pairAt <= kPiece + 1; ++pairAt) {
        std::u16string text;
        for (size_t i = 0; text.size() < 3 * kPiece; ++i)
            text += i % 7 == 0 ? u"\r\n" : u"line \u00E9\n";
        // Two units replace two units, so the length and the later line breaks stay where they
        // were.
        text.replace(pairAt, 2, u"\U0001F3B9");
        // The expected text drops each CR and puts one before each LF. That is a valid reference
        // here because every CR in this text is followed by an LF.
        std::u16string crlf;
        for (char16_t c : text) {
            if (c == u'\n')
                crlf += u'\r';
            if (c != u'\r')
                crlf += c;
        }
        OPtr<UTextEditorBuffer> wide = adoptRef(new UTextEditorBuffer(true));
        wide->put(text.data(), uint32(text.size() * 2));
        OPtr<FMemoryStream> utf16 = adoptRef(new FMemoryStream);
        ASSERT_TRUE(wide->writeText(*utf16, true));
        // The extra unit is the zero that c_str() guarantees, standing for the terminator the
        // writer adds.
        EXPECT_EQ(bytesOf(*utf16), std::string(reinterpret_cast<const char*>(crlf.c_str()), (crlf.size() + 1) * 2));
        OPtr<FMemoryStream> utf8 = adoptRef(new FMemoryStream);
        ASSERT_TRUE(wide->writeText(*utf8, false));
        // The reference is converted in one go, so a difference can only come from how the writer
        // cuts and joins its pieces.
        String expected(crlf.c_str());
        ASSERT_TRUE(expected.toMultiByte(kCodePageUtf8));
        EXPECT_EQ(bytesOf(*utf8), std::string(expected.narrowText())) << pairAt;
    }

    // The special bytes sit on piece starts: the line break at 16384 opens the second piece and
    // 0xE9 at 32768 opens the third.
    std::string bytes(3 * kPiece, 'a');
    bytes[kPiece] = '\n';
    bytes[2 * kPiece] = char(0xE9);
    OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
    ASSERT_TRUE(eightBit(bytes)->writeText(*out, true));
    std::u16string widened(bytes.begin(), bytes.end());
    // Where char is signed, the plain widening above turns 0xE9 into 0xFFE9, so this unit is set
    // by hand. It has to happen before the CR is inserted, which moves it up by one.
    widened[2 * kPiece] = u'\u00E9';
    widened.insert(kPiece, u"\r");
    EXPECT_EQ(bytesOf(*out), std::string(reinterpret_cast<const char*>(widened.data()), widened.size() * 2));
    // The bad byte lies in the third piece, yet the stream must stay empty, so the writer may not
    // send out earlier pieces before it knows the whole text converts.
    bytes[2 * kPiece + 1] = char(0x81);
    OPtr<FMemoryStream> refused = adoptRef(new FMemoryStream);
    EXPECT_FALSE(eightBit(bytes)->writeText(*refused, true)) << "a byte that ANSI leaves undefined";
    EXPECT_EQ(refused->getSize(), 0) << "nothing written";
}

TEST(TextEditorBuffer, PreviewTakesTheCharactersFirstThenTrims)
{
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(true));
    String preview;
    EXPECT_FALSE(buffer->getPreviewText(preview, 5));
    // Five characters are taken first, giving two blanks, 'a', a tab and 'b'. Trimming then leaves
    // three, with the tab shown as a blank. Trimming first would have let the line break and 'c'
    // in.
    buffer->put(u"  a\tb\ncdef");
    ASSERT_TRUE(buffer->getPreviewText(preview, 5));
    EXPECT_EQ(std::u16string(preview.wideText()), u"a b");
    EXPECT_TRUE(buffer->containsText());
    // Blanks, tabs and full stops alone do not count as text.
    EXPECT_FALSE(eightBit(" \t.")->containsText());
}

TEST(TextEditorValue, SetAndAppendKeepOneTerminator)
{
    OPtr<UTextEditorValue> value = adoptRef(new UTextEditorValue(eightBit("old")));
    value->setText(u"ab");
    EXPECT_TRUE(value->getBuffer()->isWide()) << "setString leaves UTF-16";
    EXPECT_EQ(wideContent(*value->getBuffer()), std::u16string(u"ab\0", 3));
    // The new text goes in before the old terminator, so the four units are three letters and one
    // zero, with none left in the middle.
    value->appendText(u"x", true);
    EXPECT_EQ(wideContent(*value->getBuffer()), std::u16string(u"abx\0", 4));
    String text;
    value->toText(text);
    EXPECT_EQ(std::u16string(text.wideText()), u"abx");

    OPtr<UTextEditorValue> empty = adoptRef(new UTextEditorValue);
    empty->appendText(u"x", false);
    EXPECT_EQ(wideContent(*empty->getBuffer()), std::u16string(u"x\0", 2));

    // An 8-bit buffer stays 8-bit when text is appended: U+00E9 arrives as two UTF-8 bytes ahead
    // of the single zero.
    OPtr<UTextEditorValue> narrow = adoptRef(new UTextEditorValue(eightBit(std::string("a\0", 2))));
    narrow->appendText(u"\u00E9", false);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(narrow->getBuffer()->getData()), narrow->getBuffer()->getFillSize()),
        std::string("a\xC3\xA9\0", 4));

    void* append = nullptr;
    ASSERT_EQ(value->queryInterface(ITextAppend::iid, &append), kResultOk);
    // The successful query handed out a reference, which must be given back here or the value
    // would outlive the test.
    static_cast<ITextAppend*>(append)->release();
    OPtr<CmObject> copy = adoptRef(value->clone());
    EXPECT_EQ(UTextEditorValue::cast(copy)->getBuffer(), value->getBuffer()) << "copies share the buffer";
}

TEST(TextEditorBuffer, AttributesPreferTheOlderData)
{
    // Both forms are present with different texts, so the result shows which one wins. The 8-bit
    // bytes also have to come out widened.
    OPtr<FAttributes> both = adoptRef(new FAttributes);
    both->setBinary("Data", "old", 3, true);
    both->setWideString("Text", u"new");
    both->setInt64("Cursor", 2);
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(false));
    ASSERT_TRUE(buffer->restoreAttributes(*both));
    EXPECT_TRUE(buffer->isWide());
    EXPECT_EQ(wideContent(*buffer), u"old");
    EXPECT_EQ(buffer->getCursor(), 2);

    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    ASSERT_TRUE(buffer->storeAttributes(*stored));
    EXPECT_EQ(std::u16string(stored->getWideString("Text")), u"old");
    EXPECT_EQ(stored->getInt64Value("Cursor"), 2);
    EXPECT_EQ(stored->getBinarySize("Data"), 0u) << "Data is never written";
}

TEST(TextEditorBuffer, ObjectStreamsReadBackThroughTheAttributeTree)
{
    // The text is put without a terminator, and the copy must come back as the same five units
    // with none added.
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(true));
    buffer->put(u"line\n");
    buffer->setCursor(3);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectArchive archive(stream, true);
        ASSERT_TRUE(archive.writeObject(buffer));
    }
    stream->seek(0, 0, nullptr);
    CmObjectArchive archive(stream, false);
    // The class is allowed before the read, and the cast further down relies on the object being
    // of that class.
    archive.allowClass("UTextEditorBuffer");
    OPtr<CmObject> read = adoptRef(archive.readObject("UTextEditorBuffer"));
    ASSERT_TRUE(read);
    auto* copy = static_cast<UTextEditorBuffer*>(read.get());
    EXPECT_EQ(wideContent(*copy), u"line\n");
    EXPECT_EQ(copy->getCursor(), 3);
    EXPECT_EQ(archive.getClassVersion("UTextEditorBuffer"), UTextEditorBuffer::kClassVersion);
}

TEST(TextEditorBuffer, OlderLayoutIsReadAsAnsiText)
{
    // The layout is written by hand: two words of 3, the three text bytes, then three signed
    // integers, the first of which comes back as the cursor.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    for (uint32 word : { 3u, 3u })
        stream->writeInt32u(word);
    stream->writeRaw("abc", 3);
    for (int32 word : { 1, 0, 0 })
        stream->writeInt32(word);
    stream->seek(0, 0, nullptr);
    CmObjectArchive context(stream, false);
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(false));
    ASSERT_TRUE(buffer->readFromStream(context)) << "outside an object record the version is 0";
    EXPECT_TRUE(buffer->isWide());
    EXPECT_EQ(wideContent(*buffer), u"abc");
    EXPECT_EQ(buffer->getCursor(), 1);
}

} // namespace
} // namespace Quillmark::ControlTests
