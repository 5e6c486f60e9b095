/*
 * Checks how attribute trees and named root objects are written as XML and read back, and how
 * times, dates, file types and memory streams keep their state in a tree. Many tests build a tree,
 * send it through writeTree and readTree, or roundTrip for both, and compare the result. Others
 * read hand-written text, often wrapped by document(), or search the written text for exact
 * pieces. Writer and reader must name the same root element, so the helpers share the default
 * "Cfg". Objects that getObject answers are adopted, because the caller receives a reference.
 */
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/objects/tests/XmlTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/time/CmTime.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"
#include "base/xml/parser/FXmlTagParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace Quillmark;
using Test::RenamedShape;
using Test::TestShape;

namespace {

// Writes the tree to a memory stream and answers the whole text. A failed write is reported, but
// the text so far is still answered, so the caller's own checks run as well.
std::string writeTree(FAttributes& tree, const char8* element = "Cfg")
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    AttrXmlDocument document(stream, true);
    EXPECT_TRUE(document.writeTreeDocument(element, tree));
    return contentOf(*stream);
}

// Reads text into tree; the result of the read.
bool readTree(const std::string& text, FAttributes& tree, const char8* element = "Cfg")
{
    // The result is returned, not expected, so that tests of broken documents can ask for false
    // and still look at what reached the tree.
    OPtr<FMemoryStream> stream = streamOf(text);
    AttrXmlDocument document(stream, false);
    return document.readTreeDocument(element, tree);
}

// Reads into a fresh tree, so whatever the result holds must have come through the text. A failed
// read is reported and the tree is answered as far as it was filled.
OPtr<FAttributes> roundTrip(FAttributes& tree)
{
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    EXPECT_TRUE(readTree(writeTree(tree), *read));
    return read;
}

// body goes in unchanged, so its lines bring their own indentation and CR LF.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Cfg>\r\n" + body + "</Cfg>\r\n";
}

// The search goes on one character behind each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int32 countOf(const std::string& text, const std::string& part)
{
    int32 count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// Pins the layout byte for byte: CR LF line ends, three blanks before each entry, entries in the
// order they were set, and the wide mark on the UTF-16 text.
TEST(AttrXmlDocument, WritesOneLinePerValue)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("a", 1);
    tree->setWideString("t", u"x");
    EXPECT_EQ(writeTree(*tree),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Cfg>\r\n"
        "   <int name=\"a\" value=\"1\"/>\r\n"
        "   <string name=\"t\" value=\"x\" wide=\"true\"/>\r\n"
        "</Cfg>\r\n");
}

