/*
 * Checks the binary form of attribute trees in both directions: trees are written to memory
 * streams and compared with bytes put together by hand, and good, old and broken bytes are read
 * back. Small helpers encode numbers, names and entry heads, so that a test spells out a stream as
 * a sum of its parts. The round-trip, truncation and corruption tests share one tree of mixed
 * values from richTree. Stream contexts are opened with 1 for writing and 0 for reading.
 */
#include "AttributeTestSupport.h"
#include "XmlTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/AttributeErrorReporter.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/IStreamErrorHandler.h"
#include "TestStreamContext.h"
#include "base/objects/attributes/AttrBinaryDocument.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FXmlInstance.h"
#include "base/objects/markup/FXmlReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Quillmark;
using Test::RenamedShape;
using Test::TestShape;

namespace {

// A failed write marks the running test as failed, yet the bytes written so far are still
// returned.
std::string writeTree(FAttributes& tree)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    TestStreamContext context(stream, 1);
    EXPECT_TRUE(tree.writeToStream(context));
    return contentOf(*stream);
}

// The result is handed back unchecked because many tests expect false. Each call makes its own
// stream, so the same bytes can be read several times from the start.
bool readTree(const std::string& bytes, FAttributes& tree)
{
    OPtr<FMemoryStream> stream = streamOf(bytes);
    TestStreamContext context(stream, 0);
    return tree.readFromStream(context);
}

// Little-endian encodings for building streams by hand.
std::string int16Of(uint16 value)
{
    // The low byte comes first: 258, which is 0x0102, becomes 02 01.
    return std::string { char(value & 0xFF), char(value >> 8) };
}

std::string int32Of(int32 value)
{
    std::string bytes;
    // The cast to unsigned keeps the shift free of sign questions; -1 becomes FF FF FF FF, the
    // same bytes as 0xFFFFFFFF.
    for (int32 i = 0; i < 4; ++i)
        bytes += char((uint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

std::string int64Of(uint64 value)
{
    std::string bytes;
    for (int32 i = 0; i < 8; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// "ab" becomes 03 00 00 00 61 62 00. Empty text is the zero count alone, without a terminator.
std::string text8Of(const std::string& text)
{
    return text.empty() ? int32Of(0) : int32Of(int32(text.size() + 1)) + text + '\0';
}

// An entry whose value is an object payload of subkind.
std::string objectEntry(const std::string& name, uint16 subkind)
{
    // This is only the head of an entry: the name, type 2 and the subkind. The caller appends the
    // payload, whose layout depends on the subkind; after subkind 6, for example, comes the entry
    // count of a sub-tree.
    return text8Of(name) + int16Of(2) + int16Of(subkind);
}

// A tree holding every kind of value the binary form carries.
OPtr<FAttributes> richTree(TestShape* shape)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("int", -7);
    tree->setFloat("float", 2.5);
    tree->setCString("text8", "plain");
    // The two letters outside ASCII take two bytes each in UTF-8, so these 5 units become 7 bytes
    // and a wrong conversion shows.
    tree->setWideString("text16", u"gr\u00fc\u00dfe");
    auto* sub = new FAttributes;
    sub->setInt64("inner", 9);
    // The new sub-tree is passed with true and not released here, while shape goes in with false
    // below because the caller keeps its own reference.
    tree->setObject("sub", sub, true);
    tree->appendToIntList("ints", 1);
    // This value needs more than 32 bits, so an item cut to int32 would be noticed.
    tree->appendToIntList("ints", 1LL << 40);
    tree->appendToFloatList("floats", -0.25);
    tree->appendToStringList("texts", u"one", true);
    tree->appendToStringList("texts", u"\u00e9", true);
    auto* item = new FAttributes;
    item->setCString("k", "v");
    tree->addToSubList("trees", item);
    // The zero at the front and the 0xFF at the end reveal code that treats the data as terminated
    // text or loses the last byte.
    const uint8 bytes[] = { 0, 1, 2, 0xFF };
    tree->setBinary("bin", bytes, sizeof bytes, true);
    tree->setObject("shape", shape, false);
    // The same shape is stored a second time on purpose: the writer should then refer to the first
    // record instead of repeating it.
    tree->appendToObjectList("objects", shape, false);
    return tree;
}

// Keeps what the reader reports, codes and texts at matching indexes, for checks after reading. It
// must be uninstalled before it goes out of scope.
class RecordingReporter : public IStreamErrorHandler {
public:
    void report(int32 code, const char8* text) override
    {
        codes.push_back(code);
        // A null pointer must not reach the std::string constructor, so it is kept as empty text.
        texts.push_back(text ? text : "");
    }
    std::vector<int32> codes;
    std::vector<std::string> texts;
};

} // namespace

TEST(AttrBinaryDocument, WritesTheDocumentedBytes)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointer fill.
    struct Case {
        const char* what;
        void (*fill)(FAttributes&);
        std::string bytes;
    };
    // Strings with a zero inside are built with an explicit length, since a literal alone would be
    // cut at the zero. The int64 case has 21 bytes: 4 for the entry count, 4 for the name length,
    // 3 for the name, 2 for the type and 8 for the value. The UTF-16 text counts 6 bytes: two
    // letters, the terminator and the three of the mark.
    const Case cases[] = {
        { "empty tree", [](FAttributes&) {}, int32Of(0) },
        { "int64 5 named ab", [](FAttributes& tree) { tree.setInt64("ab", 5); },
            int32Of(1) + int32Of(3) + std::string("ab\0", 3) + int16Of(1) + int64Of(5) },
        { "UTF-16 text ab", [](FAttributes& tree) { tree.setWideString("t", u"ab"); },
            int32Of(1) + text8Of("t") + int16Of(8) + int32Of(6)
                + std::string("ab\0\xEF\xBB\xBF", 6) },
        { "empty 8-bit text", [](FAttributes& tree) { tree.setCString("e", ""); },
            int32Of(1) + text8Of("e") + int16Of(8) + int32Of(0) },
    };
    for (const Case& c : cases) {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        c.fill(*tree);
        EXPECT_EQ(writeTree(*tree), c.bytes) << c.what;
    }

    // The cases read back are picked by index, 2 for the UTF-16 text and 3 for the empty one, so
    // the order of the table matters here.
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(cases[2].bytes, *read));
    ASSERT_NE(read->getWideString("t"), nullptr);
    EXPECT_EQ(std::u16string(read->getWideString("t")), u"ab");
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(cases[3].bytes, *empty));
    // The empty text is written as an entry but leaves no attribute behind when read.
    EXPECT_EQ(empty->countAttributes(), 0);
}

