/*
 * Compares the bytes CmObjectStreamContext writes with strings built by hand, and feeds it valid,
 * broken and randomly damaged input. Classes and objects share one table of indexes counted from
 * 1, and later tags refer back to it: a plain number means an object, one with the top bit set a
 * class, 0 means null. Unlike a record with a stored length, an object here cannot be skipped, so
 * the first error ends the reading. The helpers newClass, int32Of and int16Of build the input, and
 * readAll runs it through a fresh context.
 */
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "AttributeTestSupport.h"
#include "MemoryStreamContent.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Quillmark;

namespace Quillmark::Test {

// A class of version 1 that writes nothing of its own; it remembers the version it was
// read with.
class A : public CmObject {
    QM_CMOBJECT_CLASS(A, CmObject)
public:
    bool readFromStream(CmStreamContext& context) override
    {
        versionRead = context.version();
        return true;
    }
    // Stays -1 until the object is read from a stream.
    int32 versionRead = -1;
};

// Written out by hand so that the version can be 1; StreamNode, registered by the macro below, has
// version 0.
MetaClass A::metaClassRecord { "A",
    []() -> FUnknown* { return static_cast<FObject*>(new A); }, nullptr,
    &CmObject::metaClassRecord, 0, 1 };

// A number and a child object, written as shared.
class StreamNode : public CmObject {
    QM_CMOBJECT_CLASS(StreamNode, CmObject)
public:
    StreamNode() = default;
    StreamNode(int32 value, StreamNode* child)
        : value(value)
        , child(child)
    {
    }

    bool writeToStream(CmStreamContext& context) override
    {
        // The child goes through the same context while this node is still being written, so one
        // table of indexes covers the whole graph.
        return context.stream()->writeInt32(value) && context.writeObject(child, true);
    }
    bool readFromStream(CmStreamContext& context) override
    {
        if (!context.stream()->readInt32(value))
            return false;
        // The class name passed to readObject is what makes the cast valid: an object of another
        // class comes back as null.
        child = adoptRef(static_cast<StreamNode*>(context.readObject("StreamNode", true)));
        // A null child is valid, so the error code has to decide. A failure deep in a chain
        // thereby fails every node above it.
        return context.checkError() == 0;
    }

    int32 value = 0;
    IPtr<StreamNode> child;
};

QM_REGISTER_CLASS(StreamNode, &CmObject::metaClassRecord);

} // namespace Quillmark::Test

namespace {

using Test::A;
using Test::referencesOf;
using Test::StreamNode;

std::string int16Of(int16 value)
{
    // Low byte first, so 1 becomes 01 00.
    return std::string { char(value & 0xFF), char((value >> 8) & 0xFF) };
}

std::string int32Of(uint32 value)
{
    // Low byte first as well: 0x80000001 becomes 01 00 00 80, with the class flag in the last
    // byte.
    std::string bytes;
    for (int32 i = 0; i < 4; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The class tag that names a class for the first time.
std::string newClass(const std::string& name, int16 version = 0)
{
    // The length counts the closing zero. For "A" it is 2, and the whole tag takes 4 + 4 + 2 + 2 =
    // 12 bytes.
    return int32Of(0xFFFFFFFF) + int32Of(uint32(name.size() + 1)) + name + '\0'
        + int16Of(version);
}

// Reads objects to the end of the bytes or the first error; the error code then.
int32 readAll(const std::string& bytes, std::vector<OPtr<CmObject>>* objects = nullptr)
{
    // Each call has its own context, so the indexes start again at 1. The flag 0 opens it for
    // reading, 1 for writing.
    OPtr<FMemoryStream> stream = streamOf(bytes);
    CmObjectStreamContext context(stream, 0);
    while (stream->tell() < stream->getSize() && context.errorCode() == 0) {
        // A null object adds nothing to the list but does not end the loop; only an error or the
        // end of the bytes does.
        OPtr<CmObject> object = adoptRef(context.readObject(nullptr, true));
        if (object && objects)
            objects->push_back(object);
    }
    return context.errorCode();
}

} // namespace

TEST(CmObjectStreamContext, WritesTheDocumentedBytes)
{
    OPtr<A> a = adoptRef(new A);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        EXPECT_TRUE(context.writeObject(a, true));
        EXPECT_TRUE(context.writeObject(a, true));
        EXPECT_TRUE(context.writeObject(nullptr, true));
        // The class A took index 1 when it was named, its first object index 2.
        EXPECT_EQ(context.indexOf(a), 2);
    }
    // The object has no data of its own, so the class tag is followed directly by the back
    // reference 2 and the null 0.
    std::string expected = newClass("A", 1) + int32Of(2) + int32Of(0);
    EXPECT_EQ(contentOf(*stream), expected);

    stream->rewind();
    CmObjectStreamContext context(stream, 0);
    OPtr<CmObject> first = adoptRef(context.readObject("A", true));
    OPtr<CmObject> second = adoptRef(context.readObject("A", true));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(static_cast<A*>(first.get())->versionRead, 1);
    // Reads the stored null; the error code below shows that it is not a failure.
    EXPECT_EQ(context.readObject(nullptr, true), nullptr);
    EXPECT_EQ(context.errorCode(), 0);
}

TEST(CmObjectStreamContext, NamesAClassOnceAndSharesObjectsAcrossAGraph)
{
    OPtr<A> one = adoptRef(new A);
    OPtr<A> two = adoptRef(new A);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        context.writeObject(one, false);
        context.writeObject(two, false);
    }
    // The second object consists of nothing but its class tag, which points to index 1.
    EXPECT_EQ(contentOf(*stream), newClass("A", 1) + int32Of(0x80000001));

