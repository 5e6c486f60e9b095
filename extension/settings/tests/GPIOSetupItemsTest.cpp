/*
 * Checks the GPIO setup items by setting one and reading another, since what an item accepts or
 * answers depends on its neighbours: a port's items on its target, the device port also on the
 * selected device's model, a trigger on its control's type. One set of items is built afresh for
 * each test and listed in a section, which reads and writes them as XML. The range tests try every
 * byte through the setter and compare the accepted ones with an expected run from 0. Other tests
 * cover names, queued change messages, the round trip through XML and the interfaces an item
 * answers. Controlling items have to be set before the ones that depend on them, in the tests as
 * in a document.
 */
#include "SetupItemTestSupport.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlName.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlTrigger.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"
#include "extension/settings/gpio/KIV_GPIODeviceEnable.h"
#include "extension/settings/gpio/KIV_GPIODeviceIP.h"
#include "extension/settings/gpio/KIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOPortDevice.h"
#include "extension/settings/gpio/KIV_GPIOPortDevicePort.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction1.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction2.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"
#include "extension/settings/gpio/KIV_GPIOPortTerminal.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// The values 0 to 255 that a byte setter accepts, leaving the setting as it was after each.
template<typename Item>
std::vector<int32> acceptedValues(Item& item)
{
    std::vector<int32> accepted;
    // The counter is wider than a byte because a uint8 would wrap from 255 to 0 and the loop would
    // not end.
    for (int32 value = 0; value <= 255; ++value) {
        const uint8 before = item.getValue();
        if (item.setValue(uint8(value)) == kResultOk)
            accepted.push_back(value);
        // Writes back what the getter answered, which may be less than what is stored. Function 2
        // holding 70 reads 0 under target 2, but there its setter refuses 0 too, so the 70
        // survives the probing.
        item.setValue(before);
    }
    return accepted;
}

// The last value is included: upTo(0) holds the single value 0 and is not the same as an empty
// list, which stands for a setter that refuses everything.
std::vector<int32> upTo(int32 last)
{
    std::vector<int32> values;
    for (int32 value = 0; value <= last; ++value)
        values.push_back(value);
    return values;
}

// The master enable, the four devices and input port 1, made and listed in the order the
// master section makes them, and custom control 3.
struct MasterGPIOItems {
    // The section, the master enable and the custom control items already exist here, as their
    // member initializers run before this body.
    MasterGPIOItems()
    {
        add(master);
        // Inside this loop "device" is the counter and hides the member of the same name; after
        // the loop it is the port's device item again.
        for (uint8 device = 0; device < 4; ++device) {
            enables[device] = adoptRef(new KIV_GPIODeviceEnable(section, device));
            models[device] = adoptRef(new KIV_GPIODeviceModel(section, device));
            addresses[device] = adoptRef(new KIV_GPIODeviceIP(section, device));
            add(enables[device]);
            add(models[device]);
            add(addresses[device]);
        }
        // Has to follow the loop that fills the models. The device port item gets all four, so
        // that it can find the model of whichever device is selected.
        const KIV_GPIOPortDevicePort::DeviceModels modelItems { models[0], models[1], models[2], models[3] };
        // The target comes first because the port's other items are built with it. The last two
        // arguments are direction and zero-based port: 0, 0 names "GPIOInPort1", while 1, 31 names
        // "GPIOOutPort32".
        target = adoptRef(new KIV_GPIOPortTarget(section, 0, 0));
        function1 = adoptRef(new KIV_GPIOPortFunction1(section, target, 0, 0));
        function2 = adoptRef(new KIV_GPIOPortFunction2(section, target, function1, 0, 0));
        device = adoptRef(new KIV_GPIOPortDevice(section, target, 0, 0));
        devicePort = adoptRef(new KIV_GPIOPortDevicePort(section, target, modelItems, device, 0, 0));
        terminal = adoptRef(new KIV_GPIOPortTerminal(section, target, 0, 0));
        // The list type is spelled out because the pointers are of different classes and share
        // only their base. The order matters: the section writes in it, and a function read before
        // its target would be refused.
        for (KIV_SetupItem* item : std::initializer_list<KIV_SetupItem*> {
                 target, function1, function2, device, devicePort, terminal, name, type, trigger })
            section->add(item);
    }

    void add(KIV_SetupItem* item) { section->add(item); }
    bool read(const std::string& elements) { return section->read("<JMX-100>" + elements + "</JMX-100>"); }

