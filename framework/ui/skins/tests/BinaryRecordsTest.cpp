/*
 * Pins down the binary form of skin elements and attribute lists by writing them to memory,
 * comparing or cutting the bytes and reading them back. A text record is a four-byte count
 * followed by that many bytes: the UTF-8 text, a closing zero and, for wide strings, a three-byte
 * mark. The damaged inputs show what a failed read leaves behind: fields before the damage are
 * read, the damaged text is emptied and later fields stay as they were.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/model/UIBinaryRecords.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::BinaryRecordTests {

using namespace std::string_literals;

// Writing leaves the position at the end, so the stream is rewound; otherwise the reader would
// find nothing.
OPtr<FMemoryStream> streamOf(const std::string& bytes)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    memory->writeRaw(bytes.data(), int64(bytes.size()));
    memory->seek(0, FStreamer::kSeekSet);
    return memory;
}

// Takes the bytes from the start of the buffer, whatever the stream's current position is.
std::string bytesOf(FMemoryStream& memory)
{
    return std::string(reinterpret_cast<const char*>(memory.getData()), size_t(memory.getSize()));
}

// The form of an element named name without data.
std::string baseFormOf(const String& name, int16 byteOrder = FStreamer::kLittleEndian)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    memory->setByteOrder(byteOrder);
    UIElement element;
    element.setName(name);
    EXPECT_TRUE(element.writeBinary(*memory));
    return bytesOf(*memory);
}

TEST(BinaryRecords, StringRecordBytes)
{
    struct Case {
        String text;
        std::string record;
        bool wide;
    };
    // The count covers everything after itself. "abc" gives 3 + 1 = 4, the wide "abc" adds the
    // mark for 7, and the single wide letter gives 2 + 1 + 3 = 6. An empty text is a bare count of
    // 0 without a closing zero. The literals need the s suffix because their zeros would otherwise
    // end them early.
    const std::vector<Case> cases {
        { String(""), "\0\0\0\0"s, false },
        { String("abc"), "\x04\0\0\0abc\0"s, false },
        { String(u"abc"), "\x07\0\0\0abc\0\xEF\xBB\xBF"s, true },
        { String(u"\u00E4"), "\x06\0\0\0\xC3\xA4\0\xEF\xBB\xBF"s, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.size());
        const std::string form = baseFormOf(c.text);
        // The name's record, then the empty data's.
        EXPECT_EQ(form, c.record + "\0\0\0\0"s);
        UIElement read;
        // The old texts make sure that the read replaces both fields; an empty result could
        // otherwise just be the initial state.
        read.setName(String("old"));
        read.setData(String("old"));
        OPtr<FMemoryStream> memory = streamOf(form);
        ASSERT_TRUE(read.readBinary(*memory));
        // The mark alone decides this: both "abc" records hold the same letters, yet one comes
        // back wide and the other narrow.
        EXPECT_EQ(read.getName().isWideString(), c.wide);
        EXPECT_EQ(read.getName().compare(c.text), 0);
        EXPECT_TRUE(read.getData().isEmpty());
    }
    // The count follows the streamer's byte order.
    EXPECT_EQ(baseFormOf(String("abc"), FStreamer::kBigEndian), "\0\0\0\x04"
                                                                "abc\0\0\0\0\0"s);
}

TEST(BinaryRecords, StringCountsThatAreDamage)
{
    // Copies the integer in the host's byte order, so these records are readable only where that
    // is also the order the stream reads in.
    auto count = [](int32 value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const std::string emptyData = count(0);

    // The longest record that is accepted.
    OPtr<FMemoryStream> longest = streamOf(count(50000) + std::string(49999, 'a') + '\0' + emptyData);
    UIElement element;
    // The limit applies to the count, which includes the closing zero: 50000 bytes give 49999
    // characters.
    EXPECT_TRUE(element.readBinary(*longest));
    EXPECT_EQ(element.getName().length(), 49999);

    // One byte more: skipped, and the read fails.
    OPtr<FMemoryStream> tooLong = streamOf(count(50001) + std::string(50001, 'a') + emptyData);
    EXPECT_FALSE(element.readBinary(*tooLong));
    // The oversized text is passed over, 4 + 50001 bytes in all, so the stream stands at the start
    // of the next record even though the read failed.
    EXPECT_EQ(tooLong->tell(), 4 + 50001);

    // A count beyond the stream's end fails, in the first piece read and in a later one.
    for (const auto& [claimed, present] : std::vector<std::pair<int32, size_t>> { { 11, 10 }, { 50000, 5000 } }) {
        OPtr<FMemoryStream> truncated = streamOf(count(claimed) + std::string(present, 'a'));
        // A failed read must empty the name rather than leave the old one or a part of the new
        // one.
        element.setName(String("old"));
        EXPECT_FALSE(element.readBinary(*truncated)) << claimed;
        EXPECT_TRUE(element.getName().isEmpty()) << claimed;
    }

    // A count of 0 is an empty text.
    OPtr<FMemoryStream> zero = streamOf(count(0) + count(4) + "abc\0"s);
    element.setName(String("old"));
    // The count of 0 takes up four bytes and nothing more, so the data record is found directly
    // behind it.
    EXPECT_TRUE(element.readBinary(*zero));
    EXPECT_TRUE(element.getName().isEmpty());
    EXPECT_STREQ(element.getData().narrowText(), "abc");

    // No writer gives a negative count: the record is damaged and the read fails.
    for (int32 claimed : { -7, -1 }) {
        OPtr<FMemoryStream> negative = streamOf(count(claimed) + count(4) + "abc\0"s);
        element.setName(String("old"));
        // A complete data record follows, so the failure comes from the count itself and not from
        // reaching the stream's end.
        EXPECT_FALSE(element.readBinary(*negative)) << claimed;
        EXPECT_TRUE(element.getName().isEmpty()) << claimed;
    }
}

TEST(BinaryRecords, TruncatedFormsFailAndKeepTheFieldsNotReached)
{
    UIViewElement written;
    written.setName(String("fader"));
    written.setRect(Rect(1, 2, 11, 22));
    written.title = String(u"Pegel");
    written.setTip(String("tip"));
    written.setCursor(String("hand"));
    written.setCommand(String("Edit/Undo"));
    const std::string form = SkinTests::binaryOf(written);
    // Cut inside the title record: the integers before it are read, cursor and command
    // stay as they were.
    const size_t titleEnd = form.size() - (4 + 4) - (4 + 5) - (4 + 10);
    // The tip, cursor and command records behind the title take 8 + 9 + 14 = 31 bytes. Two bytes
    // less than the title's end falls inside its three-byte mark, so the letters are complete but
    // the record is not.
    OPtr<FMemoryStream> cut = streamOf(form.substr(0, titleEnd - 2));
    UIViewElement read;
    read.setCursor(String("old"));
    read.setCommand(String("old"));
    EXPECT_FALSE(read.readBinary(*cut));
    EXPECT_STREQ(read.getName().narrowText(), "fader");
    EXPECT_EQ(read.getSize(), Rect(1, 2, 11, 22));
    EXPECT_STREQ(read.getCursor().narrowText(), "old");
    EXPECT_STREQ(read.getCommand().narrowText(), "old");

    // Tries each proper prefix, from the empty one to the one that lacks a single byte. No
    // trailing field is optional.
    for (size_t length = 0; length < form.size(); ++length) {
        OPtr<FMemoryStream> truncated = streamOf(form.substr(0, length));
        UIViewElement element;
        EXPECT_FALSE(element.readBinary(*truncated)) << length;
    }
}

TEST(BinaryRecords, TruncatedAttributeListsFail)
{
    CmArray attributes(0, 10);
    // An owning array deletes its items, so the attributes created below need no separate cleanup.
    attributes.setOwnership(CmContainer::kOwned);
    attributes.add(new FXmlAttribute("class", "Fader"));
    attributes.add(new FXmlAttribute("style", "border"));
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    ASSERT_TRUE(UIBinaryRecords::writeAttributeList(*memory, attributes));
    const std::string form = bytesOf(*memory);

    for (size_t length = 0; length < form.size(); ++length) {
        OPtr<FMemoryStream> truncated = streamOf(form.substr(0, length));
        // A new array for each length keeps items of an earlier round out of the count. Even the
        // longest prefix lacks the end of the second attribute, so at most one can be complete.
        CmArray read(0, 10);
        read.setOwnership(CmContainer::kOwned);
        EXPECT_FALSE(UIBinaryRecords::readAttributeList(*truncated, read)) << length;
        // Only whole items are kept.
        EXPECT_LE(read.count(), 1) << length;
    }
    // The uncut bytes must read back, which shows that the failures above come from the cuts. The
    // second item is still "border", so the order is kept.
    OPtr<FMemoryStream> whole = streamOf(form);
    CmArray read(0, 10);
    read.setOwnership(CmContainer::kOwned);
    ASSERT_TRUE(UIBinaryRecords::readAttributeList(*whole, read));
    ASSERT_EQ(read.count(), 2);
    EXPECT_STREQ(static_cast<FXmlAttribute*>(read.at(1))->value.narrowText(), "border");
}

} // namespace Quillmark::BinaryRecordTests
