/*
 * Checks a variant value that holds a number, text, an object, an interface or a raw pointer, with
 * a flag word that tells the kind and the ownership. The tests set, convert, copy, clear and
 * stream such values, and judge ownership by flags and reference counts. Round trips go through a
 * helper that keeps one memory stream and gives writing and reading a context each. Two small
 * classes stand in for interfaces that can clone themselves and for those that can be rebuilt from
 * a class id and saved state. Later tests cover the attributes that add a name or a number as key.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/tests/TestObjects.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributeValue.h"
#include "base/objects/attributes/FIntIDAttribute.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/attributes/FStringIDAttribute.h"
#include "base/objects/object/ICloneable.h"
#include "base/core/object/IObjectPersistence.h"
#include "base/core/object/VariantValue.h"
#include "RecordStreamContext.h"
#include "TestAttributeTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace Quillmark;
using Test::countOf;

namespace {

using V = FAttributeValue;

// An object known by interface only, which can clone itself.
class CloneableThing : public FObject, public ICloneable {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The added interface is answered here and any other id is left to the base class.
        if (answerInterface<ICloneable>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The new object's reference passes to the caller; there is no state to copy.
    FUnknown* clone() override { return static_cast<ICloneable*>(new CloneableThing); }
};

// An object known by interface only that can be made again by class id and keeps its
// state in an attribute tree.
class Counter : public FObject, public IObjectPersistence {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Its bytes in storage order are 00 01 02 ... 0F.
    static constexpr FUID cid { 0x03020100, 0x05040706, 0x08090A0B, 0x0C0D0E0F };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IObjectPersistence>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Supplies the id that a value writes ahead of the state and by which a new Counter is made on
    // reading.
    tresult queryClassId(TUID classId) override
    {
        cid.toTUID(classId);
        return kResultOk;
    }
    tresult saveTo(IAttributeTree* attributes) override
    {
        VariantValue value;
        value.type = VariantValue::kInteger;
        value.intValue = count;
        return attributes->setValue("count", value);
    }
    tresult loadFrom(IAttributeTree* attributes) override
    {
        VariantValue value;
        // A missing attribute, or one of another type, leaves count as it was and reports
        // kResultFalse.
        if (attributes->getValue("count", value) != kResultOk
            || value.type != VariantValue::kInteger)
            return kResultFalse;
        count = value.intValue;
        return kResultOk;
    }

    // A newly made Counter starts at 0, so finding a saved number in it after reading shows that
    // loadFrom ran.
    int64 count = 0;
};
// Ties the class id to a function that makes a Counter, which is how reading gets from an id in
// the stream to an object. The cast by way of FObject settles which base supplies the FUnknown
// pointer.
MetaClass counterRecord(
    nullptr, [] { return static_cast<FUnknown*>(static_cast<FObject*>(new Counter)); }, &Counter::cid);

// Writes values into a memory stream and reads them back through a record context.
class StreamTrip {
public:
    bool write(CmObject& object)
    {
        RecordStreamContext context(m_stream, 1);
        bool written = object.writeToStream(context);
        // The context ends with this call, so its notes on which objects were written as shared
        // are copied out for the test.
        shares = context.shares;
        return written;
    }

    bool read(CmObject& object)
    {
        // Each read starts again at the first byte, so a test can change bytes in place and read
        // once more.
        m_stream->rewind();
        // A fresh context means that the reader has nothing but the bytes to go by.
        RecordStreamContext context(m_stream, 0);
        bool done = object.readFromStream(context);
        errorCode = context.errorCode();
        return done;
    }

    FMemoryStream& stream() { return *m_stream; }

    std::vector<bool> shares;
    int32 errorCode = 0;

private:
    OPtr<FMemoryStream> m_stream = adoptRef(new FMemoryStream);
};

uint16 flagsAt(FMemoryStream& stream, int32 offset)
{
    // The low byte comes first: bytes 34 12 give 0x1234.
    return static_cast<uint16>(stream.getData()[offset] | stream.getData()[offset + 1] << 8);
}

} // namespace

TEST(FAttributeValue, OwnedTextConvertsInPlace)
{
    V value;
    value.setString8("abc", false);
    EXPECT_EQ(value.getFlags(), V::kText);
    // Asking for the other width converts the value's own string, so this getter changes state:
    // isWideString turns true here and false again after getString8.
    EXPECT_EQ(std::u16string(value.getString16()), u"abc");
    EXPECT_TRUE(value.isWideString());
    EXPECT_STREQ(value.getString8(), "abc");
    EXPECT_FALSE(value.isWideString());

    // A copy into the same value reuses its string, even from that string's own text.
    value.setString16(u"wide", false);
    EXPECT_EQ(value.getFlags(), V::kText | V::kWide);
    // The argument is the value's own buffer, already converted to 8 bits by the inner call, so
    // the setter must not discard it before the text is copied.
    value.setString8(value.getString8(), false);
    EXPECT_STREQ(value.getString8(), "wide");
}

TEST(FAttributeValue, TakenTextIsOwnedInItsWidth)
{
    V value;
    // A number is in place first, so taking text also has to switch the kind.
    value.setInt(5);
    String narrow("abc");
    value.takeString(narrow);
    EXPECT_TRUE(narrow.isEmpty());
    EXPECT_EQ(value.getFlags(), V::kText);
    EXPECT_STREQ(value.getString8(), "abc");

    String wide(u"\u20ac 5");
    value.takeString(wide);
    EXPECT_TRUE(wide.isEmpty());
    EXPECT_EQ(value.getFlags(), V::kText | V::kWide);
    EXPECT_EQ(std::u16string(value.getString16()), u"\u20ac 5");
    // The copy needs text of its own, since the original is overwritten next.
    V copy(value);
    value.setString8("x", false);
    EXPECT_EQ(std::u16string(copy.getString16()), u"\u20ac 5");
}

TEST(FAttributeValue, BorrowedTextIsTheCallersUntilItMustBeConverted)
{
    char8 buffer[] = "abc";
    V value;
    // With true the value keeps the caller's pointer instead of copying, so the buffer has to live
    // as long as the value uses it. The change to x below is therefore visible through the value.
    value.setString8(buffer, true);
    EXPECT_EQ(value.getFlags(), V::kText | V::kShared);
    buffer[0] = 'x';
    EXPECT_EQ(value.getString8(), buffer);
    EXPECT_FALSE(value.isWideString());

    // The converted text needs memory of the value's own, so borrowed text becomes owned here and
    // kShared disappears. The later change to y no longer reaches the value.
    EXPECT_EQ(std::u16string(value.getString16()), u"xbc");
    EXPECT_EQ(value.getFlags(), V::kText);
    buffer[0] = 'y';
    EXPECT_STREQ(value.getString8(), "xbc");

    char16 wide[] = u"42";
    value.setString16(wide, true);
    EXPECT_EQ(value.getFlags(), V::kText | V::kShared | V::kWide);
    EXPECT_TRUE(value.isWideString());
    // The number is parsed from the wide text as it stands; a conversion would break the pointer
    // check that follows.
    EXPECT_EQ(value.getInt(), 42);
    EXPECT_EQ(value.getString16(), wide);
}

TEST(FAttributeValue, NumbersConvertOnlyFromText)
{
    OPtr<CmString> seventeen = adoptRef(new CmString("17 apples"));
    struct Case {
        const char* what;
        void (*set)(V&, CmString*);
        int64 asInt;
        double asFloat;
    };
    // Numbers do not convert into each other: the int 7 reads as 0 through getFloat, and 2.5 reads
    // as 0 through getInt. Text is searched for a number, so x42 gives 42, and 3,5 gives 3 or 3.5.
    // A string object is parsed like text, but the same object held as a raw pointer gives 0.
    const Case cases[] = {
        { "int", [](V& v, CmString*) { v.setInt(7); }, 7, 0 },
        { "float", [](V& v, CmString*) { v.setFloat(2.5); }, 0, 2.5 },
        { "number after letters", [](V& v, CmString*) { v.setString16(u"x42", false); }, 42, 42 },
        { "decimal comma", [](V& v, CmString*) { v.setString8("3,5", false); }, 3, 3.5 },
        { "text without a number", [](V& v, CmString*) { v.setString8("none", false); }, 0, 0 },
        { "string object", [](V& v, CmString* s) { v.setObject(s, 0); }, 17, 17 },
        { "pointer", [](V& v, CmString* s) { v.setPointer(s); }, 0, 0 },
        { "empty", [](V&, CmString*) {}, 0, 0 },
    };
    for (const Case& c : cases) {
        V value;
        c.set(value, seventeen);
        EXPECT_EQ(value.getInt(), c.asInt) << c.what;
        EXPECT_EQ(value.getFloat(), c.asFloat) << c.what;
    }
}

TEST(FAttributeValue, ObjectOwnershipByFlags)
{
    // The test's own reference makes the count 1, and each block below has to bring it back there.
    OPtr<CmObject> object = adoptRef(new CmObject);
    {
        V shared;
        shared.setObject(object, V::kShared);
        EXPECT_EQ(countOf(object), 2u);
        // Setting the object that is already held must neither gain nor lose a reference, so the
        // count stays at 2.
        shared.setObject(object, V::kShared);
        EXPECT_EQ(countOf(object), 2u);
        shared.clear();
        EXPECT_EQ(countOf(object), 1u);
        // clear drops the object but keeps the kind, so kObject in the flags does not promise a
        // non-null object.
        EXPECT_EQ(shared.getFlags(), V::kObject | V::kShared);
        EXPECT_EQ(shared.getObject(), nullptr);
    }
    {
        // kAdopted takes over an existing reference and adds none. This extra one is what the
        // value gives back in clear, taking the count from 2 to 1.
        object->addRef();
        V adopted;
        adopted.setObject(object, V::kAdopted);
        EXPECT_EQ(countOf(object), 2u);
        adopted.clear();
        EXPECT_EQ(countOf(object), 1u);
    }
    {
        V borrowed;
        // Without an ownership flag the value leaves the count alone, both on setting and on being
        // replaced, so the caller must keep the object alive.
        borrowed.setObject(object, 0);
        EXPECT_EQ(countOf(object), 1u);
        borrowed.setInt(1);
        EXPECT_EQ(countOf(object), 1u);
    }
    {
        V detached;
        detached.setObject(object, V::kShared);
        // The value's reference moves to the caller. The value is left without an object, so a
        // second detach gives null and its destructor has nothing to release.
        OPtr<CmObject> taken = adoptRef(detached.detachObject());
        EXPECT_EQ(taken.get(), object.get());
        EXPECT_EQ(detached.detachObject(), nullptr);
    }
    EXPECT_EQ(countOf(object), 1u);
}

TEST(FAttributeValue, SettersKeepThePersistentMarks)
{
    V value;
    // kInt is a kind and not a persistent mark, so it is filtered out of what is stored.
    value.setPersistentMarks(V::kNotStreamed | V::kFullCopy | V::kInt);
    EXPECT_EQ(value.getFlags(), V::kNotStreamed | V::kFullCopy);
    value.setInt(5);
    EXPECT_EQ(value.getFlags(), V::kNotStreamed | V::kFullCopy | V::kInt);
    // A setter replaces the kind, ownership and width flags and carries the two marks over.
    value.setString16(u"a", true);
    EXPECT_EQ(value.getFlags(), V::kNotStreamed | V::kFullCopy | V::kText | V::kShared | V::kWide);
    // Owning the text drops kShared but keeps its width.
    value.makeTextOwned();
    EXPECT_EQ(value.getFlags(), V::kNotStreamed | V::kFullCopy | V::kText | V::kWide);
    value.setPointer(&value);
    EXPECT_EQ(value.getFlags(), V::kNotStreamed | V::kFullCopy | V::kPointer);
    EXPECT_EQ(value.getPointer(), &value);
    // A kind without text answers null and not an empty string, so callers have to check.
    EXPECT_EQ(value.getString8(), nullptr);
}

TEST(FAttributeValue, CopiesByKind)
{
    OPtr<CmString> text = adoptRef(new CmString("shared"));
    V shared;
    shared.setObject(text, V::kShared);
    OPtr<V> sharedCopy = adoptRef(static_cast<V*>(shared.clone()));
    EXPECT_EQ(sharedCopy->getObject(), text.get());
    // One reference each for the test, the original and the copy.
    EXPECT_EQ(countOf(static_cast<CmObject*>(text)), 3u);

    V adopted;
    // The value owns an adopted object alone, so copying it has to clone the object. With the same
    // pointer in both, one reference would be released twice.
    adopted.setObject(new CmString("adopted"), V::kAdopted);
    OPtr<V> adoptedCopy = adoptRef(static_cast<V*>(adopted.clone()));
    EXPECT_NE(adoptedCopy->getObject(), adopted.getObject());
    EXPECT_STREQ(adoptedCopy->getString8(), "adopted");
    EXPECT_EQ(adoptedCopy->getFlags(), V::kObject | V::kAdopted);

    V owned;
    owned.setString16(u"owned", false);
    // Cloning the value directly still copies the text despite kNotCopied, and hands the mark on.
    owned.setPersistentMarks(V::kNotCopied);
    OPtr<V> ownedCopy = adoptRef(static_cast<V*>(owned.clone()));
    EXPECT_EQ(ownedCopy->getFlags(), V::kText | V::kWide | V::kNotCopied);
    EXPECT_NE(ownedCopy->getString16(), owned.getString16());
    EXPECT_EQ(std::u16string(ownedCopy->getString16()), u"owned");

    const char8* caller = "borrowed";
    V borrowed;
    borrowed.setString8(caller, true);
    OPtr<V> borrowedCopy = adoptRef(static_cast<V*>(borrowed.clone()));
    // Borrowed text stays borrowed in the copy, so the caller's text must outlive both values.
    EXPECT_EQ(borrowedCopy->getString8(), caller);

    V number;
    number.setFloat(-0.25);
    EXPECT_EQ(adoptRef(static_cast<V*>(number.clone()))->getFloat(), -0.25);
}

TEST(FAttributeValue, CopiesAdoptedInterfacesThatCanCloneThemselves)
{
    V cloneable;
    cloneable.setInterface(static_cast<ICloneable*>(new CloneableThing), V::kAdopted);
    OPtr<V> cloned = adoptRef(static_cast<V*>(cloneable.clone()));
    EXPECT_NE(cloned->getInterface(), cloneable.getInterface());
    EXPECT_EQ(cloned->getFlags(), V::kInterface | V::kAdopted);

    // Without a way to clone it the copy shares the interface, with a reference of its own.
    V plain;
    plain.setInterface(new CmObject, V::kAdopted);
    OPtr<V> shared = adoptRef(static_cast<V*>(plain.clone()));
    EXPECT_EQ(shared->getInterface(), plain.getInterface());
    // The ownership flag differs from the original's kAdopted, because the copy added a reference
    // instead of taking one over. Both values release one, hence the count of 2.
    EXPECT_EQ(shared->getFlags(), V::kInterface | V::kShared);
    EXPECT_EQ(countOf(plain.getInterface()), 2u);
}

TEST(FAttributeValue, StreamRoundTrips)
{
    OPtr<CmDate> date = adoptRef(new CmDate(24, 12, 1999));
    struct Case {
        const char* what;
        void (*set)(V&, CmDate*);
        void (*check)(V&, CmDate*);
    };
    // The integer needs more than 32 bits, 6.25 is exact in binary and so can be compared with ==,
    // and the byte E9 and the euro sign lie outside ASCII in their widths.
    const Case cases[] = {
        { "int", [](V& v, CmDate*) { v.setInt(-1234567890123); },
            [](V& v, CmDate*) { EXPECT_EQ(v.getInt(), -1234567890123); } },
        { "float", [](V& v, CmDate*) { v.setFloat(6.25); },
            [](V& v, CmDate*) { EXPECT_EQ(v.getFloat(), 6.25); } },
        { "8-bit text", [](V& v, CmDate*) { v.setString8("caf\xe9", false); },
            [](V& v, CmDate*) { EXPECT_STREQ(v.getString8(), "caf\xe9"); } },
        { "UTF-16 text", [](V& v, CmDate*) { v.setString16(u"\u20ac 5", false); },
            [](V& v, CmDate*) {
                EXPECT_TRUE(v.isWideString());
                EXPECT_EQ(std::u16string(v.getString16()), u"\u20ac 5");
            } },
        { "object", [](V& v, CmDate* d) { v.setObject(d, V::kShared); },
            [](V& v, CmDate* d) {
                ASSERT_TRUE(v.getObject());
                // Reading makes a new object, so it must be equal to the one written without being
                // the same.
                EXPECT_NE(v.getObject(), d);
                EXPECT_TRUE(d->isEqual(v.getObject()));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V written;
        c.set(written, date);
        StreamTrip trip;
        ASSERT_TRUE(trip.write(written));
        EXPECT_EQ(flagsAt(trip.stream(), 0), written.getFlags());
        V read;
        // The target already holds text, so reading must also replace an earlier value of another
        // kind.
        read.setString8("replaced", false);
        ASSERT_TRUE(trip.read(read));
        EXPECT_EQ(read.getFlags(), written.getFlags());
        c.check(read, date);
    }
}

TEST(FAttributeValue, ObjectsAreSharedInStreamsUnlessMarkedFullCopy)
{
    OPtr<CmDate> date = adoptRef(new CmDate(1, 1, 2000));
    V value;
    value.setObject(date, V::kShared);
    StreamTrip shared;
    ASSERT_TRUE(shared.write(value));
    EXPECT_EQ(shared.shares, std::vector<bool> { true });

    // The marks are added to the value as it stands: the object and kShared remain, and kFullCopy
    // alone changes how the object is written.
    value.setPersistentMarks(V::kFullCopy | V::kNotStreamed);
    StreamTrip full;
    ASSERT_TRUE(full.write(value));
    EXPECT_EQ(full.shares, std::vector<bool> { false });
    // The value itself writes its marks; only lists skip values marked kNotStreamed.
    EXPECT_EQ(flagsAt(full.stream(), 0), V::kObject | V::kShared | V::kFullCopy | V::kNotStreamed);
}

TEST(FAttributeValue, WhatCannotBeWritten)
{
    StreamTrip trip;
    V borrowed;
    borrowed.setString8("mine", true);
    EXPECT_FALSE(trip.write(borrowed));
    // The flag word is written all the same.
    EXPECT_EQ(trip.stream().getSize(), 2);

    V empty;
    EXPECT_FALSE(StreamTrip().write(empty));
    V pointer;
    // A bare address would mean nothing when read back, so this kind is refused.
    pointer.setPointer(&pointer);
    EXPECT_FALSE(StreamTrip().write(pointer));

    // An interface that has no persistent form, or no attribute tree to carry its state.
    V interface;
    interface.setInterface(static_cast<ICloneable*>(new CloneableThing), V::kAdopted);
    EXPECT_FALSE(StreamTrip().write(interface));
}

TEST(FAttributeValue, InterfacesTravelAsClassIdAndState)
{
    // Must stay in scope for both the write and the read, as the object's state travels through an
    // attribute tree.
    TestAttributeTreeScope testTrees;
    auto* counter = new Counter;
    counter->count = 41;
    V value;
    // The value takes over the one reference from new, so the test must not release counter and
    // may use it only while value still holds it.
    value.setInterface(static_cast<IObjectPersistence*>(counter), V::kAdopted);
    StreamTrip trip;
    ASSERT_TRUE(trip.write(value));
    // The flag word, then the class id as 32 digits of its bytes in storage order (not the
    // id's text form, which begins 03020100).
    const char8* digits = "000102030405060708090A0B0C0D0E0F";
    // The flag word takes bytes 0 and 1 and the int32 length bytes 2 to 5, so the digits start at
    // 6.
    EXPECT_EQ(trip.stream().getData()[2], 33);
    EXPECT_EQ(std::memcmp(trip.stream().getData() + 6, digits, 33), 0);

    V read;
    ASSERT_TRUE(trip.read(read));
    EXPECT_EQ(read.getFlags(), V::kInterface | V::kAdopted);
    OPtr<IObjectPersistence> made = adoptRef(queryInterfaceOf<IObjectPersistence>(read.getInterface()));
    ASSERT_TRUE(made);
    // The state must have reached a new Counter and not come from the one that was written.
    EXPECT_NE(made.get(), static_cast<IObjectPersistence*>(counter));
    EXPECT_EQ(static_cast<Counter*>(made.get())->count, 41);
    // One reference belongs to the value and one to made.
    EXPECT_EQ(countOf(read.getInterface()), 2u);

    // A class id that no class has.
    trip.stream().getData()[6] = 'F';
    V unknown;
    EXPECT_FALSE(trip.read(unknown));
    EXPECT_EQ(unknown.getInterface(), nullptr);
}

TEST(FAttributeValue, UnreadableValuesAreRecorded)
{
    {
        StreamTrip trip;
        // One byte is half a flag word, so reading stops before a kind is known.
        trip.stream().writeUChar8(1);
        V value;
        EXPECT_FALSE(trip.read(value));
        EXPECT_EQ(trip.errorCode, CmStreamContext::kValueReadError);
    }
    {
        StreamTrip trip;
        // Here the flag word is complete but names a kind that has no stream form.
        trip.stream().writeInt16u(V::kPointer);
        V value;
        EXPECT_FALSE(trip.read(value));
        EXPECT_EQ(trip.errorCode, CmStreamContext::kValueReadError);
    }
}

TEST(FAttributeValue, ReadObjectsAreReleasedWhateverTheFlagsSay)
{
    OPtr<CmDate> date = adoptRef(new CmDate(1, 1, 2000));
    V borrowed;
    borrowed.setObject(date, 0);
    StreamTrip trip;
    ASSERT_TRUE(trip.write(borrowed));
    {
        V read;
        ASSERT_TRUE(trip.read(read));
        // The flags written name no owner. Taken over unchanged, they would leave the newly made
        // object with nobody to release it, so the read value is marked kShared and holds the one
        // reference.
        EXPECT_EQ(read.getFlags(), V::kObject | V::kShared);
        EXPECT_EQ(countOf(read.getObject()), 1u);
    }
    // Text that the stream calls borrowed is held as owned text.
    StreamTrip text;
    // The stream is put together by hand because writing refuses borrowed text: first the flag
    // word, then the text as a string object.
    text.stream().writeInt16u(V::kText | V::kShared);
    RecordStreamContext writer(&text.stream(), 1);
    OPtr<CmString> string = adoptRef(new CmString("abc"));
    writer.writeObject(string, true);
    V read;
    ASSERT_TRUE(text.read(read));
    EXPECT_EQ(read.getFlags(), V::kText);
    EXPECT_STREQ(read.getString8(), "abc");
}

TEST(FAttributeValue, KeyedAttributesStreamTheirKeysFirst)
{
    FStringIDAttribute named("Mode");
    named.setInt(3);
    StreamTrip trip;
    ASSERT_TRUE(trip.write(named));
    // int32 5, "Mode" and its terminator, then the flag word.
    EXPECT_EQ(flagsAt(trip.stream(), 9), V::kInt);
    FStringIDAttribute read;
    ASSERT_TRUE(trip.read(read));
    EXPECT_STREQ(read.getName().narrowText(), "Mode");
    EXPECT_EQ(read.getInt(), 3);

    // -1 sets all the bits of the key, so a key cut short in the stream would not come back equal.
    FIntIDAttribute id(-1);
    id.setString8("x", false);
    StreamTrip idTrip;
    ASSERT_TRUE(idTrip.write(id));
    FIntIDAttribute idRead;
    ASSERT_TRUE(idTrip.read(idRead));
    EXPECT_EQ(idRead.getId(), -1);
    EXPECT_STREQ(idRead.getString8(), "x");
}

TEST(FAttributeValue, MadeAttributesHoldTheirOwnName)
{
    const std::string longName(300, 'n');
    for (const char8* name : { "Gain", "", static_cast<const char8*>(nullptr), longName.c_str() }) {
        std::string expected = name ? name : "";
        // A second copy, because this one is overwritten below while expected must stay as it is.
        std::string text = expected;
        OPtr<FStringIDAttribute> made = FStringIDAttribute::make(text.c_str());
        ASSERT_TRUE(made);
        // The name is a copy: the caller's text may change.
        std::fill(text.begin(), text.end(), 'x');
        made->setInt(7);
        EXPECT_EQ(made->getName().narrowText(), expected);
        EXPECT_EQ(made->getName().length(), int32(expected.size()));
        // The new attribute has no value while made holds 7, so equality rests on the name alone.
        EXPECT_TRUE(made->isEqual(adoptRef(new FStringIDAttribute(expected.c_str()))));

        // It streams as a named attribute does.
        StreamTrip trip;
        ASSERT_TRUE(trip.write(*made));
        StreamTrip plain;
        FStringIDAttribute named(expected.c_str());
        named.setInt(7);
        ASSERT_TRUE(plain.write(named));
        EXPECT_EQ(trip.stream().getSize(), plain.stream().getSize());
        EXPECT_EQ(std::memcmp(trip.stream().getData(), plain.stream().getData(), size_t(plain.stream().getSize())), 0);

        // A copy outlives the block of the original.
        OPtr<FStringIDAttribute> copy = adoptRef(static_cast<FStringIDAttribute*>(made->clone()));
        // Drops the test's reference to the original before the copy is examined, so a name still
        // pointing into the freed block could show up here.
        made = nullptr;
        EXPECT_EQ(copy->getName().narrowText(), expected);
        EXPECT_EQ(copy->getInt(), 7);
    }

    // A name read from a stream replaces the one in the block.
    FStringIDAttribute mode("Mode");
    mode.setInt(3);
    StreamTrip trip;
    ASSERT_TRUE(trip.write(mode));
    OPtr<FStringIDAttribute> made = FStringIDAttribute::make("Gain");
    ASSERT_TRUE(trip.read(*made));
    EXPECT_STREQ(made->getName().narrowText(), "Mode");
    EXPECT_TRUE(made->isEqual(&mode));
    // Equality ignores the value, so it needs this check of its own.
    EXPECT_EQ(made->getInt(), 3);
}

TEST(FAttributeValue, KeyedAttributesCompareByKey)
{
    FStringIDAttribute lowerB("b");
    FStringIDAttribute upperB("B");
    FStringIDAttribute a("a");
    // Names compare with regard to case and capitals come first: B (0x42), then a (0x61), then b
    // (0x62).
    EXPECT_LT(upperB.compare(&a), 0);
    EXPECT_LT(a.compare(&lowerB), 0);
    EXPECT_FALSE(lowerB.isEqual(&upperB));

    FStringIDAttribute probe(FStringIDAttribute::kProbe, "b");
    // A probe has to match whichever side makes the comparison, and its clone must work as a key
    // too.
    EXPECT_TRUE(probe.isEqual(&lowerB));
    EXPECT_EQ(lowerB.compare(&probe), 0);
    OPtr<FStringIDAttribute> copy = adoptRef(static_cast<FStringIDAttribute*>(probe.clone()));
    EXPECT_TRUE(copy->isEqual(&lowerB));

    FIntIDAttribute one(1);
    FIntIDAttribute allBits(-1);
    // Ids are ordered as unsigned numbers: -1 has all bits set, which makes it the largest, so 1
    // sorts before it.
    EXPECT_EQ(one.compare(&allBits), -1);
    EXPECT_EQ(allBits.compare(&one), 1);
    EXPECT_TRUE(one.isEqual(adoptRef(FIntIDAttribute(1).clone())));
    // A key of another attribute class is unequal, not an error.
    EXPECT_FALSE(one.isEqual(&a));
}

TEST(FAttributeValue, ClassesAreRegistered)
{
    const char8* names[] = { "FAttributeValue", "FStringIDAttribute", "FIntIDAttribute" };
    for (const char8* name : names) {
        OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(name));
        OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(made));
        // Asserted because the checks below follow the pointer; the message tells which class
        // failed.
        ASSERT_TRUE(object) << name;
        EXPECT_TRUE(object->isA(name));
        EXPECT_TRUE(object->isTypeOf("FAttributeValue", true));
        EXPECT_TRUE(object->isTypeOf("CmObject", true));
    }
}
