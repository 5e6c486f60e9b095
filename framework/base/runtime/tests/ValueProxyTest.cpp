#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UAliasValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "base/runtime/valueobjects/UValueSelector.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

UValue* noValue()
{
    return nullptr;
}

// Sends the message to the value's dependents now, as the value itself does on its way out.
void tellNow(UValue& value, int32 message)
{
    UpdateHandler::instance()->triggerUpdates(static_cast<FObject*>(&value), message);
}

} // namespace

TEST(UValueProxy, EmptyProxyReadsAsAnOffSwitchAndIgnoresWrites)
{
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    EXPECT_EQ(proxy->getTag(), -1);
    EXPECT_TRUE(proxy->flags() & UValue::kUnlisted);
    proxy->setValue(5);
    proxy->applyValue(1);
    proxy->setMax(9);
    EXPECT_EQ(proxy->getValue(), 0);
    EXPECT_EQ(proxy->getMin(), 0);
    EXPECT_EQ(proxy->getMax(), 1);
    EXPECT_EQ(proxy->constrain(7), 0);
    EXPECT_EQ(proxy->getKind(), 0);
    EXPECT_EQ(proxy->getType(), IValue::kOnOff);
    EXPECT_TRUE(proxy->isMark15());
    EXPECT_FALSE(proxy->isMark24());
    EXPECT_FALSE(proxy->isEditing());
    EXPECT_FALSE(proxy->isEnabled());
    int32 fallback = 0;
    EXPECT_FALSE(proxy->getDefault(fallback));
    EXPECT_FALSE(proxy->resetToDefault());
    EXPECT_EQ(proxy->getValueObject(), nullptr);
    EXPECT_EQ(proxy->resolveValue(), nullptr);
}

TEST(UValueProxy, ReadsAndWritesGoToTheTargetValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    RecordingTarget report;
    value->setTarget(&report, 7, false);
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    proxy->setValueObject(value.get());
    EXPECT_EQ(proxy->getTarget(), &report);
    EXPECT_EQ(proxy->getTag(), 7);

    proxy->applyValue(40);
    EXPECT_EQ(value->getValue(), 40);
    ASSERT_EQ(report.calls.size(), 1u);
    EXPECT_EQ(report.calls[0].sender, value.get()) << "the target value reports its own edit";
    proxy->setMax(50);
    proxy->increment();
    EXPECT_EQ(value->getMax(), 50);
    EXPECT_EQ(proxy->getValue(), 41);
    EXPECT_EQ(proxy->getType(), IValue::kInteger);
    String text;
    proxy->toText(text);
    text.toWideString();
    EXPECT_EQ(std::u16string(text.wideText()), u"41");
    proxy->setTag(9);
    EXPECT_EQ(value->getTag(), 9);
    proxy->setImmediate(true);
    EXPECT_TRUE(value->flags() & UValue::kImmediate);
    EXPECT_TRUE(proxy->flags() & UValue::kImmediate);
    value->setTarget(nullptr, 0, false);
}

TEST(UValueProxy, ReportsToItsOwnTargetWhenTheValueHasNone)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    proxy->setValueObject(value.get());
    RecordingTarget report;
    proxy->setTarget(&report, 3, false);
    proxy->applyValue(4);
    ASSERT_EQ(report.calls.size(), 1u);
    EXPECT_EQ(report.calls[0].sender, proxy.get());

    // The report that closes a cancelled edit carries the value's mark on the proxy too.
    value->setFlags(UValue::kEditCancelled, true);
    proxy->notifyTarget();
    ASSERT_EQ(report.calls.size(), 2u);
    EXPECT_TRUE(report.calls[1].cancelled);
    EXPECT_FALSE(proxy->flags() & UValue::kEditCancelled);
}

