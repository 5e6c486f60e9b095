#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/RecordStreamContext.h"
#include "base/runtime/valueobjects/URecentStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

std::u16string listOf(UStringListValue& value)
{
    std::u16string all;
    for (int32 i = 0; i < value.countStrings(); ++i)
        all += std::u16string(i ? u"," : u"") + value.getString(i);
    return all;
}

OPtr<URecentStringListValue> recentList(std::initializer_list<const char16*> newestFirst)
{
    OPtr<URecentStringListValue> value = adoptRef(new URecentStringListValue);
    for (const char16* text : newestFirst)
        value->insertAt(value->countStrings(), text);
    return value;
}

const char16* const kABC[] = { u"A", u"B", u"C", nullptr };

} // namespace

TEST(UStringValue, SetsTextAndTellsTheTarget)
{
    OPtr<UStringValue> value = adoptRef(new UStringValue(u"name"));
    RecordingDependent dependent;
    value->addDependent(&dependent);
    RecordingTarget target;
    value->setTarget(&target, 0, false);
    value->setText(u"name");
    deliverDeferredChanges();
    EXPECT_TRUE(dependent.messages.empty());
    EXPECT_EQ(target.calls.size(), 1u);
    value->setText(u"other");
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });
    EXPECT_EQ(textOf(*value), u"other");

    OPtr<UIntValue> integer = adoptRef(new UIntValue(0, 10));
    value->assign(integer);
    EXPECT_EQ(target.calls.size(), 2u);
    OPtr<UStringValue> source = adoptRef(new UStringValue(u"copied"));
    value->assign(source);
    EXPECT_EQ(textOf(*value), u"copied");
    EXPECT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(UStringValue::cast(integer), nullptr);
    EXPECT_EQ(UStringValue::cast(source), source.get());
    value->setTarget(nullptr, 0, false);

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        EXPECT_TRUE(value->writeToStream(context));
    }
    stream->rewind();
    OPtr<UStringValue> read = adoptRef(new UStringValue(u"before"));
    {
        RecordStreamContext context(stream, 0);
        EXPECT_TRUE(read->readFromStream(context));
        EXPECT_FALSE(read->readFromStream(context));
    }
    EXPECT_EQ(textOf(*read), u"copied");

    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    value->storeAttributes(*attributes);
    OPtr<UStringValue> restored = adoptRef(new UStringValue);
    EXPECT_TRUE(restored->restoreAttributes(*attributes));
    EXPECT_EQ(textOf(*restored), u"copied");
    OPtr<FAttributes> empty = adoptRef(new FAttributes);
    EXPECT_FALSE(restored->restoreAttributes(*empty));
}

TEST(UStringListValue, ListOperationsKeepTheRange)
{
    OPtr<UStringListValue> value = adoptRef(new UStringListValue(kABC));
    EXPECT_EQ(value->getMin(), 0);
    EXPECT_EQ(value->getMax(), 2);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(textOf(*value), u"A");

    value->setValue(1);
    value->prepend(u"Z");
    EXPECT_EQ(listOf(*value), u"Z,A,B,C");
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_EQ(textOf(*value), u"B");

    value->setValue(3);
    EXPECT_TRUE(value->removeAt(3));
    EXPECT_EQ(value->getMax(), 2);
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_FALSE(value->removeAt(3));
    EXPECT_FALSE(value->removeString(-1));

    EXPECT_FALSE(value->insertAt(4, u"X"));
    EXPECT_TRUE(value->insertAt(3, u"Y"));
    EXPECT_EQ(listOf(*value), u"Z,A,B,Y");
    EXPECT_TRUE(value->setString(3, u"W"));
    EXPECT_FALSE(value->setString(4, u"W"));
    EXPECT_EQ(value->getString(4), nullptr);
    EXPECT_TRUE(value->hasString(u"W"));
    EXPECT_FALSE(value->hasString(u"w"));
    EXPECT_EQ(value->indexOfString(u"B"), 2);

    value->removeAll();
    EXPECT_EQ(value->getMin(), -1);
    EXPECT_EQ(value->getMax(), -1);
    EXPECT_EQ(value->getValue(), -1);
    EXPECT_EQ(textOf(*value), u"");

    value->prepend(u"first");
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(textOf(*value), u"first");
}

TEST(UStringListValue, SortedInsertKeepsEqualTextsInOrder)
{
    OPtr<UStringListValue> value = adoptRef(new UStringListValue);
    for (const char16* text : { u"b", u"a", u"c", u"b" })
        value->addSorted(text);
    EXPECT_EQ(listOf(*value), u"a,b,b,c");
    EXPECT_EQ(value->getMax(), 3);
}

TEST(UStringListValue, SelectionByText)
{
    OPtr<UStringListValue> value = adoptRef(new UStringListValue(kABC));
    RecordingTarget target;
    value->setTarget(&target, 0, false);
    RecordingDependent dependent;
    value->addDependent(&dependent);
    value->setText(u"C");
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_EQ(target.calls.size(), 1u);
    deliverDeferredChanges();
    value->setText(u"D");
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_EQ(target.calls.size(), 1u);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages.size(), 1u);
    value->setTarget(nullptr, 0, false);

    OPtr<UStringListValue> empty = adoptRef(new UStringListValue);
    empty->setText(u"");
    EXPECT_EQ(empty->getValue(), -1);

    OPtr<CmArray> owned = adoptRef(new CmArray);
    owned->setOwnership(CmContainer::kOwned);
    value->copyStringsTo(*owned);
    EXPECT_EQ(owned->count(), 3);
}

