#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/IString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/RecordStreamContext.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"
#include "base/runtime/valueobjects/IValueObserver.h"
#include "base/runtime/valueobjects/IValueTransformHost.h"
#include "base/runtime/valueobjects/IStringListValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UPlugTarget.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"
#include "base/runtime/values/CmVariant.h"
#include "base/runtime/valueobjects/UFloatValue.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The host's object behind a plug target; answers the edit handler when asked to.
class RecordingHost : public FObject, public IPlugTargetHost, public IValueEditHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    explicit RecordingHost(bool editHandler)
        : m_editHandler(editHandler)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPlugTargetHost>(iid, this, obj))
            return kResultOk;
        if (m_editHandler && answerInterface<IValueEditHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    void hostOperation() override { }
    void valueChanged(IValue* value, int32 tag) override { events.push_back("changed " + std::to_string(value->getValue()) + " tag " + std::to_string(tag)); }
    void beginEdit(IValue*) override { events.push_back("begin"); }
    void endEdit(IValue*) override { events.push_back("end"); }

    std::vector<std::string> events;

private:
    bool m_editHandler;
};

class PrefixFormatter : public FObject, public IValueFormatter {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IValueFormatter>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult toText(IValue* value, IString* text) override
    {
        std::u16string shown = u"#" + std::u16string(1, static_cast<char16>(u'0' + value->getValue()));
        text->setText16(shown.c_str());
        return kResultOk;
    }
    tresult fromText(IValue* value, const char16* text) override
    {
        if (text[0] != u'#')
            return kResultFalse;
        value->applyValue(text[1] - u'0');
        return kResultOk;
    }
};

class RecordingObserver : public FObject, public IValueObserver {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IValueObserver>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void valueChanged(IValue*) override { ++calls; }
    int32 calls = 0;
};

} // namespace

TEST(UValue, OnOffValueHoldsOneBit)
{
    OPtr<UValue> value = adoptRef(new UValue);
    EXPECT_EQ(value->flags(), 0x201u);
    value->setValue(5);
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(textOf(*value), u"On");
    value->setValue(0);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(value->getMin(), 0);
    EXPECT_EQ(value->getMax(), 1);
    value->setMin(-4);
    value->setMax(9);
    EXPECT_EQ(value->getMax(), 1);
    EXPECT_EQ(textOf(*value), u"Off");

    RecordingTarget target;
    value->setTarget(&target, 3, false);
    value->decrement();
    EXPECT_TRUE(target.calls.empty());
    value->setText(u"On");
    EXPECT_EQ(value->getValue(), 1);
    value->increment();
    EXPECT_EQ(target.calls.size(), 1u);
    value->setText(u"on");
    EXPECT_EQ(value->getValue(), 0);
    value->setNormalized(0.9f);
    EXPECT_EQ(value->getValue(), 0);
    value->setTarget(nullptr, 0, false);
}

TEST(UValue, ConstrainClampsOrWraps)
{
    struct Case {
        bool wrap;
        int32 in;
        int32 out;
    };
    const Case cases[] = { { true, 11, 0 }, { true, -1, 10 }, { true, 15, 4 }, { true, 5, 5 },
        { true, 32, 10 }, { true, -2147483647 - 1, 9 }, { false, 11, 10 }, { false, -1, 0 } };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
        value->setWrap(c.wrap);
        int32 result = value->constrain(c.in);
        EXPECT_EQ(result, c.out) << c.in << (c.wrap ? " wrapping" : "");
        EXPECT_TRUE(result >= 0 && result <= 10);
    }
    OPtr<UIntValue> inverted = adoptRef(new UIntValue(10, 20));
    inverted->setMax(5);
    EXPECT_EQ(inverted->getMin(), 10);
    for (int32 v : { -100, 0, 7, 10, 15, 100 })
        EXPECT_EQ(inverted->constrain(v), 5);
}