TEST(UValueProxy, ChangesOfTheTargetReachTheProxysDependents)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    RecordingDependent dependent;
    proxy->addDependent(&dependent);
    proxy->setValueObject(value.get());
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });

    value->setValue(3);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kChanged), 2);

    // The report target of the value changed: setting it again takes it and tells.
    RecordingTarget report;
    value->setTarget(&report, 5, false);
    proxy->setValueObject(value.get());
    EXPECT_EQ(proxy->getTarget(), &report);
    EXPECT_EQ(proxy->getTag(), 5);
    EXPECT_EQ(dependent.count(UValue::kChanged), 3);
    proxy->setValueObject(value.get());
    EXPECT_EQ(dependent.count(UValue::kChanged), 3) << "nothing changed, nobody told";

    // A target value's change of its report target is taken along with the next message.
    value->setTarget(nullptr, 8, false);
    value->setValue(4);
    deliverDeferredChanges();
    EXPECT_EQ(proxy->getTarget(), nullptr);
    EXPECT_EQ(proxy->getTag(), 8);
}

TEST(UValueProxy, ADestroyedTargetEmptiesTheProxyAndTellsItsDependents)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->setValue(6);
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    proxy->setValueObject(value.get());
    RecordingDependent dependent;
    proxy->addDependent(&dependent);

    tellNow(*value, UValue::kDestroyed);
    EXPECT_EQ(proxy->getValueObject(), nullptr);
    EXPECT_EQ(proxy->getValue(), 0);
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });
    value->setValue(2);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged }) << "no longer a dependent";
}

TEST(UValueProxy, ChainsResolveToTheInnermostValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    OPtr<UValueProxy> inner = adoptRef(new UValueProxy);
    OPtr<UValueProxy> outer = adoptRef(new UValueProxy);
    inner->setValueObject(value.get());
    outer->setValueObject(inner.get());
    EXPECT_EQ(outer->resolveValue(), value.get());
    EXPECT_EQ(outer->getResolvedValue(), static_cast<IValue*>(value.get()));
    EXPECT_EQ(outer->getValueObject(), inner.get());
    outer->applyValue(8);
    EXPECT_EQ(value->getValue(), 8);
    EXPECT_EQ(outer->getValue(), 8);

    RecordingDependent dependent;
    outer->addDependent(&dependent);
    value->setValue(2);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);

    // A proxy never comes to stand for itself.
    inner->setValueObject(outer.get());
    outer->setValueObject(outer.get());
    EXPECT_EQ(inner->getValueObject(), value.get());
    EXPECT_EQ(outer->getValueObject(), inner.get());
    inner->setValueObject(noValue());
    EXPECT_EQ(outer->resolveValue(), nullptr);
}

TEST(UValueProxy, TheProxyInterfaceTakesOnlyValues)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    IValueProxy* face = queryInterfaceOf<IValueProxy>(static_cast<FObject*>(proxy.get()));
    ASSERT_TRUE(face);
    face->setValueObject(static_cast<IValue*>(value.get()));
    EXPECT_EQ(face->getValueObject(), static_cast<IValue*>(value.get()));
    EXPECT_EQ(face->getResolvedValue(), static_cast<IValue*>(value.get()));
    OPtr<CmObject> other = adoptRef(new CmObject);
    face->setValueObject(static_cast<FObject*>(other.get()));
    EXPECT_EQ(face->getValueObject(), nullptr);
    face->release();
}

TEST(UValueProxy, SettingTheTargetOnBoth)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    RecordingTarget report;
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    OPtr<UAliasValue> alias = adoptRef(new UAliasValue);
    proxy->setValueObject(value.get());
    alias->setValueObject(value.get());
    RecordingDependent dependent;
    proxy->addDependent(&dependent);

    proxy->setTargetBoth(&report, 4);
    EXPECT_EQ(proxy->getTarget(), &report);
    EXPECT_EQ(value->getTarget(), &report);
    EXPECT_EQ(value->getTag(), 4);
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);

    alias->setTargetBoth(nullptr, 6);
    EXPECT_EQ(value->getTag(), 6);
    EXPECT_EQ(alias->getTarget(), nullptr);
    EXPECT_EQ(alias->getTag(), -1);
}