TEST(AttrBinaryDocument, RoundTripsEveryKindOfValue)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(4, 3, "shared"));
    OPtr<FAttributes> tree = richTree(shape);
    std::string bytes = writeTree(*tree);

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(bytes, *read));
    EXPECT_EQ(read->getInt64Value("int"), -7);
    EXPECT_EQ(read->getFloatValue("float"), 2.5);
    EXPECT_STREQ(read->getCString("text8"), "plain");
    EXPECT_EQ(std::u16string(read->getWideString("text16")), u"gr\u00fc\u00dfe");
    ASSERT_NE(read->getAttributes("sub"), nullptr);
    EXPECT_EQ(read->getAttributes("sub")->getInt64Value("inner"), 9);
    int64 value = 0;
    // Each call moves on to the next item. The first yields 1 and the second the large value,
    // which is the one checked.
    EXPECT_TRUE(read->nextFromIntList("ints", value));
    EXPECT_TRUE(read->nextFromIntList("ints", value));
    EXPECT_EQ(value, 1LL << 40);
    double number = 0;
    EXPECT_TRUE(read->nextFromFloatList("floats", number));
    EXPECT_EQ(number, -0.25);
    String text;
    EXPECT_TRUE(read->nextFromStringList("texts", text));
    EXPECT_TRUE(read->nextFromStringList("texts", text));
    EXPECT_EQ(std::u16string(text.wideText()), u"\u00e9");
    // The reference that getSubList hands out is taken over here, whereas the sub-tree from
    // getAttributes above is only borrowed from the tree.
    OPtr<FAttributes> item = adoptRef(read->getSubList("trees"));
    ASSERT_NE(item.get(), nullptr);
    EXPECT_STREQ(item->getCString("k"), "v");
    uint8 back[4] = {};
    ASSERT_TRUE(read->getBinary("bin", back, 4));
    EXPECT_EQ(back[3], 0xFF);

    // The shape is written in full once, and by its ID in the list.
    auto id = reinterpret_cast<uintptr_t>(shape.get());
    // Subkind 21 is followed by nothing but an 8-byte ID. The writer uses the object's address as
    // that ID, so the expected bytes have to be computed at run time.
    std::string reference = int16Of(21) + int64Of(id);
    EXPECT_NE(bytes.find(reference), std::string::npos);
    OPtr<CmObject> first = adoptRef(read->getObject("shape", "TestShape"));
    OPtr<CmObject> listed = adoptRef(read->nextFromObjectList("objects", "TestShape"));
    ASSERT_NE(first.get(), nullptr);
    // The pointers themselves are compared: both entries must lead to one object, as they did
    // before writing, not to two equal copies.
    EXPECT_EQ(first.get(), listed.get());
    EXPECT_EQ(static_cast<TestShape*>(first.get())->width, 4);

    // A tree read back writes the same bytes again.
    OPtr<FAttributes> again = adoptRef(new FAttributes);
    // A fresh tree is read because the checks above have already stepped through the lists and
    // fetched objects from the first one. Equal bytes also mean that the IDs are written as they
    // were read, not replaced by new addresses.
    ASSERT_TRUE(readTree(bytes, *again));
    EXPECT_EQ(writeTree(*again), bytes);
}