TEST(UValue, DependentsHearDeferredChangesOncePerPass)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    RecordingDependent first;
    RecordingDependent second;
    value->addDependent(&first);
    value->addDependent(&second);
    value->setValue(3);
    value->setValue(4);
    EXPECT_TRUE(first.messages.empty());
    deliverDeferredChanges();
    EXPECT_EQ(first.messages, std::vector<int32> { UValue::kChanged });
    EXPECT_EQ(second.messages, std::vector<int32> { UValue::kChanged });

    value->setImmediate(true);
    value->setValue(5);
    EXPECT_EQ(first.count(UValue::kChanged), 2);
    value->setImmediate(false);

    value->setNotify(false);
    value->setValue(6);
    value->setNotify(true);
    value->setFlags(UValue::kMuted, true);
    value->setValue(7);
    deliverDeferredChanges();
    EXPECT_EQ(first.count(UValue::kChanged), 2);
    // Adding a dependent clears muted, not notifyOff.
    value->setNotify(false);
    RecordingDependent third;
    value->addDependent(&third);
    EXPECT_FALSE(value->flags() & UValue::kMuted);
    value->setValue(8);
    deliverDeferredChanges();
    EXPECT_TRUE(third.messages.empty());
    value->setNotify(true);
    value->setValue(9);
    deliverDeferredChanges();
    EXPECT_EQ(third.messages, std::vector<int32> { UValue::kChanged });
}

TEST(UValue, DestructionTellsDependentsAtOnceAndDropsTheQueue)
{
    RecordingDependent dependent;
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
        value->addDependent(&dependent);
        value->setValue(2);
    }
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kDestroyed });
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kDestroyed });
}

// A host in the same process may have installed its own handler first: a value registers
// its dependents with that current handler, and defers its changes and announces its end
// through it too, so that they are heard.
TEST(UValue, ChangesGoThroughTheHandlerThatHoldsTheDependents)
{
    UpdateHandler* own = UpdateHandler::instance();
    removeUpdateHandler(own);
    {
        const OPtr<UpdateHandler> host = adoptRef(new UpdateHandler);
        ASSERT_EQ(getUpdateHandler(), static_cast<IUpdateHandler*>(host.get()));
        StayingDependent dependent;
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
        value->addDependent(&dependent);
        value->setValue(4);
        own->triggerDeferedUpdates(nullptr);
        EXPECT_TRUE(dependent.messages.empty()) << "the module's own handler holds no change of the value";
        host->triggerDeferedUpdates(nullptr);
        EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });
        value = nullptr;
        EXPECT_EQ(dependent.messages, (std::vector<int32> { UValue::kChanged, UValue::kDestroyed }));
    }
    EXPECT_TRUE(installUpdateHandler(own));
}

TEST(UValue, DestructionForgetsTheDependentsSoThatALaterValueAtItsAddressHasNone)
{
    StayingDependent dependent;
    alignas(UIntValue) unsigned char storage[sizeof(UIntValue)];
    auto* first = new (storage) UIntValue(0, 10);
    first->setImmediate(true);
    first->addDependent(&dependent);
    first->~UIntValue();
    ASSERT_EQ(dependent.messages, std::vector<int32> { UValue::kDestroyed });

    auto* second = new (storage) UIntValue(0, 10);
    second->setImmediate(true);
    second->setValue(3);
    second->~UIntValue();
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kDestroyed })
        << "the value made at the same address told its predecessor's dependent";
}

TEST(UValue, EditsBracketTheTargetNotification)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    RecordingDependent dependent;
    value->addDependent(&dependent);
    RecordingTarget target;
    value->setTarget(&target, 0, false);

    value->beginEdit();
    value->beginEdit();
    EXPECT_TRUE(value->isEditing());
    EXPECT_TRUE(target.calls.empty());
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kEditingChanged), 1);
    value->endEdit(true);
    EXPECT_TRUE(target.calls.empty());

    value->setEditNotify(true);
    value->edit(true);
    ASSERT_EQ(target.calls.size(), 1u);
    value->endEdit(false);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_TRUE(target.calls[1].cancelled);
    EXPECT_FALSE(value->flags() & UValue::kEditCancelled);
    value->setTarget(nullptr, 0, false);
}