    // Stays the first member: the initializers below pass it on, and members are initialized in
    // the order of declaration. For the same reason the type stands before the trigger.
    OPtr<TestSection> section = adoptRef(new TestSection);
    OPtr<KIV_GPIODeviceEnable> master = adoptRef(
        new KIV_GPIODeviceEnable(section, kiv_setup::IKIV_GPIODeviceItem::kMasterDevice));
    OPtr<KIV_GPIODeviceEnable> enables[4];
    OPtr<KIV_GPIODeviceModel> models[4];
    OPtr<KIV_GPIODeviceIP> addresses[4];
    OPtr<KIV_GPIOPortTarget> target;
    OPtr<KIV_GPIOPortFunction1> function1;
    OPtr<KIV_GPIOPortFunction2> function2;
    OPtr<KIV_GPIOPortDevice> device;
    OPtr<KIV_GPIOPortDevicePort> devicePort;
    OPtr<KIV_GPIOPortTerminal> terminal;
    OPtr<KIV_GPIOCustomControlName> name = adoptRef(new KIV_GPIOCustomControlName(section, 2));
    OPtr<KIV_GPIOCustomControlType> type = adoptRef(new KIV_GPIOCustomControlType(section, 2));
    OPtr<KIV_GPIOCustomControlTrigger> trigger = adoptRef(new KIV_GPIOCustomControlTrigger(section, type, 2));
};

struct GPIOFixture : ::testing::Test, MasterGPIOItems {
    // The messenger is shared by all tests, so messages still queued for this log are dropped
    // before the log goes with the fixture, even when a test stopped early.
    void TearDown() override { FMessenger::instance()->cancelMessages(static_cast<FObject*>(log.get())); }

    OPtr<MessageLog> log = adoptRef(new MessageLog);
};

TEST_F(GPIOFixture, ItemsAreNamedAfterTheirDeviceOrPortOrControl)
{
    EXPECT_STREQ(master->getName(), "GPIOMasterEnable");
    EXPECT_EQ(master->getDeviceIndex(), 255);
    EXPECT_STREQ(enables[3]->getName(), "GPIODevice4Enable");
    EXPECT_STREQ(models[0]->getName(), "GPIODevice1Model");
    EXPECT_STREQ(addresses[1]->getName(), "GPIODevice2IPAddress");
    EXPECT_EQ(addresses[1]->getDeviceIndex(), 1);
    EXPECT_STREQ(devicePort->getName(), "GPIOInPort1DevicePort");
    EXPECT_EQ(devicePort->getPortDirection(), 0);
    // Built without a section and not added to one, since only its name and indexes are asked for.
    OPtr<KIV_GPIOPortTerminal> last = adoptRef(new KIV_GPIOPortTerminal(nullptr, target, 1, 31));
    EXPECT_STREQ(last->getName(), "GPIOOutPort32Terminal");
    EXPECT_EQ(last->getPortIndex(), 31);
    EXPECT_EQ(last->getPortDirection(), 1);
    EXPECT_STREQ(trigger->getName(), "GPIOCustomControl3Trigger");
    EXPECT_EQ(trigger->getControlIndex(), 2);
    for (uint8 control : { 0, 15 }) {
        OPtr<KIV_GPIOCustomControlName> named = adoptRef(new KIV_GPIOCustomControlName(nullptr, control));
        String text;
        named->getValue(text);
        EXPECT_EQ(std::string(text.narrowText()), "Control " + std::to_string(control + 1));
    }
    EXPECT_EQ(master->getValue(), 1);
    EXPECT_EQ(enables[0]->getValue(), 1);
}

