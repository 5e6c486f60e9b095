#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

template<class Kind>
OPtr<Kind> makeFactoryValue(HostValueFactory& factory)
{
    void* made = nullptr;
    if (factory.queryInterface(Kind::iid, &made) != kResultOk)
        return nullptr;
    return OPtr<Kind>(static_cast<Kind*>(made), Adopt);
}

template<class Kind>
OPtr<IValue> valueOf(const OPtr<Kind>& made)
{
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

// Records the committed changes a value tells its plug target.
class FactoryPlugHost final : public FObject, public IPlugTargetHost {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPlugTargetHost>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void hostOperation() override { }
    void valueChanged(IValue* value, int32 tag) override { changes.emplace_back(value->getValue(), tag); }

    std::vector<std::pair<int32, int32>> changes;
};

TEST(HostValueFactory, EveryRequestMakesANewValueOfTheKindThatAnswersIValue)
{
    HostValueFactory factory;
    const OPtr<IHostIntValue> first = makeFactoryValue<IHostIntValue>(factory);
    const OPtr<IHostIntValue> second = makeFactoryValue<IHostIntValue>(factory);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(valueOf(first)->getType(), IValue::kInteger);
    EXPECT_EQ(valueOf(makeFactoryValue<IHostBoolValue>(factory))->getType(), IValue::kOnOff);
    EXPECT_EQ(valueOf(makeFactoryValue<IHostStringValue>(factory))->getType(), IValue::kText);
    EXPECT_NE(valueOf(makeFactoryValue<IHostListValue>(factory)), nullptr);

    void* none = nullptr;
    EXPECT_NE(factory.queryInterface(IHostListItems::iid, &none), kResultOk);
    EXPECT_EQ(none, nullptr);
}

// Each request makes a container of its own; in it a name gives the same value every time.
TEST(HostValueFactory, TheWheelContainerKeepsOneValuePerName)
{
    HostValueFactory factory;
    const OPtr<IHostWheelValues> wheel = makeFactoryValue<IHostWheelValues>(factory);
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(makeFactoryValue<IHostWheelValues>(factory).get(), wheel.get());
    EXPECT_EQ(wheel->setResolution(1024), kResultOk);
    EXPECT_EQ(wheel->setResolution(0), kInvalidArgument);
    EXPECT_EQ(wheel->setPositionMode("posMode"), kResultOk);
    EXPECT_EQ(wheel->setPositionMode(""), kInvalidArgument);
    IValue* first = nullptr;
    IValue* again = nullptr;
    IValue* other = nullptr;
    ASSERT_EQ(wheel->getValue("wheel", &first), kResultOk);
    ASSERT_EQ(wheel->getValue("wheel", &again), kResultOk);
    ASSERT_EQ(wheel->getValue("zoomBasedTimeChange", &other), kResultOk);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->getType(), IValue::kInteger);
    first->setValueNotify(-5, false);
    EXPECT_EQ(first->getValue(), -5) << "the wheel's steps are signed";
    first->setMax(8);
    first->setValueNotify(3, false);
    EXPECT_EQ(again->getValue(), 3);
    IValue* direct = nullptr;
    ASSERT_EQ(wheel->getValue(IHostWheelValues::kDirectTimeValue, &direct), kResultOk);
    EXPECT_EQ(direct->getType(), IValue::kText) << "the typed target is a text";
    direct->setTextNotify(u"-1.25", true);
    char16 text[IValue::kTextSize] = {};
    direct->getText(text);
    EXPECT_EQ(std::u16string(text), u"-1.25");
    for (IValue* value : { first, again, other, direct })
        value->release();
    IValue* none = nullptr;
    EXPECT_EQ(wheel->getValue(nullptr, &none), kInvalidArgument);
    EXPECT_EQ(wheel->getValue("wheel", nullptr), kInvalidArgument);
}