// Takes values that are easy to lose in text form: the lowest int64, a fraction with no exact
// double, markup characters, line breaks and characters above ASCII, both as single entries and in
// lists.
TEST(AttrXmlDocument, ValuesReadBackEqual)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setFloat("tenth", 0.1);
    tree->setFloat("half", 2.5);
    tree->setInt64("min", INT64_MIN);
    tree->setCString("ascii", "plain <&> \"text\"");
    // The byte E9 counts as ISO 8859-1 here: the check further down expects it back as U+00E9. The
    // blank behind it also ends the hex escape.
    tree->setCString("ansi", "caf\xE9 $^`\r\n");
    tree->setWideString("wide", u"\u00fcber \u20ac $^`\r\n\"&");
    tree->appendToIntList("ints", -3);
    tree->appendToFloatList("floats", 0.1);
    tree->appendToStringList("texts", u"\u00e9", true);
    // An empty item must keep its place in the list and not be dropped as if it were missing.
    tree->appendToStringList("texts", u"", true);
    auto* member = new FAttributes;
    member->setInt64("inner", 9);
    // With true the tree takes over the new object, so nothing here releases it. Tests that pass
    // false keep their own OPtr to the object.
    tree->setObject("member", member, true);
    tree->addToSubList("trees", new FAttributes);
    tree->appendToIntList("empty", 1);
    int64 dummy = 0;
    // Moves the list's read position past its only item. The writer must put the item out all the
    // same, which the count of 1 below checks, and the last line of the test then reads it again
    // from the start.
    tree->nextFromIntList("empty", dummy);

    std::string text = writeTree(*tree);
    // A double is fixed by 17 significant digits; the writer gives many more for 0.1, while 2.5,
    // which is exact, stays short.
    const char8* tenth = "value=\"0.1000000000000000055511151231257827021181583404541\"";
    EXPECT_NE(text.find(tenth), std::string::npos);
    EXPECT_NE(text.find("value=\"2.5\""), std::string::npos);
    std::string messages;
    EXPECT_TRUE(passesXmllint(text, messages)) << messages << text;

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(text, *read)) << text;
    EXPECT_EQ(read->getFloatValue("tenth"), 0.1);
    EXPECT_EQ(read->getFloatValue("half"), 2.5);
    EXPECT_EQ(read->getInt64Value("min"), INT64_MIN);
    EXPECT_STREQ(read->getCString("ascii"), "plain <&> \"text\"");
    String ascii;
    read->getString("ascii", ascii);
    // Text of ASCII alone stays 8-bit, unlike the next one.
    EXPECT_FALSE(ascii.isWideString());
    // 8-bit text with characters above ASCII comes back as UTF-16.
    String ansi;
    read->getString("ansi", ansi);
    EXPECT_TRUE(ansi.isWideString());
    EXPECT_EQ(ansi.compare(ConstString(u"caf\u00e9 $^`\r\n")), 0);
    EXPECT_EQ(std::u16string(read->getWideString("wide")), u"\u00fcber \u20ac $^`\r\n\"&");
    int64 integer = 0;
    EXPECT_TRUE(read->nextFromIntList("ints", integer));
    EXPECT_EQ(integer, -3);
    double floating = 0;
    EXPECT_TRUE(read->nextFromFloatList("floats", floating));
    EXPECT_EQ(floating, 0.1);
    String item;
    EXPECT_TRUE(read->nextFromStringList("texts", item));
    EXPECT_EQ(item.compare(ConstString(u"\u00e9")), 0);
    // The call itself must succeed: an empty item is still an item, not the end of the list.
    EXPECT_TRUE(read->nextFromStringList("texts", item));
    EXPECT_TRUE(item.isEmpty());
    EXPECT_EQ(read->getAttributes("member")->getInt64Value("inner"), 9);
    EXPECT_EQ(read->getListCount("trees"), 1);
    EXPECT_EQ(read->getListCount("empty"), 1);
    // The writer leaves lists rewound.
    EXPECT_TRUE(tree->nextFromIntList("empty", dummy));
}

// The empty object list takes the name of a filled one and must replace it. No list element is
// then written at all, so the entry is gone after reading, rather than present and empty.
TEST(AttrXmlDocument, EmptyListsAreLeftOut)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->appendToIntList("ints", 1);
    tree->setObject("ints", new FObjectList(true), true);
    EXPECT_EQ(countOf(writeTree(*tree), "<list"), 0);
    EXPECT_FALSE(roundTrip(*tree)->hasAttribute("ints"));
}

// 40 bytes make two lines: 32 bytes as 64 hex digits, then 8 bytes as 16 digits. The bytes are
// multiples of 7 cut to 8 bits, so the text starts with 00, 07, 0E.
TEST(AttrXmlDocument, BinaryDataIsWrittenInLinesOf32Bytes)
{
    uint8 bytes[40];
    for (int32 i = 0; i < 40; ++i)
        bytes[i] = static_cast<uint8>(i * 7);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setBinary("data", bytes, 40, false);
    tree->setBinary("none", bytes, 0, true);
    std::string text = writeTree(*tree);
    // Data lines are found by the two tabs in front of them, hence the + 2 in the sums below.
    size_t first = text.find("\t\t");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("\r\n", first), first + 2 + 64);
    // Starts behind the first line's two tabs and 64 digits, so that line cannot be found again.
    size_t second = text.find("\t\t", first + 66);
    EXPECT_EQ(text.find("\r\n", second), second + 2 + 16);
    EXPECT_EQ(text.substr(first + 2, 6), "00070E");
    // Data of no bytes still gets its element, only without a data line; that keeps the name, and
    // it reads back with size 0.
    EXPECT_NE(text.find("<bin name=\"none\">\r\n   </bin>"), std::string::npos) << text;

    OPtr<FAttributes> read = roundTrip(*tree);
    uint8 back[40] = {};
    ASSERT_TRUE(read->getBinary("data", back, 40));
    EXPECT_EQ(std::memcmp(back, bytes, 40), 0);
    EXPECT_TRUE(read->hasAttribute("none"));
    EXPECT_EQ(read->getBinarySize("none"), 0u);
}