    // Two roots share one leaf; the second root refers back to the leaf by its index.
    OPtr<StreamNode> leaf = adoptRef(new StreamNode(3, nullptr));
    // Left and right each hold the leaf, which is written once, inside left.
    OPtr<StreamNode> left = adoptRef(new StreamNode(1, leaf));
    OPtr<StreamNode> right = adoptRef(new StreamNode(2, leaf));
    OPtr<FMemoryStream> graph = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(graph, 1);
        context.writeObject(left, true);
        context.writeObject(right, true);
    }
    // The class is 1, left 2, leaf 3 and right 4. An object takes its index before its data is
    // written, otherwise the leaf would come before left and the last value would not be 3.
    std::string expected = newClass("StreamNode") + int32Of(1) + int32Of(0x80000001)
        + int32Of(3) + int32Of(0) + int32Of(0x80000001) + int32Of(2) + int32Of(3);
    EXPECT_EQ(contentOf(*graph), expected);

    std::vector<OPtr<CmObject>> objects;
    EXPECT_EQ(readAll(expected, &objects), 0);
    ASSERT_EQ(objects.size(), 2u);
    auto* readLeft = static_cast<StreamNode*>(objects[0].get());
    auto* readRight = static_cast<StreamNode*>(objects[1].get());
    EXPECT_EQ(readRight->value, 2);
    ASSERT_NE(readLeft->child.get(), nullptr);
    // Comparing pointers shows that the leaf was restored once and not copied for each root.
    EXPECT_EQ(readLeft->child.get(), readRight->child.get());
    EXPECT_EQ(readLeft->child->value, 3);
}

TEST(CmObjectStreamContext, AttributeTreesTravelInObjectStreams)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("n", 4);
    tree->setWideString("w", u"caf\u00e9");
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        EXPECT_TRUE(context.writeObject(tree, true));
    }
    // The older form of an object value: an object read through the object stream.
    std::string older = newClass("FAttributes") + int32Of(1) + int32Of(2) + "o" + '\0'
        + int16Of(2) + int16Of(8) + newClass("StreamNode") + int32Of(9) + int32Of(0);

    std::vector<OPtr<CmObject>> objects;
    // Both parts are read as one stream, so FAttributes is named in full twice. The reader accepts
    // a class that is named again.
    EXPECT_EQ(readAll(contentOf(*stream) + older, &objects), 0);
    ASSERT_EQ(objects.size(), 2u);
    auto* read = static_cast<FAttributes*>(objects[0].get());
    EXPECT_EQ(read->getInt64Value("n"), 4);
    EXPECT_EQ(std::u16string(read->getWideString("w")), u"caf\u00e9");
    // The returned reference belongs to the caller and is adopted. The node was stored with the
    // value 9 and a null child.
    OPtr<CmObject> node = adoptRef(static_cast<FAttributes*>(objects[1].get())->getObject("o", "StreamNode"));
    ASSERT_NE(node.get(), nullptr);
    EXPECT_EQ(static_cast<StreamNode*>(node.get())->value, 9);
}

TEST(CmObjectStreamContext, AnErrorEndsTheWholeRead)
{
    // An unknown class: its data cannot be passed over, so the valid object after it is
    // not read either.
    std::vector<OPtr<CmObject>> objects;
    // Content that makes no sense gives -99, while a stream that ends too early gives -100.
    EXPECT_EQ(readAll(newClass("Unknown") + newClass("A", 1), &objects), -99);
    EXPECT_TRUE(objects.empty());

    // A stream that ends inside a tag stays broken.
    OPtr<FMemoryStream> stream = streamOf(std::string("\xFF\xFF", 2));
    // Only two of the four bytes of a tag are there.
    CmObjectStreamContext context(stream, 0);
    EXPECT_EQ(context.readObject(nullptr, true), nullptr);
    EXPECT_EQ(context.errorCode(), -100);
    // The second call must not replace the error or start reading again.
    EXPECT_EQ(context.readObject(nullptr, true), nullptr);
    EXPECT_EQ(context.errorCode(), -100);
}