TEST(UValue, PlugTargetForwardsToTheHost)
{
    RecordingHost host(true);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->setEditNotify(true);
    IValue* face = value.get();
    face->setPlugTarget(&host, 7);
    EXPECT_TRUE(value->flags() & UValue::kPlugEdit);
    EXPECT_TRUE(value->flags() & UValue::kOwnsTarget);
    face->edit(true);
    face->applyValue(4);
    face->edit(false);
    EXPECT_EQ(host.events, (std::vector<std::string> { "begin", "changed 4 tag 7", "end" }));

    auto* plugTarget = static_cast<UPlugTarget*>(face->getTarget());
    OPtr<FMessage> probe = adoptRef(new FMessage("IsPlugTarget"));
    EXPECT_EQ(static_cast<IMessageReceiver*>(plugTarget)->notify(probe), 1);
    OPtr<FMessage> other = adoptRef(new FMessage("Idle"));
    EXPECT_EQ(plugTarget->handleMessage(*other), 0);
    OPtr<FMessage> begin = adoptRef(new FMessage("BeginEdit"));
    begin->setObject("Value", value.get(), false);
    EXPECT_EQ(plugTarget->handleMessage(*begin), 1);
    EXPECT_EQ(host.events.back(), "begin") << "the message brackets an edit as the value's own edit does";

    RecordingHost plainHost(false);
    OPtr<UIntValue> plain = adoptRef(new UIntValue(0, 10));
    plain->setPlugTarget(&plainHost, 1);
    EXPECT_FALSE(plain->flags() & UValue::kPlugEdit);
    plain->setTextNotify(u"6", false);
    EXPECT_EQ(plain->getValue(), 6);
    EXPECT_TRUE(plainHost.events.empty());
    plain->setValueNotify(2, true);
    EXPECT_EQ(plainHost.events, std::vector<std::string> { "changed 2 tag 1" });
}

TEST(UValue, EditGuardBracketsItsScopeHoweverItEnds)
{
    RecordingHost host(true);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->setEditNotify(true);
    IValue& face = *value;
    face.setPlugTarget(&host, 3);
    {
        UValueEditGuard edit(face);
        EXPECT_TRUE(face.isEditing());
        face.applyValue(4);
    }
    EXPECT_FALSE(face.isEditing());
    EXPECT_THROW(
        {
            UValueEditGuard edit(face);
            face.applyValue(5);
            throw std::runtime_error("a write that fails");
        },
        std::runtime_error);
    EXPECT_FALSE(face.isEditing()) << "an exception commits the edit on its way out";
    {
        UValueEditGuard none(face, false);
        EXPECT_FALSE(face.isEditing());
        face.applyValue(6);
    }
    EXPECT_EQ(host.events,
        (std::vector<std::string> { "begin", "changed 4 tag 3", "end", "begin", "changed 5 tag 3", "end",
            "changed 6 tag 3" }));
}

TEST(UValue, ClonesShareAnOwnedTarget)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    auto* target = new RecordingTarget;
    value->setTarget(target, 2, true);
    value->setValue(4);
    OPtr<UIntValue> copy = adoptRef(static_cast<UIntValue*>(value->clone()));
    value = nullptr;
    EXPECT_EQ(copy->getTarget(), target);
    EXPECT_EQ(copy->getValue(), 4);
    EXPECT_EQ(copy->getTag(), 2);
    copy->applyValue(5);
    EXPECT_EQ(target->calls.size(), 1u);
}

TEST(UValue, TextsThroughTheInterface)
{
    std::u16string longText(200, u'x');
    OPtr<UStringValue> value = adoptRef(new UStringValue(longText.c_str()));
    char16 buffer[IValue::kTextSize];
    value->getText(buffer);
    EXPECT_EQ(std::u16string(buffer).size(), 127u);

    int32 length = 0;
    value->getTextBuffer(nullptr, &length);
    EXPECT_EQ(length, 201);
    std::u16string whole(201, u'\0');
    value->getTextBuffer(whole.data(), nullptr);
    EXPECT_EQ(whole.c_str(), longText);
    char16 small[5];
    length = 5;
    value->getTextBuffer(small, &length);
    EXPECT_EQ(std::u16string(small), u"xxxx");
    value->getTextBuffer(nullptr, nullptr);
}