TEST(AttrBinaryDocument, ObjectsAreStoredUnderTheirRecordName)
{
    OPtr<RenamedShape> shape = adoptRef(new RenamedShape(5, 2, "renamed"));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setObject("shape", shape, false);
    std::string bytes = writeTree(*tree);
    // The pattern includes the length and the terminator, so a longer name that merely contains
    // this one would not match.
    EXPECT_NE(bytes.find(text8Of("RenamedShape")), std::string::npos);

    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(bytes, *read));
    // No class name is given, so the class can come only from the record; the cast then checks
    // which class was really created.
    OPtr<CmObject> back = adoptRef(read->getObject("shape", nullptr));
    auto* renamed = dynamic_cast<RenamedShape*>(back.get());
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->width, 5);
    EXPECT_EQ(std::string(renamed->label.narrowText()), "renamed");

    // In an object stream, the shape itself and the tree that holds it.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The block ends the writing context before the stream is rewound and handed to a reading
        // one.
        CmObjectStreamContext context(stream, 1);
        ASSERT_TRUE(context.writeObject(shape, true));
        ASSERT_TRUE(context.writeObject(tree, true));
    }
    stream->rewind();
    CmObjectStreamContext context(stream, 0);
    // Objects come back in the order they were written, the shape first and then the tree.
    OPtr<CmObject> alone = adoptRef(context.readObject(nullptr, true));
    OPtr<CmObject> holder = adoptRef(context.readObject("FAttributes", true));
    EXPECT_NE(dynamic_cast<RenamedShape*>(alone.get()), nullptr);
    ASSERT_NE(holder.get(), nullptr);
    OPtr<CmObject> held = adoptRef(static_cast<FAttributes*>(holder.get())->getObject("shape", nullptr));
    EXPECT_NE(dynamic_cast<RenamedShape*>(held.get()), nullptr);
}

TEST(AttrBinaryDocument, AnUnknownSubkindIsSkippedWithoutItsBytes)
{
    // The entry count of 2 includes the odd entry. Its head is followed directly by the entry "n",
    // so a reader that skipped even one byte for the unknown payload would lose its place and miss
    // the value 3.
    std::string bytes = int32Of(2) + objectEntry("odd", 150) + text8Of("n") + int16Of(1)
        + int64Of(3);
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(bytes, *read));
    EXPECT_FALSE(read->hasAttribute("odd"));
    EXPECT_EQ(read->getInt64Value("n"), 3);
}