// A binary text longer than the parser's pieces is read whole; a document cut short inside
// one keeps the bytes of the pieces read before the cut.
TEST(AttrXmlDocument, LongBinaryTextsAndOnesCutShort)
{
    std::vector<uint8> bytes(5000);
    std::string hex;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats only every 256 bytes, so a byte lost or doubled between two pieces
        // shifts the rest and shows in the comparison.
        bytes[i] = static_cast<uint8>(i * 13 + 1);
        // The same bytes as upper-case digits, high half first: the second byte is 1 * 13 + 1 =
        // 14, so "0E".
        hex += "0123456789ABCDEF"[bytes[i] >> 4];
        hex += "0123456789ABCDEF"[bytes[i] & 15];
    }
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setBinary("data", bytes.data(), uint32(bytes.size()), true);
    OPtr<FAttributes> read = roundTrip(*tree);
    std::vector<uint8> back(bytes.size());
    ASSERT_EQ(read->getBinarySize("data"), bytes.size());
    ASSERT_TRUE(read->getBinary("data", back.data(), uint32(back.size())));
    EXPECT_EQ(back, bytes);
    // The binary entry can also be had as a stream. Its position must be 0, or a reader would miss
    // the front of the data.
    OPtr<CmObject> stream = adoptRef(read->getObject("data", "FMemoryStream"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(static_cast<FMemoryStream*>(stream.get())->tell(), 0) << "read from the start";

    // On one line, the text comes in pieces of the parser's token size.
    constexpr size_t kPiece = FXmlTagParser::kTokenSize;
    // Two full pieces of digits and 808 more, then nothing: neither the bin nor the root element
    // is closed.
    std::string cut = "<?xml version=\"1.0\"?>\r\n<Cfg>\r\n   <bin name=\"data\">"
        + hex.substr(0, 2 * kPiece + 808);
    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    EXPECT_FALSE(readTree(cut, *partial));
    // Two digits make a byte, so two pieces of kPiece digits give kPiece bytes. The 808 digits
    // behind them are not kept.
    ASSERT_EQ(partial->getBinarySize("data"), kPiece);
    std::vector<uint8> kept(kPiece);
    ASSERT_TRUE(partial->getBinary("data", kept.data(), uint32(kPiece)));
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), bytes.begin()));
}

// One shape is reachable in four ways: as first, as second, in the list and as the partner of
// another shape. After reading, all four must lead to one object again, not to equal copies.
TEST(AttrXmlDocument, SharedObjectsAreWrittenOnceAndReadBackShared)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(4, 3, "shared"));
    OPtr<TestShape> other = adoptRef(new TestShape(1, 1, "partnered"));
    other->partner = shape;
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setObject("first", shape, false);
    tree->setObject("second", shape, false);
    tree->appendToObjectList("list", shape, false);
    tree->appendToObjectList("list", other, false);

    std::string text = writeTree(*tree);
    // One element each for shape and other; the further uses of shape are references by ID, such
    // as the one for second.
    EXPECT_EQ(countOf(text, "<obj class=\"TestShape\""), 2) << text;
    EXPECT_EQ(countOf(text, "<obj name=\"second\" ID="), 1) << text;
    std::string messages;
    EXPECT_TRUE(passesXmllint(text, messages)) << messages;

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(text, *read)) << text;
    OPtr<CmObject> first = adoptRef(read->getObject("first", "TestShape"));
    OPtr<CmObject> second = adoptRef(read->getObject("second", "TestShape"));
    ASSERT_NE(first.get(), nullptr);
    // Compares pointers, not contents: two equal shapes would fail here.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(static_cast<TestShape*>(first.get())->width, 4);
    OPtr<CmObject> listed = adoptRef(read->nextFromObjectList("list", nullptr));
    // The list's read position moves on with each call, so this is the second item.
    OPtr<TestShape> partnered(
        adoptRef(static_cast<TestShape*>(read->nextFromObjectList("list", "TestShape"))));
    EXPECT_EQ(listed.get(), first.get());
    ASSERT_NE(partnered.get(), nullptr);
    // A reference inside another object's state must also lead to the object that the tree holds.
    EXPECT_EQ(partnered->partner.get(), first.get());
}

TEST(AttrXmlDocument, ObjectsAreStoredUnderTheirRecordName)
{
    OPtr<RenamedShape> shape = adoptRef(new RenamedShape(5, 2, "renamed"));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setObject("shape", shape, false);
    std::string text = writeTree(*tree);
    EXPECT_EQ(countOf(text, "<obj class=\"RenamedShape\""), 1) << text;

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(text, *read)) << text;
    // No class is asked for, so the class made depends on the text alone; the dynamic_cast then
    // proves that it is the right C++ type.
    OPtr<CmObject> back = adoptRef(read->getObject("shape", nullptr));
    auto* renamed = dynamic_cast<RenamedShape*>(back.get());
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->width, 5);
}