TEST_F(GPIOFixture, APortTakesValuesOnlyAsItsTargetAndFunctionsAllow)
{
    for (uint8 stored : { 0, 1, 2 }) {
        SCOPED_TRACE(int32(stored));
        ASSERT_EQ(target->setValue(stored), kResultOk);
        // With model 0 the device port would accept nothing under any target, so device 1 gets a
        // model first.
        models[0]->setValue(1);
        EXPECT_EQ(acceptedValues(*target), upTo(2));
        const std::vector<int32> none;
        // Target 0 refuses every function, target 1 leaves only function 0, and target 2 opens 0
        // to 15.
        EXPECT_EQ(acceptedValues(*function1), stored == 0 ? none : stored == 1 ? upTo(0)
                                                                               : upTo(15));
        // Function 2 needs target 1 and a function 1 that reads 0, which still holds here because
        // the probing put function 1 back to 0.
        EXPECT_EQ(acceptedValues(*function2), stored == 1 ? upTo(70) : none);
        EXPECT_EQ(acceptedValues(*device), stored ? upTo(3) : none);
        EXPECT_EQ(acceptedValues(*devicePort), stored ? upTo(23) : none);
        EXPECT_EQ(acceptedValues(*terminal), stored ? upTo(1) : none);
    }

    // A stored function follows what its target makes meaningful and is kept meanwhile.
    target->setValue(2);
    ASSERT_EQ(function1->setValue(5), kResultOk);
    target->setValue(1);
    EXPECT_EQ(function1->getValue(), 5);
    EXPECT_TRUE(acceptedValues(*function2).empty()) << "function 1 reads 5";
    EXPECT_EQ(function1->setValue(0), kResultOk);
    EXPECT_EQ(function2->setValue(70), kResultOk);
    // Target 2 only hides function 2: it reads 0 now, and the stored 70 shows again once the
    // target returns to 1.
    target->setValue(2);
    EXPECT_EQ(function2->getValue(), 0);
    target->setValue(0);
    EXPECT_EQ(function1->getValue(), 0);
    target->setValue(1);
    EXPECT_EQ(function2->getValue(), 70);
}

TEST_F(GPIOFixture, TheDevicePortRangeComesFromTheSelectedDevicesModel)
{
    // Without a target the device port would refuse everything, and the empty list below would say
    // nothing about the model.
    target->setValue(1);
    EXPECT_TRUE(acceptedValues(*devicePort).empty()) << "device 1 has model 0";
    models[0]->setValue(1);
    EXPECT_EQ(acceptedValues(*devicePort), upTo(23));
    models[0]->setValue(2);
    EXPECT_EQ(acceptedValues(*devicePort), upTo(7));
    EXPECT_EQ(models[0]->setValue(3), kResultFalse);
    // Selects device 4, as the index counts from 0. Device 1 keeps model 2, but its eight ports no
    // longer count.
    device->setValue(3);
    EXPECT_TRUE(acceptedValues(*devicePort).empty()) << "device 4 has model 0";
    models[3]->setValue(1);
    EXPECT_EQ(devicePort->setValue(23), kResultOk);
    target->setValue(0);
    EXPECT_EQ(devicePort->getValue(), 0);
    EXPECT_EQ(device->getValue(), 0);
}

TEST_F(GPIOFixture, ATriggerFitsItsControlsType)
{
    for (uint8 stored : { 0, 1, 2, 3 }) {
        type->setValue(stored);
        // Types 0 and 1 leave no trigger value at all, not even 0; type 2 allows 0 and 1, and type
        // 3 adds 2.
        EXPECT_EQ(acceptedValues(*trigger), stored == 2 ? upTo(1) : stored == 3 ? upTo(2)
                                                                                : std::vector<int32> {});
    }
    EXPECT_EQ(type->setValue(4), kResultFalse);
    type->setValue(3);
    ASSERT_EQ(trigger->setValue(2), kResultOk);
    type->setValue(2);
    EXPECT_EQ(trigger->getValue(), 0);
    // The stored trigger is written even while the getter answers 0 for type 2, so saving at this
    // point does not lose it.
    EXPECT_NE(section->write().find("<GPIOCustomControl3Trigger trigger=\"2\"/>"), std::string::npos);
    type->setValue(3);
    EXPECT_EQ(trigger->getValue(), 2);
}

TEST_F(GPIOFixture, ChangesAreAnnouncedByNameOnly)
{
    log->watch(*function1);
    log->watch(*addresses[0]);
    target->setValue(2);
    // Of the five calls that follow or precede the delivery on watched items, only two are
    // announced: the refused 16, the repeated 9 and the repeated address stay silent.
    EXPECT_EQ(function1->setValue(16), kResultFalse);
    EXPECT_EQ(function1->setValue(9), kResultOk);
    EXPECT_EQ(function1->setValue(9), kResultOk);
    EXPECT_EQ(addresses[0]->setValue(String("10.0.0.7")), kResultOk);
    EXPECT_EQ(addresses[0]->setValue(String(u"10.0.0.7")), kResultOk) << "the same text in UTF-16";
    auto delivered = log->deliver();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].name, "GPIOInPort1Function1");
    // The message carries no value, so a receiver has to ask the item for it.
    EXPECT_FALSE(delivered[0].value.has_value());
    EXPECT_EQ(delivered[1].name, "GPIODevice1IPAddress");
    log->unwatch(*function1);
    log->unwatch(*addresses[0]);
}

