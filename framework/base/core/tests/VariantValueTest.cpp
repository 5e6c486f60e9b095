/*
 * Checks who owns the text or object in a VariantValue. Copying or assigning gives the new value
 * its own text or its own reference to the object, marked with kOwner, while numbers and null
 * pointers are carried over as they are. The tests set type and content by hand, so they choose
 * whether a value borrows or owns, and they watch pointers, reference counts and deletions to see
 * what was released.
 */
#include "TestObjects.h"
#include "base/core/object/FObject.h"
#include "base/core/object/VariantValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// An object that keeps a value, which may hold the only other reference to something.
class ValueHolder : public FObject {
public:
    VariantValue value;
};

// Makes a value without kOwner, so the text must outlive it and clearing the value does not free
// it.
VariantValue borrowed8(const char8* text)
{
    VariantValue value;
    value.type = VariantValue::kString8;
    value.string8 = text;
    return value;
}

} // namespace

TEST(VariantValue, CopyOwnsItsText)
{
    char8 text[] = "gain";
    VariantValue original = borrowed8(text);
    {
        VariantValue copy(original);
        EXPECT_EQ(copy.type, VariantValue::kString8 | VariantValue::kOwner);
        EXPECT_NE(copy.string8, text);
        EXPECT_STREQ(copy.string8, "gain");
        // Clearing frees the copy's own text only; the original goes on pointing at the caller's
        // array.
        copy.clear();
        EXPECT_EQ(copy.type, VariantValue::kEmpty);
        EXPECT_EQ(copy.string8, nullptr);
    }
    EXPECT_EQ(original.string8, text);

    const char16 wide[] = u"Pegel";
    VariantValue original16;
    original16.type = VariantValue::kString16;
    original16.string16 = wide;
    VariantValue copy16(original16);
    EXPECT_EQ(copy16.type, VariantValue::kString16 | VariantValue::kOwner);
    EXPECT_NE(copy16.string16, wide);
    EXPECT_EQ(std::u16string(copy16.string16), u"Pegel");

    // An owned text (freed with the C heap) is copied again, not shared.
    VariantValue owned = borrowed8(strdup("mute"));
    owned.type |= VariantValue::kOwner;
    VariantValue ownedCopy(owned);
    // If both owners held the same pointer, it would be freed twice at the end of the test.
    EXPECT_NE(ownedCopy.string8, owned.string8);
    EXPECT_STREQ(ownedCopy.string8, "mute");
}

TEST(VariantValue, CopyKeepsNumbersAndNullPointersAsTheyAre)
{
    struct Case {
        uint16 type;
        int64 bits;
    };
    // A null text or object leaves nothing to own, so the copy must not gain kOwner, but it keeps
    // the flag where the original had it.
    const Case cases[] = {
        { VariantValue::kInteger, -5 },
        { VariantValue::kFloat, 0x400C000000000000 },
        { VariantValue::kString8, 0 },
        { VariantValue::kString16, 0 },
        { VariantValue::kObject, 0 },
        { VariantValue::kObject | VariantValue::kOwner, 0 },
        { VariantValue::kEmpty, 0 },
    };
    for (const Case& c : cases) {
        VariantValue original;
        original.type = c.type;
        original.intValue = c.bits;
        VariantValue copy(original);
        EXPECT_EQ(copy.type, c.type);
        EXPECT_EQ(copy.intValue, c.bits);
    }
}

TEST(VariantValue, CopySharesItsObject)
{
    int deletions = 0;
    auto* object = new TrackedObject(&deletions);
    VariantValue original;
    original.type = VariantValue::kObject;
    original.object = object;
    {
        VariantValue copy(original);
        EXPECT_EQ(copy.type, VariantValue::kObject | VariantValue::kOwner);
        EXPECT_EQ(copy.object, static_cast<FUnknown*>(object));
        // The original merely borrows the first reference; the copy adds a second and gives it
        // back at the end of the block.
        EXPECT_EQ(countOf(object), 2u);
    }
    EXPECT_EQ(countOf(object), 1u);

    // The last reference held by a value goes with it.
    original.type |= VariantValue::kOwner;
    original.clear();
    EXPECT_EQ(deletions, 1);
}

TEST(VariantValue, ClearForgetsBorrowedValues)
{
    int deletions = 0;
    auto* object = new TrackedObject(&deletions);
    VariantValue value;
    value.type = VariantValue::kObject;
    value.object = object;
    value.clear();
    // Without kOwner the value only forgets the pointer, so the count stays at 1 and the test has
    // to release the object itself.
    EXPECT_EQ(countOf(object), 1u);
    object->release();
}

TEST(VariantValue, AssignmentReplacesTheOldContent)
{
    int deletions = 0;
    VariantValue target;
    target.type = VariantValue::kObject;
    target.object = new TrackedObject(&deletions);
    target.type |= VariantValue::kOwner;

    VariantValue source = borrowed8("level");
    target = source;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(target.type, VariantValue::kString8 | VariantValue::kOwner);
    EXPECT_STREQ(target.string8, "level");

    // Assigning a value to itself must keep the very same buffer; freeing the old content first
    // would destroy the text about to be copied.
    const char8* text = target.string8;
    auto& self = target;
    target = self;
    EXPECT_EQ(target.string8, text);
    EXPECT_STREQ(target.string8, "level");
}

TEST(VariantValue, AssignmentFromAValueInsideTheReleasedObject)
{
    // The target holds the only reference to an object whose own value is assigned to it.
    auto* holder = new ValueHolder;
    holder->value = borrowed8("pan");
    VariantValue target;
    target.type = VariantValue::kObject | VariantValue::kOwner;
    target.object = holder;

    // Letting go of the old object deletes the holder and the source value inside it, so the
    // assignment must take what it needs from the source first.
    target = holder->value;
    EXPECT_EQ(target.type, VariantValue::kString8 | VariantValue::kOwner);
    EXPECT_STREQ(target.string8, "pan");
}