// Seven members nest below the root and the shape hangs in the innermost. At that depth the writer
// leaves only a reference in place and puts the object itself behind the tree, after an empty
// line.
TEST(AttrXmlDocument, DeepObjectsAreWrittenAfterTheTree)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    FAttributes* level = tree;
    for (int32 depth = 1; depth < 8; ++depth) {
        auto* member = new FAttributes;
        level->setObject("deeper", member, true);
        level = member;
    }
    level->setObject("shape", new TestShape(8, 8, "deep"), true);
    std::string text = writeTree(*tree);
    size_t reference = text.find("<obj name=\"shape\" ID=");
    size_t object = text.find("<obj class=\"TestShape\"");
    ASSERT_NE(reference, std::string::npos) << text;
    // The first closing tag is that of the innermost member, so an object behind it was not
    // written in place. The three blanks checked next show that it stands directly below the root.
    EXPECT_GT(object, text.find("</member>"));
    EXPECT_NE(text.find("\r\n\r\n   <obj class=\"TestShape\" ID="), std::string::npos) << text;

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(text, *read));
    FAttributes* found = read;
    for (int32 depth = 1; depth < 8; ++depth)
        found = found->getAttributes("deeper");
    OPtr<CmObject> shape = adoptRef(found->getObject("shape", "TestShape"));
    ASSERT_NE(shape.get(), nullptr);
    EXPECT_EQ(static_cast<TestShape*>(shape.get())->height, 8);
}

// The reference comes before the object it names, so it can be bound only once the later element
// has been read. An ID that no element carries does not fail the read; its entry just gives no
// object.
TEST(AttrXmlDocument, ReferencesResolveAtTheEndOfTheDocument)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(document("   <obj name=\"early\" ID=\"77\"/>\r\n"
                                  "   <obj name=\"missing\" ID=\"99\"/>\r\n"
                                  "   <obj class=\"TestShape\" name=\"late\" ID=\"77\">\r\n"
                                  "      <int name=\"width\" value=\"2\"/>\r\n"
                                  "      <int name=\"height\" value=\"5\"/>\r\n"
                                  "   </obj>\r\n"),
        *tree));
    // The entry's own element names no class, so TestShape can only come from the object with ID
    // 77.
    OPtr<CmObject> early = adoptRef(tree->getObject("early", "TestShape"));
    OPtr<CmObject> late = adoptRef(tree->getObject("late", nullptr));
    ASSERT_NE(early.get(), nullptr);
    EXPECT_EQ(early.get(), late.get());
    EXPECT_EQ(tree->getObject("missing", nullptr), nullptr);
}

// A reference that would close a cycle of objects (one inside the object it names, or
// two objects naming each other) stands for nothing, as one to a missing ID does; the
// others are bound, so that nothing of the document is kept alive by itself.
TEST(AttrXmlDocument, ReferencesThatWouldCloseACycleStayUnbound)
{
    // Of the five references three lie on a cycle: me in 5 names 5, the list item in 6 names 7,
    // and a in 7 names 6. All three stay unbound, so both halves of the pair and not just the
    // later one. Those from 8 to 7 and from the root to 6 lead into the pair from outside and are
    // bound.
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(document("   <obj class=\"TestShape\" name=\"self\" ID=\"5\">\r\n"
                                  "      <obj name=\"me\" ID=\"5\"/>\r\n"
                                  "   </obj>\r\n"
                                  "   <obj class=\"TestShape\" name=\"a\" ID=\"6\">\r\n"
                                  "      <list name=\"l\" type=\"obj\"><item value=\"7\"/></list>\r\n"
                                  "   </obj>\r\n"
                                  "   <obj class=\"TestShape\" name=\"b\" ID=\"7\">\r\n"
                                  "      <member name=\"m\"><obj name=\"a\" ID=\"6\"/></member>\r\n"
                                  "   </obj>\r\n"
                                  "   <obj class=\"TestShape\" name=\"holder\" ID=\"8\">\r\n"
                                  "      <obj name=\"shared\" ID=\"7\"/>\r\n"
                                  "   </obj>\r\n"
                                  "   <obj name=\"outside\" ID=\"6\"/>\r\n"),
        *tree));
    // Looks at the raw entry instead of asking getObject, because the references to check are in
    // the stored state of an object not yet made. The name must be in the tree; the answer is null
    // when the entry is not an FXmlInstance.
    auto stateOf = [&](const char8* name) {
        auto* instance = dynamic_cast<FXmlInstance*>(attributeObject(*tree->entries().find(name)));
        return instance ? instance->getStoredState() : nullptr;
    };
    // Passes a null state on as null, so that the ASSERT_NE lines report it before anything is
    // dereferenced.
    auto referenceIn = [](FAttributes* state, const char8* name) {
        return state ? dynamic_cast<FXmlReference*>(attributeObject(*state->entries().find(name))) : nullptr;
    };
    ASSERT_NE(referenceIn(stateOf("self"), "me"), nullptr);
    EXPECT_EQ(referenceIn(stateOf("self"), "me")->getTarget(), nullptr);
    // This reference is an item of a list, and the one in b lies inside a member: a cycle has to
    // be noticed through both kinds of container.
    auto* list = dynamic_cast<FObjectList*>(attributeObject(*stateOf("a")->entries().find("l")));
    ASSERT_NE(list, nullptr);
    auto* listed = dynamic_cast<FXmlReference*>(list->items().at(0));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->getTarget(), nullptr);
    auto* member = dynamic_cast<FAttributes*>(attributeObject(*stateOf("b")->entries().find("m")));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(referenceIn(member, "a")->getTarget(), nullptr);
    ASSERT_NE(referenceIn(stateOf("holder"), "shared"), nullptr);
    // Pointing at an object that is part of a cycle is no reason to stay unbound, as long as
    // holder itself is not on the cycle.
    EXPECT_NE(referenceIn(stateOf("holder"), "shared")->getTarget(), nullptr);
    EXPECT_NE(dynamic_cast<FXmlReference*>(attributeObject(*tree->entries().find("outside")))->getTarget(), nullptr);
}