TEST(UStringListValue, StoredForms)
{
    OPtr<UStringListValue> value = adoptRef(new UStringListValue(kABC));
    value->setValue(2);
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    value->storeAttributes(*attributes);
    attributes->setInt64("Max", 1);
    OPtr<UStringListValue> restored = adoptRef(new UStringListValue);
    restored->restoreAttributes(*attributes);
    EXPECT_EQ(listOf(*restored), u"A,B,C");
    EXPECT_EQ(restored->getMin(), 0);
    EXPECT_EQ(restored->getMax(), 1);

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        EXPECT_TRUE(value->writeToStream(context));
    }
    stream->rewind();
    OPtr<UStringListValue> read = adoptRef(new UStringListValue(kABC));
    {
        RecordStreamContext context(stream, 0);
        EXPECT_TRUE(read->readFromStream(context));
    }
    EXPECT_EQ(listOf(*read), u"A,B,C,A,B,C");
    EXPECT_EQ(read->getMax(), 5);

    OPtr<UStringListValue> copy = adoptRef(static_cast<UStringListValue*>(value->clone()));
    value->removeAll();
    EXPECT_EQ(listOf(*copy), u"A,B,C");
    EXPECT_EQ(copy->getValue(), 2);
}

TEST(UStringListValue, CorruptStreamsFailCleanly)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeInt32(-1);
    stream->writeInt32(0x7fffffff);
    stream->rewind();
    OPtr<UStringListValue> value = adoptRef(new UStringListValue);
    RecordStreamContext context(stream, 0);
    EXPECT_FALSE(value->readFromStream(context));
    EXPECT_FALSE(value->readFromStream(context));
    EXPECT_EQ(value->countStrings(), 0);
}

TEST(URecentStringListValue, NewestFirst)
{
    struct Case {
        std::initializer_list<const char16*> before;
        const char16* added;
        const char16* after;
    };
    const Case cases[] = {
        { { u"e", u"d", u"c", u"b", u"a" }, u"f", u"f,e,d,c,b" },
        { { u"e", u"d", u"c", u"b", u"a" }, u"c", u"c,e,d,b,a" },
        { { u"c", u"b", u"a" }, u"d", u"d,c,b,a" },
        { {}, u"x", u"x" },
    };
    for (const Case& c : cases) {
        OPtr<URecentStringListValue> value = recentList(c.before);
        EXPECT_TRUE(value->addString(c.added));
        EXPECT_EQ(listOf(*value), c.after);
    }

    OPtr<URecentStringListValue> trimmed = recentList({ u"e", u"d", u"c", u"b", u"a" });
    EXPECT_EQ(trimmed->setMaxRecent(10), 5);
    EXPECT_EQ(trimmed->setMaxRecent(2), 2);
    EXPECT_EQ(listOf(*trimmed), u"e,d");
}

TEST(URecentStringListValue, StoredFormKeepsOrderAndMaximum)
{
    OPtr<URecentStringListValue> value
        = recentList({ u"g", u"f", u"e", u"d", u"c", u"b", u"a" });
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    value->storeAttributes(*attributes);
    EXPECT_EQ(attributes->getInt64Value("Max Recent"), 5);
    value->setMaxRecent(3);
    value->storeAttributes(*attributes);
    EXPECT_EQ(attributes->getInt64Value("Max Recent"), 3);
    EXPECT_EQ(attributes->getListCount("Strings"), 3);

    OPtr<URecentStringListValue> seven = recentList({ u"g", u"f", u"e", u"d", u"c", u"b", u"a" });
    seven->storeAttributes(*attributes);
    OPtr<URecentStringListValue> restored = adoptRef(new URecentStringListValue);
    restored->setMaxRecent(9);
    restored->restoreAttributes(*attributes);
    EXPECT_EQ(listOf(*restored), u"g,f,e,d,c,b,a");
    EXPECT_EQ(restored->maxRecent(), 5);
    EXPECT_EQ(restored->setMaxRecent(5), 5);

    OPtr<URecentStringListValue> copy = adoptRef(static_cast<URecentStringListValue*>(restored->clone()));
    EXPECT_EQ(copy->maxRecent(), 5);
    EXPECT_EQ(listOf(*copy), u"g,f,e,d,c");
}

TEST(URecentStringListValue, MadeByNameHoldsFive)
{
    OPtr<CmObject> object
        = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("URecentStringListValue")));
    ASSERT_TRUE(object);
    auto* value = static_cast<URecentStringListValue*>(object.get());
    EXPECT_TRUE(value->isTypeOf("UIntDefValue", true));
    for (const char16* text : { u"1", u"2", u"3", u"4", u"5" })
        value->addString(text);
    EXPECT_EQ(listOf(*value), u"5,4,3,2,1");
    value->addString(u"6");
    EXPECT_EQ(listOf(*value), u"6,5,4,3,2");
}