TEST(UValue, FormatterTakesTextFirst)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 9));
    RecordingDependent dependent;
    value->addDependent(&dependent);
    OPtr<PrefixFormatter> formatter = adoptRef(new PrefixFormatter);
    value->setFormatter(formatter);
    value->setFormatter(formatter);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);
    value->setText(u"#7");
    EXPECT_EQ(value->getValue(), 7);
    EXPECT_EQ(textOf(*value), u"#7");
    value->setText(u"3");
    EXPECT_EQ(value->getValue(), 3);
    String shown;
    value->textForValue(5, shown);
    EXPECT_TRUE(shown == "#5");
    EXPECT_EQ(value->getValue(), 3);
    value->setFormatter(nullptr);
    EXPECT_EQ(textOf(*value), u"3");
}

TEST(UValue, TextForAnotherValueChangesNothing)
{
    OPtr<UFloatValue> value = adoptRef(new UFloatValue(0, 10));
    value->setFloat(2.25f);
    RecordingDependent dependent;
    value->addDependent(&dependent);
    String shown;
    value->textForNormalized(0.5f, shown);
    EXPECT_TRUE(shown == "5.0000");
    value->textForValue(7, shown);
    EXPECT_TRUE(shown == "7.0000");
    EXPECT_FLOAT_EQ(value->getFloat(), 2.25f);
    EXPECT_FALSE(value->flags() & UValue::kNotifyOff);
    deliverDeferredChanges();
    EXPECT_TRUE(dependent.messages.empty());
}

TEST(UValue, PublishedObserverHearsListedValues)
{
    RecordingObserver observer;
    publishValueObserver(&observer);
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->applyValue(3);
    value->setFlags(UValue::kUnlisted, true);
    value->applyValue(4);
    publishValueObserver(nullptr);
    value->setFlags(UValue::kUnlisted, false);
    value->applyValue(5);
    EXPECT_EQ(observer.calls, 1);
}

TEST(UValue, FlagsThroughTheInterface)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    IValue* face = value.get();
    face->setFlag(IValue::kFlagEditNotify, true);
    face->setFlag(IValue::kFlagWrap, true);
    face->setFlag(IValue::kFlagOption2, true);
    face->setFlag(IValue::kFlagOption4, true);
    EXPECT_TRUE(face->getFlag(IValue::kFlagEditNotify));
    EXPECT_TRUE(face->getFlag(IValue::kFlagWrap));
    EXPECT_TRUE(face->getFlag(IValue::kFlagOption2));
    EXPECT_FALSE(face->getFlag(IValue::kFlagOption4));
    EXPECT_FALSE(face->getFlag(3));
    value->setFlags(UValue::kOption8, true);
    EXPECT_TRUE(face->getFlag(IValue::kFlagOption8));

    RecordingDependent dependent;
    value->addDependent(&dependent);
    value->setMark25(true);
    value->setMark15(true);
    face->setEnabled(false);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kMark25Changed), 1);
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);
    EXPECT_FALSE(face->isEnabled());
}