// Writing a tree that was just read must work from the stored state. The state is still there
// afterwards, so the object was not made for it, and the text equals what the first tree gives,
// down to any IDs.
TEST(AttrXmlDocument, RewritingKeepsStoredObjectsUnmade)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setObject("shape", new TestShape(6, 7, "kept"), true);
    tree->appendToObjectList("list", new CmString("s"), true);
    OPtr<FAttributes> read = roundTrip(*tree);
    auto* instance = dynamic_cast<FXmlInstance*>(attributeObject(*read->entries().find("shape")));
    ASSERT_NE(instance, nullptr);
    std::string again = writeTree(*read);
    EXPECT_NE(instance->getStoredState(), nullptr);
    EXPECT_EQ(again, writeTree(*tree));
}

// Of the odd entries here some are kept and some passed over, but the read succeeds: both a
// entries stay, the int without a name and the list of unknown type are left out, and the member
// without a name gives its content to the tree around it.
TEST(AttrXmlDocument, ReadingIsLenientWhereTheFormatAllows)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(document("   <int name=\"a\" value=\"1\"/>\r\n"
                                  "   <int name=\"a\" value=\"2\"/>\r\n"
                                  "   <int value=\"3\"/>\r\n"
                                  "   <list name=\"odd\" type=\"map\">\r\n"
                                  "      <item value=\"4\"/>\r\n"
                                  "   </list>\r\n"
                                  "   <member>\r\n"
                                  "      <int name=\"b\" value=\"5\"/>\r\n"
                                  "   </member>\r\n"
                                  "   <string name=\"dollar\" value=\"&dollar;&#x24;\"/>\r\n"),
        *tree));
    // The two a entries, b and dollar.
    ASSERT_EQ(tree->countAttributes(), 4);
    // Of two entries with the same name the first answers; the second is still there at index 1.
    EXPECT_EQ(tree->getInt64Value("a"), 1);
    EXPECT_STREQ(tree->getAttributeName(1), "a");
    EXPECT_FALSE(tree->hasAttribute("odd"));
    EXPECT_EQ(tree->getInt64Value("b"), 5);
    // Both spellings give the same character: the framework's own entity name, which XML does not
    // define, and the number 0x24 = 36.
    EXPECT_STREQ(tree->getCString("dollar"), "$$");
}

