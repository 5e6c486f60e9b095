/*
 * Supplies unit setup tests with host contexts to find console settings in, and with ready sets of
 * such settings. A group under test gets a context, asks its object tree for the child
 * "VORDA-Setup" and looks up items there by section and key. One context serves hand-picked items
 * and the other a complete setup model. The fixtures below build on the first: its map owns the
 * settings, while the fixtures keep plain pointers for direct access, so those pointers are good
 * only while the fixture's host lives.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectTree.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/KIV_SetupItem.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlTrigger.h"
#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"
#include "extension/settings/gpio/KIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOPortDevice.h"
#include "extension/settings/gpio/KIV_GPIOPortDevicePort.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction1.h"
#include "extension/settings/gpio/KIV_GPIOPortFunction2.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"
#include "extension/settings/gpio/KIV_GPIOPortTerminal.h"
#include "extension/settings/console/KIV_JogOperation.h"
#include "extension/settings/console/KIV_MuteButton.h"
#include "extension/settings/console/KIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_SaveButton.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/console/KIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/unit/SetupItem.h"

#include <array>
#include <map>
#include <string>
#include <utility>

// A console setup of the host items a test makes, found by section and key, and a host
// context whose object tree holds it as "VORDA-Setup". Both live as long as the test's
// fixture and count no references.
class UnitSetupHost : public kiv_setup::IKIV_Setup, public Quillmark::IHostObjectTree {
public:
    // Keeps item under its name in section and answers it.
    template<typename Item>
    Item* add(const std::string& section, Quillmark::OPtr<Item> item)
    {
        Item* kept = item.get();
        // The name is read through kept because the right side of an assignment is evaluated first
        // since C++17, so item has already been moved from when the key is built.
        m_items[{ section, kept->name() }] = Quillmark::OPtr<KIV_SetupItem>(std::move(item));
        return kept;
    }
    // The context to give the items and groups.
    Quillmark::FUnknown* context() { return static_cast<Quillmark::IHostObjectTree*>(this); }
    // The item's face that the setup model hands out, as unit setup items are attached to.
    static kiv_setup::IKIV_SetupItem* faceOf(KIV_SetupItem& item)
    {
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem> face;
        item.getItemInterface(face);
        return face;
    }

    // Clears the result first, so that a caller asking for an unknown interface finds null beside
    // kNoInterface. The object answers for both roles: the tree that is searched and the setup
    // found in it.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (Quillmark::answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj)
            || Quillmark::answerInterface<Quillmark::IHostObjectTree>(iid, this, obj))
            return Quillmark::kResultOk;
        return Quillmark::kNoInterface;
    }
    // The constant count means that smart pointers taken on the host cannot destroy it; it goes
    // when its owning fixture or scope ends, so whatever holds it has to go first.
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }

    Quillmark::tresult getItemNames(const Quillmark::char8*, Quillmark::IPtr<Quillmark::IHostListValue>&) override
    {
        return Quillmark::kNotImplemented;
    }
    // Section and key must not be null, as they are turned into std::string for the search. An
    // unknown pair answers kResultFalse and leaves out as it was.
    Quillmark::tresult getSetupItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override
    {
        auto found = m_items.find({ section, key });
        if (found == m_items.end())
            return Quillmark::kResultFalse;
        found->second->getItemInterface(out);
        return Quillmark::kResultOk;
    }
    Quillmark::tresult readSection(const Quillmark::char8*, Quillmark::IByteStream*) override
    {
        return Quillmark::kNotImplemented;
    }
    Quillmark::tresult saveSetup() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult writeItem(const Quillmark::char8*, const Quillmark::char8*, Quillmark::XmlStreamWriter&) override
    {
        return Quillmark::kNotImplemented;
    }

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    // The host is its own child: under the expected name it answers its setup side, and any other
    // name gives null. A null name is read as an empty one, since std::string cannot be built from
    // null. The second argument plays no part.
    Quillmark::FUnknown* findChild(const Quillmark::char8* name, Quillmark::int32) override
    {
        return std::string(name ? name : "") == "VORDA-Setup" ? static_cast<kiv_setup::IKIV_Setup*>(this) : nullptr;
    }

private:
    // Keyed by section and then item name. The references held here are what keeps the plain
    // pointers from add valid.
    std::map<std::pair<std::string, std::string>, Quillmark::OPtr<KIV_SetupItem>> m_items;
};

// A host context whose object tree holds, as "VORDA-Setup", a setup model with every console
// setting at its default (no file is read). It counts no references.
class SetupModelHost : public Quillmark::IHostObjectTree {
public:
    // The model is made with a null argument and its first reference is adopted, so it lives
    // exactly as long as this host's hold on it and any others taken on it.
    SetupModelHost()
        : m_setup(Quillmark::adoptRef(new KIV_Setup(nullptr)))
    {
    }

    Quillmark::FUnknown* context() { return static_cast<Quillmark::IHostObjectTree*>(this); }
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::answerInterface<Quillmark::IHostObjectTree>(iid, this, obj) ? Quillmark::kResultOk : Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }
    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    // Unlike UnitSetupHost, the child is a separate object, so a caller cannot get from it back to
    // this tree by asking for interfaces here.
    Quillmark::FUnknown* findChild(const Quillmark::char8* name, Quillmark::int32) override
    {
        return std::string(name ? name : "") == "VORDA-Setup" ? static_cast<kiv_setup::IKIV_Setup*>(m_setup.get())
                                                              : nullptr;
    }

private:
    // Keeps the model alive for the callers of findChild, who get a plain pointer.
    Quillmark::OPtr<KIV_Setup> m_setup;
};

// The item's value text for the document.
inline std::string valueTextOf(SetupItem& item)
{
    Quillmark::String text;
    item.getValueText(text);
    return text.isEmpty() ? std::string() : text.narrowText();
}

// The console settings of the memory dump, as the setup model keeps them.
struct MemDumpSettings {
    // Passing false leaves the filter out of the host, so a lookup of it answers kResultFalse and
    // filter stays null; this lets a test run a setup that lacks one setting.
    explicit MemDumpSettings(bool withChannelFilter = true)
    {
        if (withChannelFilter)
            filter = host.add("JLX-100", Quillmark::adoptRef(new KIV_ChFilter(nullptr)));
    }

    // Has to be declared first: members are initialized in order of declaration, and the
    // initializers below already call host.add.
    UnitSetupHost host;
    KIV_SmartSwitchTalkBackDelay* talkBack
        = host.add("JMX-100", Quillmark::adoptRef(new KIV_SmartSwitchTalkBackDelay(nullptr)));
    KIV_SmartSwitchOthersDelay* others = host.add("JMX-100", Quillmark::adoptRef(new KIV_SmartSwitchOthersDelay(nullptr)));
    KIV_MuteButton* mute = host.add("JLX-100", Quillmark::adoptRef(new KIV_MuteButton(nullptr)));
    KIV_JogOperation* jog = host.add("JMX-100", Quillmark::adoptRef(new KIV_JogOperation(nullptr)));
    KIV_SaveButton* save = host.add("JMX-100", Quillmark::adoptRef(new KIV_SaveButton(nullptr)));
    KIV_PCKeyboardEmulation* keyboard = host.add("JMX-100", Quillmark::adoptRef(new KIV_PCKeyboardEmulation(nullptr)));
    KIV_SectionControl* sections = host.add("JLX-100", Quillmark::adoptRef(new KIV_SectionControl(nullptr)));
    // Set to null by its initializer before the constructor body runs, which then fills it in when
    // a filter is wanted.
    KIV_ChFilter* filter = nullptr;
};

// The GPIO settings of the master unit that the port groups and the custom-control group
// use: every port of both directions, the four device models at model 1 and the 16
// custom controls.
struct GPIOSettings {
    // Makes the settings in order of dependency, as later ones take pointers to earlier ones. That
    // gives 4 device models, 2 x 32 ports with 6 settings each, which is 384, and 16 controls with
    // 2 settings each.
    GPIOSettings()
    {
        // Filled for all four devices before the port loop, because each device port setting is
        // given the whole array.
        KIV_GPIOPortDevicePort::DeviceModels models {};
        for (Quillmark::uint8 device = 0; device < 4; ++device) {
            models[device] = host.add("JMX-100", Quillmark::adoptRef(new KIV_GPIODeviceModel(nullptr, device)));
            models[device]->setValue(1);
        }
        for (Quillmark::uint8 direction = 0; direction < 2; ++direction) {
            for (Quillmark::uint8 port = 0; port < 32; ++port) {
                // A reference into the member array, so the assignments below fill the fixture
                // itself and later constructors can be given the pointers just stored.
                Port& made = ports[direction][port];
                // First of the six, since the other five are all constructed with this target.
                made.target = host.add("JMX-100", Quillmark::adoptRef(new KIV_GPIOPortTarget(nullptr, direction, port)));
                made.function1 = host.add("JMX-100",
                    Quillmark::adoptRef(new KIV_GPIOPortFunction1(nullptr, made.target, direction, port)));
                made.function2 = host.add("JMX-100",
                    Quillmark::adoptRef(new KIV_GPIOPortFunction2(nullptr, made.target, made.function1, direction, port)));
                made.device = host.add("JMX-100",
                    Quillmark::adoptRef(new KIV_GPIOPortDevice(nullptr, made.target, direction, port)));
                // Needs the port's device setting as well as the models, so device has to be made
                // before it.
                made.devicePort = host.add("JMX-100",
                    Quillmark::adoptRef(new KIV_GPIOPortDevicePort(nullptr, made.target, models, made.device, direction, port)));
                made.terminal = host.add("JMX-100",
                    Quillmark::adoptRef(new KIV_GPIOPortTerminal(nullptr, made.target, direction, port)));
            }
        }
        for (Quillmark::uint8 control = 0; control < 16; ++control) {
            types[control] = host.add("JMX-100", Quillmark::adoptRef(new KIV_GPIOCustomControlType(nullptr, control)));
            // Takes the type of the same control, which therefore has to exist already.
            triggers[control] = host.add("JMX-100",
                Quillmark::adoptRef(new KIV_GPIOCustomControlTrigger(nullptr, types[control], control)));
        }
    }

    // Borrowed pointers to one port's six settings, which belong to the host's map.
    struct Port {
        KIV_GPIOPortTarget* target;
        KIV_GPIOPortFunction1* function1;
        KIV_GPIOPortFunction2* function2;
        KIV_GPIOPortDevice* device;
        KIV_GPIOPortDevicePort* devicePort;
        KIV_GPIOPortTerminal* terminal;

        // Answers in the order that set takes, so what was asked can be compared position by
        // position with what was kept.
        std::array<Quillmark::int32, 6> values() const
        {
            return { target->getValue(), function1->getValue(), function2->getValue(), device->getValue(),
                devicePort->getValue(), terminal->getValue() };
        }
        // Sets the port's settings in order; each may refuse what its target does not take.
        void set(const std::array<Quillmark::uint8, 6>& values)
        {
            target->setValue(values[0]);
            function1->setValue(values[1]);
            function2->setValue(values[2]);
            device->setValue(values[3]);
            devicePort->setValue(values[4]);
            terminal->setValue(values[5]);
        }
    };

    // Declared before the pointer arrays; the constructor body fills those once all members exist.
    UnitSetupHost host;
    // Indexed by direction and then port, and null until the constructor fills it.
    std::array<std::array<Port, 32>, 2> ports {};
    std::array<KIV_GPIOCustomControlType*, 16> types {};
    std::array<KIV_GPIOCustomControlTrigger*, 16> triggers {};
};