TEST(AttrBinaryDocument, OlderNamedObjectFormsAreRestoredAndUnknownClassesReported)
{
    // The state of a shape is itself a tree, here with two entries: width 6 and height 2.
    std::string shapeState = int32Of(2) + text8Of("width") + int16Of(1) + int64Of(6)
        + text8Of("height") + int16Of(1) + int64Of(2);
    // Subkind 108 holds one object as class name and state, without an ID. Subkind 101 holds a
    // count and then that many such pairs. The unknown class has an empty state, a zero count that
    // must still be consumed for the TestShape behind it to be found.
    std::string bytes = int32Of(2) + objectEntry("one", 108) + text8Of("TestShape") + shapeState
        + objectEntry("many", 101) + int32Of(2) + text8Of("NoSuchClass") + int32Of(0)
        + text8Of("TestShape") + shapeState;
    RecordingReporter reporter;
    IStreamErrorHandler* previous = setAttributeErrorReporter(&reporter);
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    bool ok = readTree(bytes, *read);
    // The previous reporter is put back before the first ASSERT, which would leave the test at
    // once and keep a pointer to the dead local installed.
    restoreAttributeErrorReporter(previous);

    ASSERT_TRUE(ok);
    OPtr<CmObject> one = adoptRef(read->getObject("one", "TestShape"));
    ASSERT_NE(one.get(), nullptr);
    EXPECT_EQ(static_cast<TestShape*>(one.get())->width, 6);
    // Of the two listed objects only the TestShape remains; the unknown class costs its own item,
    // not the list.
    EXPECT_EQ(read->getListCount("many"), 1);
    ASSERT_EQ(reporter.codes.size(), 1u);
    // The single report carries the class name as its text.
    EXPECT_EQ(reporter.codes[0], -98);
    EXPECT_EQ(reporter.texts[0], "NoSuchClass");
}

// A reference binds only to an object whose record was complete before it, so a stream
// cannot make an object hold itself; a reference to nothing reads as missing.
TEST(AttrBinaryDocument, ReferencesBindOnlyToEarlierCompleteRecords)
{
    // The record gets the ID 77, and its only entry refers to 77 while that record is still being
    // read.
    std::string selfReferring = objectEntry("self", 20) + text8Of("TestShape") + int64Of(77)
        + int32Of(1) + objectEntry("partner", 21) + int64Of(77);
    // The same reference appears three times: before the record, inside it and after it. Only the
    // last one may bind.
    std::string bytes = int32Of(3) + objectEntry("ahead", 21) + int64Of(77) + selfReferring
        + objectEntry("after", 21) + int64Of(77);
    OPtr<FAttributes> read = adoptRef(new FAttributes);
    ASSERT_TRUE(readTree(bytes, *read));
    FAttributes* state = read->getObjectAttributes("self");
    ASSERT_NE(state, nullptr);
    FStringIDAttribute* partner = state->entries().find("partner");
    ASSERT_NE(partner, nullptr);
    // The inner reference is kept as an object of its own, but without a target, so the entry
    // exists and no cycle arises.
    auto* inner = dynamic_cast<FXmlReference*>(partner->getObject());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(read->getObjectAttributes("ahead"), nullptr);
    // The same state is expected here, not a copy of it.
    EXPECT_EQ(read->getObjectAttributes("after"), state);
}