// Each string tag's value passes to its entry; the next tags read on unharmed.
TEST(AttrXmlDocument, StringValuesOfEveryKindInARow)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // The values change between empty and filled, 8-bit and wide, good and bad from one tag to the
    // next, so something left over from one value would show in its neighbour.
    ASSERT_TRUE(readTree(document("   <string name=\"empty\" value=\"\"/>\r\n"
                                  "   <string name=\"emptyWide\" value=\"\" wide=\"true\"/>\r\n"
                                  "   <string name=\"a\" value=\"one\"/>\r\n"
                                  "   <string name=\"b\" value=\"two &amp; more\"/>\r\n"
                                  "   <string name=\"utf8\" value=\"Caf\xC3\xA9\" wide=\"true\"/>\r\n"
                                  "   <string name=\"bad\" value=\"\xFF\xFE\" wide=\"true\"/>\r\n"
                                  "   <string name=\"high\" value=\"caf&eacute;\"/>\r\n"
                                  "   <string name=\"c\" value=\"three\"/>\r\n"),
        *tree));
    String text;
    ASSERT_TRUE(tree->getString("empty", text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(text.isWideString());
    ASSERT_TRUE(tree->getString("emptyWide", text));
    EXPECT_TRUE(text.isEmpty());
    // An empty text has no characters to tell its width by, so this must come from the wide mark.
    EXPECT_TRUE(text.isWideString());
    EXPECT_STREQ(tree->getCString("a"), "one");
    EXPECT_STREQ(tree->getCString("b"), "two & more");
    // C3 A9 is the UTF-8 form of U+00E9. In bad, FF and FE can never occur in UTF-8.
    EXPECT_EQ(std::u16string(tree->getWideString("utf8")), u"Caf\u00e9");
    // UTF-8 that does not convert leaves no entry.
    EXPECT_FALSE(tree->hasAttribute("bad"));
    // This tag carries no wide mark, but the entity gives a character above ASCII, and the text is
    // then available as UTF-16.
    EXPECT_EQ(std::u16string(tree->getWideString("high")), u"caf\u00e9");
    EXPECT_STREQ(tree->getCString("c"), "three");
    // Eight tags were read and bad left no entry.
    EXPECT_EQ(tree->countAttributes(), 7);
}

TEST(AttrXmlDocument, BrokenDocumentsFail)
{
    // In order: a root other than the one asked for, a root that is never closed, an unknown
    // element, an object item with the ID 0, a bin with neither name nor data, and no text at all.
    const char8* broken[] = {
        "<?xml version=\"1.0\"?>\r\n<Other>\r\n</Other>\r\n",
        "<?xml version=\"1.0\"?>\r\n<Cfg>\r\n   <int name=\"a\" value=\"1\"/>\r\n",
        "<?xml version=\"1.0\"?>\r\n<Cfg>\r\n   <unknown/>\r\n</Cfg>\r\n",
        ("<?xml version=\"1.0\"?>\r\n<Cfg>\r\n"
         "   <list name=\"l\" type=\"obj\"><item value=\"0\"/></list>\r\n</Cfg>\r\n"),
        "<?xml version=\"1.0\"?>\r\n<Cfg>\r\n   <bin/>\r\n</Cfg>\r\n",
        "",
    };
    for (const char8* text : broken) {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        EXPECT_FALSE(readTree(text, *tree)) << text;
    }
    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    // Failing does not empty the tree: the value read before the text broke off stays, so a caller
    // has to go by the result and not by what the tree holds.
    EXPECT_FALSE(readTree(broken[1], *partial));
    EXPECT_EQ(partial->getInt64Value("a"), 1);
}

// Sets the two sides of the depth limit against each other: 20000 nested lists must give a plain
// false, not use up the stack, while 250 nested members must still be written and read.
TEST(AttrXmlDocument, DeepNestingFailsCleanlyAndRealDepthsRoundTrip)
{
    std::string lists;
    for (int32 i = 0; i < 20000; ++i)
        lists += "<list name=\"l\" type=\"list\"><item>";
    // Each list is closed again, so the text does not fail for a missing end tag.
    for (int32 i = 0; i < 20000; ++i)
        lists += "</item></list>";
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    EXPECT_FALSE(readTree(document(lists), *tree));

    // As deep as a binary attribute tree may be.
    OPtr<FAttributes> root = adoptRef(new FAttributes);
    FAttributes* level = root;
    for (int32 i = 0; i < 250; ++i) {
        auto* member = new FAttributes;
        level->setObject("m", member, true);
        level = member;
    }
    level->setInt64("bottom", 1);
    OPtr<FAttributes> read = roundTrip(*root);
    level = read;
    // Holds each reference that getObject hands out to the end of the test, so level points to a
    // live tree at every step.
    std::vector<OPtr<CmObject>> chain;
    // Stops at the first missing member, so a lost level is reported by the ASSERT_NE below and
    // not by a crash.
    for (int32 i = 0; i < 250 && level; ++i) {
        chain.push_back(adoptRef(level->getObject("m", "FAttributes")));
        level = static_cast<FAttributes*>(chain.back().get());
    }
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getInt64Value("bottom"), 1);
}