TEST(CmObjectStreamContext, ABackReferenceOfAnotherClassLeavesTheObjectAlone)
{
    // The class takes index 1 and the object index 2, so the 2 at the end refers to the object
    // just read.
    OPtr<FMemoryStream> stream = streamOf(newClass("A", 1) + int32Of(2));
    CmObjectStreamContext context(stream, 0);
    OPtr<CmObject> a = adoptRef(context.readObject(nullptr, true));
    ASSERT_NE(a.get(), nullptr);
    uint32 references = referencesOf(a);
    EXPECT_EQ(context.readObject("StreamNode", true), nullptr);
    EXPECT_EQ(context.errorCode(), -99);
    // A reference taken before the class is checked and not given back would show up here as a
    // higher count.
    EXPECT_EQ(referencesOf(a), references);
}

TEST(CmObjectStreamContext, BrokenInputFailsCleanly)
{
    // Builds kMaxDepth + 1 nodes, each tag standing where the parent expects its child. The bytes
    // stop after the last value, so a reader that ignored the limit would report -100 instead of
    // -99.
    std::string deep;
    for (int32 i = 0; i <= CmObjectStreamContext::kMaxDepth; ++i)
        deep += (i == 0 ? newClass("StreamNode") : int32Of(0x80000001)) + int32Of(i);
    struct Case {
        const char* what;
        std::string bytes;
        int32 error;
    };
    // The huge name expects -99 although its stream is also too short, so the length has to be
    // checked before the name is read. A length of 5 is plausible, and there the missing bytes
    // give -100. In the case of the object holding itself, the node has index 2 and names 2 as its
    // child while it is still being read.
    const Case cases[] = {
        { "stream ends in a tag", "\x01", -100 },
        { "huge class name", int32Of(0xFFFFFFFF) + int32Of(0x7FFFFFFF) + "A", -99 },
        { "class name over the cap", int32Of(0xFFFFFFFF) + int32Of(300) + std::string(300, 'A'),
            -99 },
        { "empty class name", int32Of(0xFFFFFFFF) + int32Of(0) + int16Of(0), -99 },
        { "class name without its zero", int32Of(0xFFFFFFFF) + int32Of(2) + "AB" + int16Of(0),
            -99 },
        { "stream ends in a class name", int32Of(0xFFFFFFFF) + int32Of(5) + "A", -100 },
        { "stream ends before the version", int32Of(0xFFFFFFFF) + int32Of(2) + "A" + '\0',
            -100 },
        { "class index beyond the table", int32Of(0x80000005), -99 },
        { "class index 0", int32Of(0x80000000), -99 },
        { "class index naming an object", newClass("A", 1) + int32Of(0x80000002), -99 },
        { "back reference beyond the table", int32Of(7), -99 },
        { "back reference to a class", newClass("A", 1) + int32Of(1), -99 },
        { "object holding itself", newClass("StreamNode") + int32Of(1) + int32Of(2), -99 },
        { "object data cut short", newClass("StreamNode") + "\x01", -100 },
        { "nesting too deep", deep, -99 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.bytes), c.error) << c.what;
}

// Random corruption of a valid stream of nested, shared objects and attribute trees: every
// read ends without a crash, a sanitizer report or a huge allocation.
TEST(CmObjectStreamContext, SurvivesRandomCorruption)
{
    OPtr<StreamNode> leaf = adoptRef(new StreamNode(3, nullptr));
    OPtr<StreamNode> middle = adoptRef(new StreamNode(2, leaf));
    OPtr<StreamNode> root = adoptRef(new StreamNode(1, middle));
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("n", 4);
    tree->setCString("t", "text");
    tree->appendToIntList("l", 5);
    auto* item = new FAttributes;
    item->setFloat("f", 0.5);
    tree->addToSubList("items", item);
    OPtr<A> a = adoptRef(new A);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        EXPECT_TRUE(context.writeObject(root, true));
        EXPECT_TRUE(context.writeObject(tree, true));
        // The leaf is already in the table through root and middle, so this adds a back reference
        // to the stream.
        EXPECT_TRUE(context.writeObject(leaf, true));
        EXPECT_TRUE(context.writeObject(a, false));
    }
    const std::string valid = contentOf(*stream);
    // The undamaged bytes have to be readable, or the rounds below would test little beyond the
    // first error.
    ASSERT_EQ(readAll(valid), 0);

    // With a fixed seed a failing round can be repeated.
    std::mt19937 random(3153);
    for (int32 round = 0; round < 20000; ++round) {
        std::string bytes = valid;
        int32 changes = 1 + int32(random() % 6);
        // Erasing can remove everything, and the position below is taken modulo the size.
        for (int32 i = 0; i < changes && !bytes.empty(); ++i) {
            size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0:
                bytes[at] = char(random());
                break;
            case 1:
                // Yields 0x80 to 0x83. As the last byte of a tag this turns it into a class
                // reference.
                bytes[at] = char(0x80 | (random() % 4));
                break;
            case 2:
                bytes.erase(at, 1 + random() % 8);
                break;
            default:
                // Copies 1 to 16 bytes of the valid stream to another place, which puts
                // well-formed tags where they do not belong.
                bytes.insert(at, valid.substr(random() % valid.size(), 1 + random() % 16));
                break;
            }
        }
        // The result is ignored because a changed stream may still be readable.
        readAll(bytes);
    }
}
