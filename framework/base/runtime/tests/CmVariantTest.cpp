/*
 * Exercises a variant that may be empty or hold a number, a text or an object, from comparison and
 * conversion to storage and exchange with VariantValue. Ownership runs through most of it and is
 * read from flags(), where 0x20 means owned and the lower bits give the kind: 0x08 is borrowed
 * 8-bit text and 0x28 the same text owned. Setters can borrow what they are given, while assign(),
 * restored attributes and converted tagged values end up owning theirs. Comparison is checked
 * twice, as equality and as order, because the two can disagree.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/values/CmVariant.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/time/CmTime.h"
#include "ForeignInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace Quillmark;

namespace {

std::string text8Of(const CmVariant& variant)
{
    String string;
    if (!variant.toString(string))
        return "<none>";
    return string.narrowText();
}

using Maker = std::function<void(CmVariant&)>;

// A maker sets up a variant handed to it, so a table row can describe a value that the test builds
// in place.
Maker intOf(int64 v)
{
    return [v](CmVariant& x) { x.setInt(v); };
}
Maker floatOf(double v)
{
    return [v](CmVariant& x) { x.setFloat(v); };
}
// This one borrows the pointer, so the text must outlive the variant; the callers pass literals or
// null. The 16-bit maker copies its text.
Maker text8(const char8* t)
{
    return [t](CmVariant& x) { x.setString8(t, false); };
}
Maker text16(const char16* t)
{
    return [t](CmVariant& x) { x.setString16(t, true); };
}
// Leaves the variant as constructed, which is the empty state.
Maker empty()
{
    return [](CmVariant&) {};
}

// Equality and order are separate columns because an order of 0 does not imply equality: empty
// against integer 0 is ordered 0 and yet unequal.
struct OrderCase {
    const char* name;
    Maker left;
    Maker right;
    bool equal;
    int32 order;
};

} // namespace

TEST(CmVariant, EqualityAndOrderTable)
{
    // Mixed kinds compare as numbers, and 16-bit text skips to its first number, so "x7" equals 7.
    // NaN is unequal to itself and ordered -1. Bytes of 8-bit text compare unsigned: 0xE9 is 233
    // and sorts after "z" at 122, while as a signed char it would be -23 and sort before. Null
    // text equals empty text.
    const OrderCase cases[] = {
        { "int 3 vs text 3.0", intOf(3), text8("3.0"), true, 0 },
        { "text8 3 vs text16 3", text8("3"), text16(u"3"), true, 0 },
        { "text8 a vs A", text8("a"), text8("A"), false, 1 },
        { "text16 a vs A", text16(u"a"), text16(u"A"), false, 1 },
        { "text8 vs text16 differ", text8("b"), text16(u"a"), false, 1 },
        { "empty vs empty", empty(), empty(), true, 0 },
        { "empty vs int 1", empty(), intOf(1), false, -1 },
        { "int 1 vs empty", intOf(1), empty(), false, 1 },
        { "empty vs int 0", empty(), intOf(0), false, 0 },
        { "int order", intOf(-5), intOf(4), false, -1 },
        { "int vs double", intOf(2), floatOf(2.5), false, -1 },
        { "double equal", floatOf(1.25), floatOf(1.25), true, 0 },
        { "nan", floatOf(NAN), floatOf(NAN), false, -1 },
        { "null text vs empty text", text8(nullptr), text8(""), true, 0 },
        { "text8 unsigned order", text8("\xe9"), text8("z"), false, 1 },
        { "text16 number vs int", text16(u"x7"), intOf(7), true, 0 },
    };
    for (const auto& c : cases) {
        // The row's name is added to any failure in this pass, since the makers themselves cannot
        // be printed.
        SCOPED_TRACE(c.name);
        CmVariant left;
        CmVariant right;
        c.left(left);
        c.right(right);
        EXPECT_EQ(left.isEqual(&right), c.equal);
        EXPECT_EQ(left.compare(&right), c.order);
    }
}

TEST(CmVariant, AgainstOtherObjectsUsesIdentity)
{
    CmVariant variant;
    OPtr<CmString> string = adoptRef(new CmString("x"));
    // An empty variant does not equal an object of another class, but it does equal itself.
    EXPECT_FALSE(variant.isEqual(string));
    EXPECT_TRUE(variant.isEqual(&variant));
}

TEST(CmVariant, Conversions)
{
    CmVariant v;
    // The two text widths parse differently. 16-bit text skips anything before the first number,
    // so "abc12" gives 12; 8-bit text skips leading space but stops at letters, so the same
    // characters give 0. 16-bit text also takes a comma as the decimal sign.
    v.setString16(u"abc12", false);
    EXPECT_EQ(v.getInt(), 12);
    v.setString8("abc12", false);
    EXPECT_EQ(v.getInt(), 0);
    v.setString8(" 12", false);
    EXPECT_EQ(v.getInt(), 12);
    v.setString16(u"x 1,5", false);
    EXPECT_DOUBLE_EQ(v.getFloat(), 1.5);
    v.setString8("2.25e1", false);
    EXPECT_DOUBLE_EQ(v.getFloat(), 22.5);

    // Reading as an integer cuts toward zero, giving 2 and -2, while the text form rounds to two
    // decimals, giving "3.00".
    v.setFloat(2.999);
    EXPECT_EQ(v.getInt(), 2);
    EXPECT_EQ(text8Of(v), "3.00");
    v.setFloat(-2.999);
    EXPECT_EQ(v.getInt(), -2);
    v.setInt(-5);
    EXPECT_EQ(text8Of(v), "-5");
    EXPECT_DOUBLE_EQ(v.getFloat(), -5.0);

    CmVariant emptyVariant;
    // When toString() fails, the target keeps what it held, so callers must look at the return
    // value and not at the text.
    String unchanged("keep");
    EXPECT_FALSE(emptyVariant.toString(unchanged));
    EXPECT_STREQ(unchanged.narrowText(), "keep");
    EXPECT_EQ(emptyVariant.getInt(), 0);
}

TEST(CmVariant, ObjectsPrintAndCompareThroughTheirClass)
{
    OPtr<CmString> a = adoptRef(new CmString("alpha"));
    OPtr<CmString> b = adoptRef(new CmString("beta"));
    CmVariant left;
    CmVariant right;
    left.setObject(a);
    right.setObject(b);
    EXPECT_EQ(text8Of(left), "alpha");
    // The lookup also accepts the name of a base class, so a CmString is found as CmObject. The
    // name is matched against the held object and not the variant around it, hence null for
    // "CmVariant".
    EXPECT_EQ(left.getObjectOfClass("CmObject"), a.get());
    EXPECT_EQ(left.getObjectOfClass("CmVariant"), nullptr);
    EXPECT_FALSE(left.isEqual(&right));
    // Only the sign is checked here, because the held objects decide the number.
    EXPECT_LT(left.compare(&right), 0);

    // A second object with the same content shows that equality goes by content and not by
    // pointer.
    OPtr<CmString> same = adoptRef(new CmString("alpha"));
    CmVariant other;
    other.setObject(same);
    EXPECT_TRUE(left.isEqual(&other));

    CmVariant notText;
    // The variant only points to other, which is declared earlier and so outlives it. A variant
    // held as an object has no text, even though the one inside it would print "alpha".
    notText.setObject(&other);
    EXPECT_EQ(text8Of(notText), "<none>");
}

TEST(CmVariant, AssignCopiesAndOwns)
{
    char8 buffer[] = "hello";
    CmVariant borrowed;
    borrowed.setString8(buffer, false);
    EXPECT_EQ(borrowed.flags(), 0x08);

    CmVariant copy;
    copy.assign(borrowed);
    EXPECT_EQ(copy.flags(), 0x28);
    // Changing the buffer after the assignment proves that the characters were copied. The
    // borrowed variant now reads "jello".
    buffer[0] = 'j';
    EXPECT_STREQ(copy.string8(), "hello");

    // Null text leaves nothing to own, so the owned bit stays off although true was passed.
    // Assigning it also replaces the copy held before.
    CmVariant nullText;
    nullText.setString8(nullptr, true);
    copy.assign(nullText);
    EXPECT_EQ(copy.flags(), 0x08);
    EXPECT_EQ(copy.string8(), nullptr);

    OPtr<CmString> object = adoptRef(new CmString("obj"));
    CmVariant holder;
    holder.setObject(object);
    EXPECT_EQ(holder.flags(), 0x02);
    // Assigning from a variant that merely points to an object makes an owned clone: 0x02 becomes
    // 0x22, the pointer differs and the content is equal.
    copy.assign(holder);
    EXPECT_EQ(copy.flags(), 0x22);
    EXPECT_NE(copy.object(), object.get());
    EXPECT_TRUE(copy.isEqual(&holder));

    OPtr<CmObject> cloned = adoptRef(copy.clone());
    EXPECT_TRUE(cloned->isEqual(&copy));

    // Turns the borrowed pointer into a private copy, after which the variant no longer depends on
    // the buffer.
    borrowed.makeOwned();
    EXPECT_EQ(borrowed.flags(), 0x28);
    EXPECT_NE(borrowed.string8(), buffer);
}

TEST(CmVariant, AttributeFormRoundTrips)
{
    CmVariant number;
    number.setInt(7);
    FAttributes tree;
    EXPECT_TRUE(number.storeAttributes(tree));
    // The "type" attribute holds the flags value, so owned 8-bit text is stored as 0x28, ownership
    // bit included.
    EXPECT_EQ(tree.getInt64Value("type"), 1);
    EXPECT_EQ(tree.getInt64Value("lValue"), 7);

    CmVariant text;
    text.setString8("stored", true);
    FAttributes textTree;
    text.storeAttributes(textTree);
    EXPECT_EQ(textTree.getInt64Value("type"), 0x28);
    CmVariant restored;
    EXPECT_TRUE(restored.restoreAttributes(textTree));
    EXPECT_EQ(restored.flags(), 0x28);
    EXPECT_STREQ(restored.string8(), "stored");
    // The restored text must be a copy, or it would dangle once the attribute tree is gone.
    EXPECT_NE(restored.string8(), textTree.getCString("str"));

    const Maker makers[] = { floatOf(-1.5), text16(u"wide"), intOf(-9), empty() };
    for (const auto& make : makers) {
        CmVariant original;
        make(original);
        FAttributes attributes;
        original.storeAttributes(attributes);
        CmVariant back;
        // The earlier value of 99 must be replaced in every case, including the one where the
        // stored variant was empty.
        back.setInt(99);
        EXPECT_TRUE(back.restoreAttributes(attributes));
        EXPECT_EQ(back.kind(), original.kind());
        EXPECT_TRUE(back.isEqual(&original));
    }

    OPtr<CmString> object = adoptRef(new CmString("inside"));
    CmVariant holder;
    holder.setObject(object);
    FAttributes objectTree;
    holder.storeAttributes(objectTree);
    CmVariant back;
    EXPECT_TRUE(back.restoreAttributes(objectTree));
    // The stored holder only pointed to its object, but the restored one is a new object that
    // nobody else holds, so it comes back owned.
    EXPECT_EQ(back.flags(), 0x22);
    EXPECT_EQ(text8Of(back), "inside");

    FAttributes noType;
    CmVariant untouched;
    untouched.setInt(3);
    // Without a "type" attribute the restore fails, yet the earlier value is cleared all the same:
    // the 3 is gone afterwards.
    EXPECT_FALSE(untouched.restoreAttributes(noType));
    EXPECT_TRUE(untouched.isEmpty());
}

TEST(CmVariant, VariantValueConversions)
{
    VariantValue in;
    in.type = VariantValue::kString8;
    in.string8 = "tagged";
    CmVariant v;
    v.fromVariantValue(in);
    // The text is copied although the tagged value does not carry kOwner.
    EXPECT_EQ(v.flags(), 0x28);
    EXPECT_STREQ(v.string8(), "tagged");

    // The value returned lends out the variant's own pointer without kOwner, so it is good only
    // while v keeps this text.
    VariantValue shared = v.toVariantValue();
    EXPECT_EQ(shared.type, VariantValue::kString8);
    EXPECT_EQ(shared.string8, v.string8());

    VariantValue owned;
    // With kOwner set in the target beforehand, storing gives it a separate copy of the text and
    // leaves the bit on.
    owned.type = VariantValue::kOwner;
    v.storeToVariantValue(owned);
    EXPECT_EQ(owned.type, VariantValue::kString8 | VariantValue::kOwner);
    EXPECT_NE(owned.string8, v.string8());

    OPtr<CmString> object = adoptRef(new CmString("o"));
    VariantValue objectValue;
    objectValue.type = VariantValue::kObject | VariantValue::kOwner;
    objectValue.object = static_cast<FObject*>(object.get());
    // The tagged value claims a reference through kOwner, so one is added for it besides the one
    // that the OPtr gives back.
    object->addRef();
    v.fromVariantValue(objectValue);
    EXPECT_EQ(v.flags(), 0x22);
    VariantValue back = v.toVariantValue();
    // An object comes back marked as owned, unlike the text lent out above.
    EXPECT_EQ(back.type, VariantValue::kObject | VariantValue::kOwner);

    v.setFloat(0.5);
    VariantValue number = v.toVariantValue();
    EXPECT_EQ(number.type, VariantValue::kFloat);
    CmVariant again;
    again.fromVariantValue(number);
    EXPECT_TRUE(again.isEqual(&v));
}

TEST(CmVariant, CompareVariantValues)
{
    VariantValue a;
    VariantValue b;
    a.type = VariantValue::kInteger;
    a.intValue = 5;
    b.type = VariantValue::kFloat;
    b.floatValue = 1;
    // The type decides before the value: an integer sorts before a float, so 5 against 1 still
    // gives -1.
    EXPECT_EQ(compareVariantValues(a, b), -1);
    EXPECT_EQ(compareVariantValues(b, a), 1);

    a.type = b.type = VariantValue::kString8;
    a.string8 = "abc";
    b.string8 = "ABC";
    // Case is ignored here, unlike in CmVariant::compare(), where "a" and "A" differ. Null text
    // sorts after any other text, and two nulls are equal.
    EXPECT_EQ(compareVariantValues(a, b), 0);
    b.string8 = nullptr;
    EXPECT_EQ(compareVariantValues(a, b), -1);
    EXPECT_EQ(compareVariantValues(b, a), 1);
    a.string8 = nullptr;
    EXPECT_EQ(compareVariantValues(a, b), 0);
    b.type = a.type = VariantValue::kEmpty;
}

TEST(CmVariant, CreatedByName)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject("CmVariant"));
    ASSERT_NE(made.get(), nullptr);
    // The query hands out a reference of its own, so this pointer and the one above each give one
    // back.
    OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(made));
    ASSERT_NE(object.get(), nullptr);
    EXPECT_STREQ(object->getClassName(), "CmVariant");
}

TEST(CmVariant, ForeignInterfacesGoIntoAnOwnedHolder)
{
    // Held by a raw pointer, so the test keeps the first reference itself and can watch the count
    // until the final release.
    auto* foreign = new ForeignInterface;
    {
        CmVariant variant;
        variant.setObject(foreign);
        // A foreign interface cannot be held directly and is wrapped in a holder that the variant
        // owns, hence 0x22 where a CmString set the same way gives 0x02. The count of 2 is the
        // test's reference plus the holder's.
        EXPECT_EQ(variant.flags(), 0x22);
        auto* holder = dynamic_cast<CmDelegatingUnknown*>(variant.object());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->inner(), foreign);
        EXPECT_EQ(foreign->references, 2u);

        // An owning tagged value: the holder is owned already and gets no extra reference.
        VariantValue tagged;
        tagged.type = VariantValue::kObject | VariantValue::kOwner;
        tagged.object = foreign;
        CmVariant converted;
        converted.fromVariantValue(tagged);
        EXPECT_EQ(converted.flags(), 0x22);
        // The second holder adds the third reference. None was taken for the tagged value itself,
        // so it is emptied below and does not go out of scope as an owner of foreign.
        EXPECT_EQ(foreign->references, 3u);
        tagged.object = nullptr;
        tagged.type = 0;
    }
    EXPECT_EQ(foreign->release(), 0u) << "both holders gave their references back";
}

TEST(CmVariant, TimeAsText)
{
    // Fixes the time zone so that the expected text does not depend on the machine. The setting
    // stays in force for the rest of the process.
    setenv("TZ", "UTC", 1);
    OPtr<CmTime> time = adoptRef(new CmTime(CmDate(3, 2, 2003), 14, 5, 9));
    CmVariant variant;
    variant.setObject(time.get());
    std::string text = text8Of(variant);
    EXPECT_NE(text.find("2003"), std::string::npos) << text;
    EXPECT_NE(text.find("05"), std::string::npos) << text;
    // The numbers are chosen to be told apart: in this date and time "05" can only be the minute
    // and "09" only the second.
    EXPECT_EQ(text.find("09"), std::string::npos) << "no seconds: " << text;

    OPtr<CmDate> date = adoptRef(new CmDate(3, 2, 2003));
    variant.setObject(date.get());
    // A CmTime prints but a bare CmDate does not, so a kind of object has text only where the
    // variant supports it.
    EXPECT_EQ(text8Of(variant), "<none>") << "other objects have no text";
}