// Stores an array under a name and restores it into another array that exists already. Order,
// duplicates, the mix of 8-bit and wide texts and the ownership setting must all come through.
TEST(AttrXmlDocument, ContainersOfStringsRoundTrip)
{
    OPtr<CmArray> strings = adoptRef(new CmArray);
    strings->setOwnership(CmContainer::kOwned);
    strings->add(new CmString("first"));
    strings->add(new CmString(u"zw\u00f6lf"));
    // A second object with the same text as the first; it must come back as an item of its own,
    // which the count of 3 checks.
    strings->add(new CmString("first"));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(tree->storeObject("strings", *strings));
    std::string text = writeTree(*tree);
    std::string messages;
    EXPECT_TRUE(passesXmllint(text, messages)) << messages;

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(text, *read)) << text;
    OPtr<CmArray> restored = adoptRef(new CmArray);
    ASSERT_TRUE(read->restoreObject("strings", *restored));
    ASSERT_EQ(restored->count(), 3);
    EXPECT_EQ(restored->getOwnership(), CmContainer::kOwned);
    for (int32 i = 0; i < 3; ++i)
        EXPECT_TRUE(restored->at(i)->isEqual(strings->at(i))) << i;
}

// Stores one shape under two root names and a second one as a bare tree, then reads the document
// twice: once whole and once for a single name.
TEST(AttrXmlDocument, ObjectDocumentsKeepNamedRoots)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(2, 9, "root"));
    TestShape settings(1, 1, "settings");
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        AttrXmlDocument document(stream, true);
        document.setRootObject("shape", shape);
        document.setRootObject("again", shape);
        document.setRootTree("settings", &settings);
        ASSERT_TRUE(document.writeObjectDocument("Presets"));
    }
    std::string text = contentOf(*stream);
    // Just one element with a class: the two names share the shape, and settings, given as a tree,
    // is not written as an object.
    EXPECT_EQ(countOf(text, "<obj class"), 1) << text;
    std::string messages;
    EXPECT_TRUE(passesXmllint(text, messages)) << messages;

    // The stream stands behind the written text; without going back to the start there would be
    // nothing to read. The second read needs the same.
    stream->rewind();
    AttrXmlDocument all(stream, false);
    ASSERT_TRUE(all.readObjectDocument("Presets", nullptr, false));
    OPtr<CmObject> first = adoptRef(all.getRootObject("shape", "TestShape"));
    OPtr<CmObject> again = adoptRef(all.getRootObject("again", nullptr));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get(), again.get());
    TestShape restored;
    // A root tree is restored into an object that the caller supplies, while a root object is made
    // by the document.
    EXPECT_TRUE(all.restoreRootTree("settings", restored));
    EXPECT_EQ(restored.label.compare(ConstString("settings")), 0);
    EXPECT_FALSE(all.restoreRootTree("missing", restored));

    stream->rewind();
    AttrXmlDocument one(stream, false);
    // Asks for the root again only. The shape's element is in the text just once for both names,
    // so the read must find it under either, while shape itself stays unknown to this document.
    ASSERT_TRUE(one.readObjectDocument("Presets", "again", false));
    EXPECT_EQ(one.getRootObject("shape", nullptr), nullptr);
    OPtr<CmObject> only = adoptRef(one.getRootObject("again", "TestShape"));
    ASSERT_NE(only.get(), nullptr);
    EXPECT_EQ(static_cast<TestShape*>(only.get())->height, 9);
}

// Attribute forms of framework objects, through a tree and through its XML form.

TEST(AttributeForms, TimesAndDatesKeepEveryBit)
{
    // The last two values have the top bit set and turn negative if taken as signed 32-bit numbers
    // on the way; they must come back unchanged all the same.
    for (uint32 value : { 0u, 1u, 2415386u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu }) {
        SCOPED_TRACE(value);
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        OPtr<CmTime> time = adoptRef(new CmTime(value));
        OPtr<CmDate> date = adoptRef(new CmDate(value));
        ASSERT_TRUE(time->storeAttributes(*tree));
        ASSERT_TRUE(date->storeAttributes(*tree));
        OPtr<FAttributes> read = roundTrip(*tree);
        OPtr<CmTime> timeBack = adoptRef(new CmTime);
        OPtr<CmDate> dateBack = adoptRef(new CmDate);
        ASSERT_TRUE(timeBack->restoreAttributes(*read));
        ASSERT_TRUE(dateBack->restoreAttributes(*read));
        EXPECT_EQ(timeBack->getSeconds(), value);
        EXPECT_EQ(dateBack->julianDay(), value);
    }
    // Restoring from a tree without the entries answers false and must leave the object as it was,
    // here at 7.
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    OPtr<CmTime> time = adoptRef(new CmTime(7));
    OPtr<CmDate> date = adoptRef(new CmDate(7));
    EXPECT_FALSE(time->restoreAttributes(*empty));
    EXPECT_FALSE(date->restoreAttributes(*empty));
    EXPECT_EQ(time->getSeconds(), 7u);
    EXPECT_EQ(date->julianDay(), 7u);
}