TEST(HostValueFactory, TheHostOperationsSetRangeValueAndTextWithoutTellingTheTarget)
{
    HostValueFactory factory;
    const OPtr<IHostIntValue> made = makeFactoryValue<IHostIntValue>(factory);
    FactoryPlugHost plugHost;
    EXPECT_EQ(made->setTarget(static_cast<IPlugTargetHost*>(&plugHost), 7), kResultOk);
    EXPECT_EQ(made->tag(), 7);
    made->setMax(13);
    made->setValue(10, 0);
    made->setValue(40, 0);
    const OPtr<IValue> value = valueOf(made);
    EXPECT_EQ(value->getMax(), 13);
    EXPECT_EQ(value->getValue(), 13);
    EXPECT_TRUE(plugHost.changes.empty());
    value->applyValue(4);
    ASSERT_EQ(plugHost.changes.size(), 1U);
    EXPECT_EQ(plugHost.changes[0], std::make_pair(4, 7));
    // The integer kind keeps a default (through IValue's third id), which a reset applies.
    void* third = nullptr;
    ASSERT_EQ(made->queryInterface(IValue::iid3, &third), kResultOk);
    OPtr<IValue> integer = adoptRef(static_cast<IValue*>(third));
    integer->setFloatDefault(9.4f);
    EXPECT_TRUE(integer->resetToDefault());
    EXPECT_EQ(value->getValue(), 9);
    plugHost.changes.clear();

    const OPtr<IHostStringValue> text = makeFactoryValue<IHostStringValue>(factory);
    text->setText(u"SLOT 1", 0);
    char16 shown[IValue::kTextSize] {};
    valueOf(text)->getText(shown);
    EXPECT_EQ(std::u16string(shown), u"SLOT 1");
    // An object that is no plug target's host is refused and takes the target away.
    EXPECT_EQ(made->setTarget(static_cast<IDependent*>(&factory), 3), kResultFalse);
    value->applyValue(5);
    EXPECT_TRUE(plugHost.changes.empty());
}

// Records the changes it hears of as a dependent.
class FactoryValueWatcher final : public FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    void update(FUnknown*, int32 message) override { messages.push_back(message); }

    std::vector<int32> messages;
};

TEST(HostValueFactory, ADependentAddedThroughTheInstalledHandlerHearsEachChangeAtOnce)
{
    OPtr<UpdateHandler> updates = adoptRef(new UpdateHandler);
    ASSERT_EQ(getUpdateHandler(), static_cast<IUpdateHandler*>(updates.get())) << "no other handler installed";
    HostValueFactory factory;
    const OPtr<IValue> flag = valueOf(makeFactoryValue<IHostBoolValue>(factory));
    FactoryValueWatcher watcher;
    ASSERT_EQ(updates->addDependent(flag.get(), &watcher), kResultOk);
    flag->setValueNotify(1, true);
    flag->setValueNotify(0, false);
    EXPECT_EQ(watcher.messages, (std::vector<int32> { UValue::kChanged, UValue::kChanged }))
        << "without an idle pass";
    updates->removeDependent(flag.get(), &watcher);
}

TEST(HostValueFactory, AListValueTakesCopiesOfItsTexts)
{
    HostValueFactory factory;
    const OPtr<IHostListValue> made = makeFactoryValue<IHostListValue>(factory);
    const OPtr<IHostListItems> items = adoptRef(queryInterfaceOf<IHostListItems>(made.get()));
    ASSERT_NE(items, nullptr);
    std::u16string stereo = u"Stereo Combined";
    const char16* texts[] = { stereo.c_str(), u"Stereo Balance", nullptr };
    EXPECT_EQ(items->setItems(texts), kResultOk);
    stereo = u"changed";
    const OPtr<IValue> value = valueOf(made);
    EXPECT_EQ(value->getMax(), 1);
    value->setValueNotify(1, false);
    char16 shown[IValue::kTextSize] {};
    value->getText(shown);
    EXPECT_EQ(std::u16string(shown), u"Stereo Balance");
    value->setValueNotify(0, false);
    value->getText(shown);
    EXPECT_EQ(std::u16string(shown), u"Stereo Combined");
}

} // namespace