TEST_F(GPIOFixture, ElementsAreReadInTheOrderTheSectionWritesThem)
{
    // Elements take effect in document order: function 1 arrives while the target is still 0, is
    // refused, and is not made up for when the target becomes 2.
    ASSERT_TRUE(read("<GPIOInPort1Function1 function1=\"3\"/><GPIOInPort1Target target=\"2\"/>"));
    EXPECT_EQ(target->getValue(), 2);
    EXPECT_EQ(function1->getValue(), 0) << "read while the target was 0";
    ASSERT_TRUE(read("<GPIOInPort1Target target=\"2\"/><GPIOInPort1Function1 function1=\"3\"/>"));
    EXPECT_EQ(function1->getValue(), 3);

    // Each setting opens the way for a later one: target 1 with function 0 admits function 2's 44,
    // and model 2 on device 2 admits port 6.
    target->setValue(1);
    function1->setValue(0);
    models[1]->setValue(2);
    device->setValue(1);
    devicePort->setValue(6);
    terminal->setValue(1);
    function2->setValue(44);
    type->setValue(3);
    trigger->setValue(1);
    master->setValue(0);
    addresses[2]->setValue(String("gpio-box.local <2> & \"more\""));
    name->setValue(String(u"Lautst\u00e4rke \u2192 B"));
    const std::string written = section->write();
    std::string messages;
    EXPECT_TRUE(passesXmllint(written, messages)) << messages;
    EXPECT_NE(written.find("\t<GPIOMasterEnable enable=\"0\"/>\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("<GPIOInPort1DevicePort devicePort=\"6\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("<GPIOCustomControl3Name name=\"Lautst\xC3\xA4rke \xE2\x86\x92 B\"/>"), std::string::npos)
        << written;

    // Starts from defaults, so an equal second document shows that every value was accepted on
    // reading, and thus that controlling elements are written before dependent ones.
    MasterGPIOItems fresh;
    ASSERT_TRUE(fresh.section->read(written));
    EXPECT_EQ(fresh.section->write(), written);
    String text;
    fresh.addresses[2]->getValue(text);
    EXPECT_STREQ(text.narrowText(), "gpio-box.local <2> & \"more\"");
}

TEST_F(GPIOFixture, MissingAttributesAndTextsAreReadThroughTheSetters)
{
    // A missing text attribute reads as empty and a missing enable as 0, although device 1 started
    // enabled.
    ASSERT_TRUE(read("<GPIOCustomControl3Name/><GPIODevice2IPAddress ip=\"not an address\"/>"
                     "<GPIOMasterEnable enable=\"7\"/><GPIODevice1Enable/><GPIODevice1Model model=\"4\"/>"));
    String text;
    name->getValue(text);
    EXPECT_TRUE(text.isEmpty());
    addresses[1]->getValue(text);
    EXPECT_STREQ(text.narrowText(), "not an address");
    EXPECT_EQ(master->getValue(), 1);
    EXPECT_EQ(enables[0]->getValue(), 0);
    EXPECT_EQ(models[0]->getValue(), 0) << "4 is refused";

    // The setter keeps 7 as it is, while the document gets "1".
    EXPECT_EQ(master->setValue(7), kResultOk);
    EXPECT_EQ(master->getValue(), 7);
    EXPECT_NE(section->write().find("<GPIOMasterEnable enable=\"1\"/>"), std::string::npos);
}

TEST_F(GPIOFixture, ItemsAnswerTheirGroupInterfaceWithTheirTypedFace)
{
    FUnknown* unknown = static_cast<kiv_setup::IKIV_GPIOPortDevicePort*>(devicePort.get());
    OPtr<kiv_setup::IKIV_GPIOPortItem> group = adoptRef(queryInterfaceOf<kiv_setup::IKIV_GPIOPortItem>(unknown));
    ASSERT_TRUE(group);
    // The group interface must be the very same base object as the typed face; the static_cast to
    // the typed interface below relies on it.
    EXPECT_EQ(static_cast<FUnknown*>(group.get()), unknown);
    EXPECT_EQ(static_cast<kiv_setup::IKIV_GPIOPortDevicePort*>(group.get())->getPortIndex(), 0);
    EXPECT_EQ(queryInterfaceOf<kiv_setup::IKIV_GPIODeviceItem>(unknown), nullptr);
    FUnknown* nameUnknown = static_cast<kiv_setup::IKIV_GPIOCustomControlName*>(name.get());
    OPtr<kiv_setup::IKIV_GPIOCustomControlItem> control
        = adoptRef(queryInterfaceOf<kiv_setup::IKIV_GPIOCustomControlItem>(nameUnknown));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->getControlIndex(), 2);
}

} // namespace