TEST(UValue, ClassesAreMadeByNameAndById)
{
    struct Case {
        const char8* name;
        int32 type;
    };
    for (const Case& c : { Case { "UValue", IValue::kOnOff }, Case { "UIntValue", IValue::kInteger },
             Case { "UIntDefValue", IValue::kInteger }, Case { "UFloatValue", IValue::kFloat },
             Case { "UFloatDefValue", IValue::kFloat }, Case { "UStringValue", IValue::kText },
             Case { "UStringListValue", IValue::kInteger },
             Case { "URecentStringListValue", IValue::kInteger } }) {
        OPtr<CmObject> object = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(c.name)));
        ASSERT_TRUE(object) << c.name;
        EXPECT_STREQ(object->getClassName(), c.name);
        EXPECT_EQ(static_cast<UValue*>(object.get())->getType(), c.type);
    }

    struct IdCase {
        FUID id;
        int32 type;
        const char8* className;
    };
    const IdCase ids[] = {
        { FUID(0xD2D767F5, 0xA3B74B44, 0x8A8A83FD, 0x04C1B489), IValue::kOnOff, "UValue" },
        { FUID(0x037B1E33, 0xF3644539, 0x92F209B8, 0x2602C80B), IValue::kInteger, "UIntDefValue" },
        { FUID(0x6120B9B1, 0x7B6444D5, 0xA6FFFC83, 0xC0E7C1C7), IValue::kFloat, "UFloatDefValue" },
        { FUID(0x96512EB9, 0x2DE84960, 0xB2684A13, 0x1CF7C5F8), IValue::kText, "UStringValue" },
        { FUID(0x5730772A, 0x32DA4950, 0xBD57EC7C, 0x821EDC4E), IValue::kInteger, "UStringListValue" },
        { FUID(0x8464205A, 0x8C3F40AD, 0xB1273E73, 0xE5E485B7), IValue::kFloat, "UFloatTransformValue" },
    };
    for (const IdCase& c : ids) {
        FUnknown* made = ClassFactory::instance()->createObject(c.id);
        ASSERT_TRUE(made) << c.className;
        IValue* face = queryInterfaceOf<IValue>(made);
        ASSERT_TRUE(face);
        EXPECT_EQ(face, static_cast<IValue*>(static_cast<void*>(made)));
        EXPECT_EQ(face->getType(), c.type);
        EXPECT_STREQ(CmObject::fromInterface(face)->getClassName(), c.className);
        face->release();
        made->release();
    }
    OPtr<CmObject> flagged = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(ids[1].id)));
    EXPECT_TRUE(static_cast<UValue*>(flagged.get())->isMark15());
}

TEST(UValue, StreamAndAttributeForms)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(-5, 50));
    value->setValue(42);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext context(stream, 1);
        EXPECT_TRUE(value->writeToStream(context));
    }
    stream->rewind();
    OPtr<UIntValue> read = adoptRef(new UIntValue(0, 100));
    {
        RecordStreamContext context(stream, 0);
        EXPECT_TRUE(read->readFromStream(context));
        EXPECT_FALSE(read->readFromStream(context));
    }
    EXPECT_EQ(read->getValue(), 42);

    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    EXPECT_TRUE(value->storeAttributes(*attributes));
    EXPECT_EQ(attributes->getInt64Value("Min"), -5);
    OPtr<UIntValue> restored = adoptRef(new UIntValue(0, 1));
    restored->restoreAttributes(*attributes);
    EXPECT_EQ(restored->getMin(), -5);
    EXPECT_EQ(restored->getMax(), 50);
    EXPECT_EQ(restored->getValue(), 42);
}

TEST(UValue, VariantsApplyToValues)
{
    OPtr<UIntValue> integer = adoptRef(new UIntValue(-100, 100));
    OPtr<UFloatValue> real = adoptRef(new UFloatValue(-100, 100));
    CmVariant variant;
    variant.setInt(42);
    variant.applyToValue(integer);
    EXPECT_EQ(integer->getValue(), 42);
    variant.setFloat(2.75);
    variant.applyToValue(real);
    EXPECT_FLOAT_EQ(real->getFloat(), 2.75f);
    variant.applyToValue(integer);
    EXPECT_EQ(integer->getValue(), 2);
    variant.setInt(int64(1) << 40);
    variant.applyToValue(integer);
    EXPECT_EQ(integer->getValue(), 100);
    variant.setString8("10-", false);
    variant.applyToValue(integer);
    EXPECT_EQ(integer->getValue(), 90);
    variant.setString16(u"-7", false);
    variant.applyToValue(integer);
    EXPECT_EQ(integer->getValue(), -7);
    variant.applyToValue(nullptr);
}
