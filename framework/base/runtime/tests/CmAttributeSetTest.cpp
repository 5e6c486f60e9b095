/*
 * Tests the attribute set, both made directly and made by interface id through the class registry.
 * The tests cover typed values, copied binary blocks, copying from one set to another, and who
 * holds a reference to a stored object. Missing and refused entries are read back too, to show
 * that they change nothing.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/values/CmAttributeSet.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/text/CmString.h"
#include "ForeignInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

// A set made through the class registry, as code that knows only the interface makes it.
OPtr<IAttributeSet> makeSet(const FUID& classId)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(classId));
    IAttributeSet* set = nullptr;
    // made gives up its reference on return, so the caller's pointer rests on the one the query
    // added. When no object could be made, the result is null.
    if (made)
        made->queryInterface(IAttributeSet::iid, reinterpret_cast<void**>(&set));
    return adoptRef(set);
}

} // namespace

TEST(CmAttributeSetTest, MadeByEitherIdEmpty)
{
    for (const FUID& id : { IAttributeSet::iid, IAttributeSet::iidVersion1 }) {
        OPtr<IAttributeSet> set = makeSet(id);
        ASSERT_TRUE(set);
        EXPECT_TRUE(set->isEmpty());
        EXPECT_EQ(set->getIntValue("any"), 0);
        EXPECT_EQ(set->getFloatValue("any"), 0);
        EXPECT_EQ(set->getString("any"), nullptr);
        // A marker value: a failed read must leave the caller's variable alone and not set it to
        // 0.
        int64 untouched = 9;
        EXPECT_FALSE(set->getInt("any", untouched));
        EXPECT_EQ(untouched, 9);
        EXPECT_FALSE(set->removeAttribute("any"));
    }
}

TEST(CmAttributeSetTest, ValuesReplaceAndRemove)
{
    CmAttributeSet set;
    EXPECT_TRUE(set.setInt("n", 5));
    // Setting a name again replaces its value; the read below gives -7, not 5.
    EXPECT_TRUE(set.setInt("n", -7));
    EXPECT_TRUE(set.setFloat("f", 2.5));
    EXPECT_TRUE(set.setString("s", u"12 apples"));
    EXPECT_TRUE(set.setString("S", u"upper"));

    int64 n = 0;
    EXPECT_TRUE(set.getInt("n", n));
    EXPECT_EQ(n, -7);
    double f = 0;
    EXPECT_TRUE(set.getFloat("f", f));
    EXPECT_EQ(f, 2.5);
    // The leading digits count and the rest is ignored: "12 apples" reads as 12.
    EXPECT_EQ(set.getIntValue("s"), 12) << "text reads as its number";
    EXPECT_EQ(std::u16string(set.getString("s")), u"12 apples");
    EXPECT_EQ(std::u16string(set.getString("S")), u"upper") << "names are case-sensitive";
    EXPECT_EQ(set.getString("n"), nullptr) << "a number is no text";

    EXPECT_TRUE(set.removeAttribute("n"));
    EXPECT_FALSE(set.hasAttribute("n"));
    EXPECT_TRUE(set.hasAttribute("f"));
}

TEST(CmAttributeSetTest, BinaryBlocks)
{
    CmAttributeSet set;
    uint8 bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<uint8>(i * 3);
    // A block needs both a size above 0 and data; each call lacks one of them.
    EXPECT_FALSE(set.setBinary("b", bytes, 0));
    EXPECT_FALSE(set.setBinary("b", nullptr, 16));
    EXPECT_TRUE(set.isEmpty()) << "a refused block adds nothing";

    ASSERT_TRUE(set.setBinary("b", bytes, 16));
    // Changes the source after the call. The stored first byte is 0 * 3 = 0, so reading 0 and not
    // 99 proves the copy; the other 15 bytes still match the source.
    bytes[0] = 99;
    const void* data = set.getBinaryData("b", 16);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(static_cast<const uint8*>(data)[0], 0) << "the block is a copy";
    EXPECT_EQ(std::memcmp(static_cast<const uint8*>(data) + 1, bytes + 1, 15), 0);
    // Asking for one byte more than the 16 stored gives null, not a shorter block.
    EXPECT_EQ(set.getBinaryData("b", 17), nullptr);

    int32 size = 0;
    EXPECT_TRUE(set.getBinary("b", data, size));
    EXPECT_EQ(size, 16);

    CmString text(u"no block");
    set.setObject("t", static_cast<FObject*>(&text));
    EXPECT_FALSE(set.getBinary("t", data, size)) << "another object reads as missing";
    EXPECT_EQ(set.getBinaryData("t", 0), nullptr);
}

TEST(CmAttributeSetTest, CopyToTakesNumbersAndTexts)
{
    CmAttributeSet source;
    CmString object(u"o");
    source.setInt("i", 4);
    source.setFloat("d", 0.25);
    source.setString("t", u"text");
    source.setObject("o", static_cast<FObject*>(&object));

    OPtr<IAttributeSet> target = makeSet(IAttributeSet::iid);
    // The result is 4 although the object "o" does not arrive: it matches the source's four
    // entries, not the three that reach the target.
    EXPECT_EQ(source.copyTo(target), 4);
    EXPECT_EQ(target->getIntValue("i"), 4);
    EXPECT_EQ(target->getFloatValue("d"), 0.25);
    EXPECT_EQ(std::u16string(target->getString("t")), u"text");
    EXPECT_FALSE(target->hasAttribute("o"));
}

TEST(CmAttributeSetTest, ObjectsAndInterfaces)
{
    CmAttributeSet set;
    // Setting null under a new name succeeds but adds no entry.
    EXPECT_TRUE(set.setObject("none", nullptr));
    EXPECT_TRUE(set.isEmpty());

    auto* object = new CmString(u"held");
    ASSERT_TRUE(set.setObject("cm", static_cast<FObject*>(object)));
    EXPECT_EQ(set.getObject("cm"), object);
    set.removeAttribute("cm");
    // release returns the references left. 0 means the creator's was the only one, so the set had
    // added none.
    EXPECT_EQ(object->release(), 0u) << "a framework object is stored borrowed";

    auto* foreign = new ForeignInterface;
    ASSERT_TRUE(set.setObject("if", foreign));
    // One reference is the creator's, the other belongs to the holder that the set wrapped around
    // the foreign object.
    EXPECT_EQ(foreign->references, 2u) << "the holder keeps a reference of its own";
    auto* holder = dynamic_cast<CmDelegatingUnknown*>(set.getObject("if"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->inner(), foreign);

    EXPECT_TRUE(set.setObject("if", nullptr));
    EXPECT_FALSE(set.hasAttribute("if"));
    // Null removed the entry and the holder with it, so the creator's reference is again the last.
    EXPECT_EQ(foreign->release(), 0u) << "removing the entry releases the holder";
}