TEST(AttrBinaryDocument, BrokenInputFailsCleanly)
{
    const std::string entry = text8Of("n") + int16Of(1) + int64Of(3);
    std::string deep;
    // The loop runs kMaxDepth + 1 times, each time opening a tree whose one entry is another
    // sub-tree; the empty tree after it closes the innermost. With a limit of 3 there would be
    // four nested sub-trees. Building on the constant keeps the case just past the limit if that
    // changes.
    for (int32 i = 0; i <= AttrBinaryDocument::kMaxDepth; ++i)
        deep += int32Of(1) + objectEntry("d", 6);
    deep += int32Of(0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Many cases promise far more than follows, such as 0x10000000 items with no bytes behind
    // them. The 60000 bytes of the overlong name and text are really there, so running out of data
    // is not what has to stop the reader. In the broken sub-tree the inner count is 3, but only
    // two entries follow.
    const Case cases[] = {
        { "no count", "" },
        { "short count", std::string("\1\0", 2) },
        { "more entries than bytes", int32Of(0x7FFFFFFF) + entry },
        { "count 0xFFFFFFFF", int32Of(-1) },
        { "negative sub-tree count", int32Of(1) + objectEntry("s", 6) + int32Of(-1) },
        { "negative int list count", int32Of(1) + objectEntry("l", 2) + int32Of(-1) },
        { "stream ends after a name", int32Of(1) + text8Of("n") },
        { "stream ends inside a number", int32Of(1) + text8Of("n") + int16Of(1) + "\5" },
        { "name too long", int32Of(1) + int32Of(60000) + std::string(60000, 'x') + int16Of(0) },
        { "text value too long", int32Of(1) + text8Of("t") + int16Of(8) + int32Of(60000) + std::string(60000, 'x') },
        { "name length 0xFFFFFFFF", int32Of(1) + int32Of(-1) + int16Of(1) + int64Of(3) },
        { "text length 0xFFFFFFFF", int32Of(1) + text8Of("t") + int16Of(8) + int32Of(-1) },
        { "huge int list", int32Of(1) + objectEntry("l", 2) + int32Of(0x7FFFFFFF) + int64Of(1) },
        { "huge object list", int32Of(1) + objectEntry("l", 201) + int32Of(0x10000000) },
        { "huge sub-list", int32Of(1) + objectEntry("l", 5) + int32Of(0x10000000) },
        { "huge string list", int32Of(1) + objectEntry("l", 4) + int32Of(0x10000000) },
        { "binary beyond the end", int32Of(1) + objectEntry("b", 7) + int32Of(0x7FFFFFFF) },
        { "negative binary size", int32Of(1) + objectEntry("b", 7) + int32Of(-5) },
        { "broken sub-tree", int32Of(2) + objectEntry("s", 6) + int32Of(3) + entry + entry },
        { "broken object record", int32Of(1) + objectEntry("o", 20) + text8Of("TestShape") + int64Of(1) + int32Of(2) + entry },
        { "huge stream object list", int32Of(1) + objectEntry("l", 1) + int32Of(0x10000000) },
        { "nesting too deep", deep },
    };
    for (const Case& c : cases) {
        // Each case gets a new tree, so nothing left by one failed read can affect the next.
        OPtr<FAttributes> read = adoptRef(new FAttributes);
        EXPECT_FALSE(readTree(c.bytes, *read)) << c.what;
    }

    // Entries read before the failure stay.
    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    // The count announces two entries but only one follows. A caller must therefore not take false
    // to mean that the tree is unchanged.
    EXPECT_FALSE(readTree(int32Of(2) + entry, *partial));
    EXPECT_EQ(partial->getInt64Value("n"), 3);
}

TEST(AttrBinaryDocument, EveryTruncationOfAValidStreamFails)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(4, 3, "shared"));
    OPtr<FAttributes> tree = richTree(shape);
    std::string bytes = writeTree(*tree);
    // The lengths run from 0 to one byte short of the whole; the full stream is left out because
    // it is valid. No shorter piece can pass, since the leading counts announce what is still to
    // come.
    for (size_t length = 0; length < bytes.size(); ++length) {
        OPtr<FAttributes> read = adoptRef(new FAttributes);
        EXPECT_FALSE(readTree(bytes.substr(0, length), *read)) << length;
    }
}

// Random corruption of a valid stream: whatever the reader makes of it, it must end without
// a crash, a sanitizer report or a huge allocation.
TEST(AttrBinaryDocument, SurvivesRandomCorruption)
{
    OPtr<TestShape> shape = adoptRef(new TestShape(4, 3, "shared"));
    OPtr<FAttributes> tree = richTree(shape);
    const std::string valid = writeTree(*tree);
    // The fixed seed gives the same numbers in each run. The valid bytes may still differ a
    // little, because they contain the shape's address as its ID.
    std::mt19937 random(20261216);
    for (int32 round = 0; round < 10000; ++round) {
        std::string bytes = valid;
        // Between 1 and 8 changes are made, each on the result of the one before.
        int32 changes = 1 + int32(random() % 8);
        for (int32 i = 0; i < changes; ++i) {
            size_t at = random() % bytes.size();
            // The four kinds are a random byte, a 0xFF that can make counts negative or huge, a
            // cut of up to 16 bytes, and an inserted piece of 1 to 24 bytes from the valid stream.
            // The last two shift everything behind them; erase and substr stop at the end of the
            // string by themselves.
            switch (random() % 4) {
            case 0:
                bytes[at] = char(random());
                break;
            case 1:
                bytes[at] = char(0xFF);
                break;
            case 2:
                bytes.erase(at, 1 + random() % 16);
                break;
            default:
                bytes.insert(at, valid.substr(random() % valid.size(), 1 + random() % 24));
                break;
            }
            // The next change takes a remainder by the size, which must not be 0, so an emptied
            // stream starts again from the valid one.
            if (bytes.empty())
                bytes = valid;
        }
        OPtr<FAttributes> read = adoptRef(new FAttributes);
        // The result is ignored on purpose: a change inside a number, for instance, can leave a
        // stream that still reads well.
        readTree(bytes, *read);
        // Whatever was read can be written again.
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        // Writing walks the whole tree again, including what a failed read left behind; its result
        // does not matter either.
        TestStreamContext context(out, 1);
        read->writeToStream(context);
    }
}