TEST(AttributeForms, FileTypesOutliveTheirTree)
{
    // names lists the entries a type must leave in the tree, in this order. Parts given as null
    // leave none, so the last case has its name alone.
    struct Case {
        const char16* name;
        const char16* code;
        const char16* dosType;
        const char16* unixType;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { u"Setup File", u"QMst", u"xml", u"xml", { "MacType", "DosType", "UnixType", "Name" } },
        // A code with its top bit set.
        { u"Wide", u"\u00ffabc", nullptr, nullptr, { "MacType", "Name" } },
        { u"Only a name", nullptr, nullptr, nullptr, { "Name" } },
    };
    for (const Case& c : cases) {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        OPtr<FFileType> type = adoptRef(new FFileType(c.name, c.code, c.dosType, c.unixType, nullptr, nullptr));
        ASSERT_TRUE(type->storeAttributes(*tree));
        // Taken now, because the type is released before the comparison.
        int32 code = type->getCode();
        String name = type->getName();
        String dosType = type->getDosType();
        // The tree holds its own texts: it outlives the type.
        type = nullptr;
        ASSERT_EQ(tree->countAttributes(), int32(c.names.size()));
        for (int32 i = 0; i < tree->countAttributes(); ++i)
            EXPECT_STREQ(tree->getAttributeName(i), c.names[size_t(i)].c_str());
        OPtr<FAttributes> read = roundTrip(*tree);
        // Starts from a type with code 0 and no texts given, so what matches below was restored.
        OPtr<FFileType> back = adoptRef(new FFileType(0));
        ASSERT_TRUE(back->restoreAttributes(*read));
        EXPECT_EQ(back->getCode(), code);
        EXPECT_EQ(back->getName().compare(name), 0);
        EXPECT_EQ(back->getDosType().compare(dosType), 0);
        // Compared with dosType on purpose: each case gives both types the same text or neither. A
        // case with two different ones would need a text of its own here.
        EXPECT_EQ(back->getUnixType().compare(dosType), 0);
    }
}

TEST(AttributeForms, MemoryStreamsRestoreOwnedCopies)
{
    std::string big(5000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // No bytes, six awkward ones, and a long run. The six need their length spelled out, since the
    // NUL in front would otherwise end the string at once; the others are FF, CR, LF and two
    // markup characters.
    for (const std::string& bytes : { std::string(), std::string("\0\xff\r\n<&", 6), big }) {
        SCOPED_TRACE(bytes.size());
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        {
            // The source is gone at the end of this block, before the tree is written, so the tree
            // must hold the bytes itself.
            OPtr<FMemoryStream> source = streamOf(bytes);
            ASSERT_TRUE(source->storeAttributes(*tree));
        }
        OPtr<FAttributes> read = roundTrip(*tree);

        // Over caller memory: the memory is let go untouched, never written or freed.
        char memory[4] = { 'a', 'b', 'c', 'd' };
        OPtr<FMemoryStream> overMemory = adoptRef(new FMemoryStream(memory, 4));
        ASSERT_TRUE(overMemory->restoreAttributes(*read));
        EXPECT_EQ(contentOf(*overMemory), bytes);
        // Restoring must leave the position at the start, ready for reading.
        EXPECT_EQ(overMemory->tell(), 0);
        EXPECT_EQ(std::string(memory, 4), "abcd");
        // Earlier data is replaced, also by no data.
        OPtr<FMemoryStream> filled = streamOf("old data");
        ASSERT_TRUE(filled->restoreAttributes(*read));
        EXPECT_EQ(contentOf(*filled), bytes);
    }
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    // The data lies under a name of the caller's choice, and restoreFromAttribute takes that name.
    // The length 3 leaves out the literal's NUL, so none may appear in the stream.
    tree->setBinary("Other", "xyz", 3, true);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    ASSERT_TRUE(stream->restoreFromAttribute("Other", *tree));
    EXPECT_EQ(contentOf(*stream), "xyz");
}