TEST(UAliasValue, KeepsItsOwnReportTargetAndTag)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    RecordingTarget valueReport;
    value->setTarget(&valueReport, 2, false);
    OPtr<UAliasValue> alias = adoptRef(new UAliasValue);
    RecordingDependent dependent;
    alias->addDependent(&dependent);
    alias->setValueObject(value.get());
    EXPECT_TRUE(dependent.messages.empty()) << "the alias's own change is queued";
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);
    alias->setValueObject(value.get());
    deliverDeferredChanges();
    EXPECT_EQ(dependent.count(UValue::kChanged), 1);

    EXPECT_EQ(alias->getTarget(), nullptr);
    alias->setTag(11);
    EXPECT_EQ(alias->getTag(), 11);
    EXPECT_EQ(value->getTag(), 2);
    value->setValue(5);
    deliverDeferredChanges();
    EXPECT_EQ(alias->getTag(), 11);
    EXPECT_EQ(alias->getValue(), 5);
    EXPECT_EQ(dependent.count(UValue::kChanged), 2);

    OPtr<UAliasValue> copy = adoptRef(static_cast<UAliasValue*>(alias->clone()));
    EXPECT_EQ(copy->getValueObject(), value.get());
    EXPECT_EQ(copy->getTag(), 11);
    value->setTarget(nullptr, 0, false);
}

TEST(UValueSelector, TheIndexPicksTheChoice)
{
    OPtr<UIntValue> first = adoptRef(new UIntValue(0, 10));
    OPtr<UIntValue> second = adoptRef(new UIntValue(0, 10));
    first->setValue(1);
    second->setValue(2);
    OPtr<UValueSelector> selector = adoptRef(new UValueSelector);
    EXPECT_EQ(selector->getIndexValue()->getMax(), 1);
    selector->addChoice(first.get());
    EXPECT_EQ(selector->getIndexValue()->getMax(), 0);
    selector->addChoice(second.get());
    EXPECT_EQ(selector->getIndexValue()->getMax(), 1);

    selector->getIndexValue()->setValue(1);
    deliverDeferredChanges();
    EXPECT_EQ(selector->getValueObject(), second.get());
    EXPECT_EQ(selector->getValue(), 2);
    selector->getIndexValue()->setValue(0);
    deliverDeferredChanges();
    EXPECT_EQ(selector->getValue(), 1);

    // An index beyond the last choice stands for none.
    selector->getIndexValue()->setMax(5);
    selector->getIndexValue()->setValue(4);
    deliverDeferredChanges();
    EXPECT_EQ(selector->getValueObject(), nullptr);
    EXPECT_EQ(selector->getValue(), 0);

    // A copy shares the index value and holds the same choices.
    OPtr<UValueSelector> copy = adoptRef(static_cast<UValueSelector*>(selector->clone()));
    EXPECT_EQ(copy->getIndexValue(), selector->getIndexValue());
    selector->getIndexValue()->setValue(1);
    deliverDeferredChanges();
    EXPECT_EQ(copy->getValueObject(), second.get());
    EXPECT_EQ(selector->getValueObject(), second.get());
}

TEST(UValueProxy, AProxyLeavingTellsItsDependents)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    RecordingDependent dependent;
    {
        OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
        proxy->setValueObject(value.get());
        proxy->addDependent(&dependent);
    }
    EXPECT_EQ(dependent.messages, (std::vector<int32> { UValue::kChanged, UValue::kDestroyed }));
    value->setValue(3);
    deliverDeferredChanges();
    EXPECT_EQ(dependent.messages.size(), 2u);
}

TEST(UValueProxy, ProxiesAreMadeByNameAndById)
{
    for (const char8* name : { "UValueProxy", "UAliasValue" }) {
        OPtr<CmObject> object = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(name)));
        ASSERT_TRUE(object) << name;
        EXPECT_STREQ(object->getClassName(), name);
        EXPECT_TRUE(object->isTypeOf("UValueProxy", true));
    }
    struct IdCase {
        FUID id;
        const char8* className;
    };
    for (const IdCase& c : { IdCase { FUID(0xE0D57FEA, 0x26C34C06, 0xAAD697C8, 0xD61F8B57), "UValueProxy" },
             IdCase { FUID(0x927906DE, 0x33A4469A, 0x8026B022, 0xA5D977B0), "UAliasValue" } }) {
        FUnknown* made = ClassFactory::instance()->createObject(c.id);
        ASSERT_TRUE(made) << c.className;
        IValue* face = queryInterfaceOf<IValue>(made);
        ASSERT_TRUE(face);
        EXPECT_EQ(face, static_cast<IValue*>(static_cast<void*>(made)));
        EXPECT_STREQ(CmObject::fromInterface(face)->getClassName(), c.className);
        face->release();
        made->release();
    }
}
