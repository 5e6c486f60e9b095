/*
 * Drives settings pages on which each menu edits one field of a console setting. A FieldPageKind
 * supplies the item's name, the menus, the choices and the access functions, so the controller
 * itself serves both pages defined here. Choices go out through onValueChanged, which writes the
 * chosen position to the setting. They come in through reload, which runs at initialization and
 * again on a message bearing the item's name. The flags m_ready and m_refreshing keep values set
 * by the controller itself from being written back.
 */
#include "extension/setup/JLU_FieldPageController.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/JLU_Setup.h"
#include "extension/settings/console/IKIV_ChFilter.h"
#include "extension/settings/console/IKIV_SectionControl.h"

#include <string>

using namespace Quillmark;

namespace JLU_HardwareSetup {

namespace {

// The item's interface, or null when the item lacks it; no reference for the caller.
template<class Interface>
Interface* fieldsOf(kiv_setup::IKIV_SetupItem& item)
{
    void* found = nullptr;
    if (item.queryInterface(Interface::iid, &found) != kResultOk || !found)
        return nullptr;
    auto* fields = static_cast<Interface*>(found);
    // The reference gained from queryInterface is given back at once, so the pointer is borrowed
    // and relies on the item staying alive while it is used.
    fields->release();
    return fields;
}

// Pairs a getter and a setter for each field. Both lists are indexed by the menu's field number
// and must share one order; the index is not checked here, since the controller passes only
// numbers below the page's field count.
template<class Interface, std::size_t Count>
struct FieldAccess {
    using Getter = uint8 (Interface::*)();
    using Setter = tresult (Interface::*)(uint8);
    Getter getters[Count];
    Setter setters[Count];

    uint8 read(kiv_setup::IKIV_SetupItem& item, int32 field) const
    {
        Interface* fields = fieldsOf<Interface>(item);
        // A missing interface reads as 0, which positionOf turns into the last choice of the menu.
        return fields ? (fields->*getters[field])() : 0;
    }
    tresult write(kiv_setup::IKIV_SetupItem& item, int32 field, uint8 value) const
    {
        Interface* fields = fieldsOf<Interface>(item);
        return fields ? (fields->*setters[field])(value) : kResultFalse;
    }
};

using kiv_setup::IKIV_ChFilter;
using kiv_setup::IKIV_SectionControl;

constexpr FieldAccess<IKIV_SectionControl, 9> kButtons {
    { &IKIV_SectionControl::getButton1, &IKIV_SectionControl::getButton2, &IKIV_SectionControl::getButton3,
        &IKIV_SectionControl::getButton4, &IKIV_SectionControl::getButton5, &IKIV_SectionControl::getButton6,
        &IKIV_SectionControl::getButton7, &IKIV_SectionControl::getButton8, &IKIV_SectionControl::getButton9 },
    { &IKIV_SectionControl::setButton1, &IKIV_SectionControl::setButton2, &IKIV_SectionControl::setButton3,
        &IKIV_SectionControl::setButton4, &IKIV_SectionControl::setButton5, &IKIV_SectionControl::setButton6,
        &IKIV_SectionControl::setButton7, &IKIV_SectionControl::setButton8, &IKIV_SectionControl::setButton9 },
};

// In the order of the page's menus.
constexpr FieldAccess<IKIV_ChFilter, 10> kChannelKinds {
    { &IKIV_ChFilter::getInput, &IKIV_ChFilter::getAudio, &IKIV_ChFilter::getInstrument, &IKIV_ChFilter::getSampler,
        &IKIV_ChFilter::getMidi, &IKIV_ChFilter::getGroup, &IKIV_ChFilter::getFx, &IKIV_ChFilter::getVCA,
        &IKIV_ChFilter::getRewire, &IKIV_ChFilter::getOutput },
    { &IKIV_ChFilter::setInput, &IKIV_ChFilter::setAudio, &IKIV_ChFilter::setInstrument, &IKIV_ChFilter::setSampler,
        &IKIV_ChFilter::setMidi, &IKIV_ChFilter::setGroup, &IKIV_ChFilter::setFx, &IKIV_ChFilter::setVCA,
        &IKIV_ChFilter::setRewire, &IKIV_ChFilter::setOutput },
};

// The position here is the field number, the value's tag and the index into kButtons, so the three
// must stay in step.
constexpr const char8* kButtonMenus[] = { "button1", "button2", "button3", "button4", "button5", "button6", "button7",
    "button8", "button9" };
// The last choice, "- - -", stands for the value 0 and has to stay last, because positionOf and
// valueAt find it by the count. That count, 11, leaves out the closing null.
constexpr const char16* kSections[] = { u"CUES", u"DYN", u"EQ", u"INSERT", u"PAN", u"PRE", u"QUICK CTRL", u"ROUTING",
    u"SENDS", u"VCA", u"- - -", nullptr };

constexpr const char8* kChannelMenus[] = { "inputchannels", "audiochannels", "instrumentchannels", "samplerchannels",
    "midichannels", "groupchannels", "fxchannels", "vcafaders", "rewirechannels", "outputchannels" };
// Seven choices without the null: values 1 to 6 and the dashes for 0.
constexpr const char16* kGroups[] = { u"1", u"2", u"3", u"4", u"5", u"6", u"- - - ", nullptr };

} // namespace

const FieldPageKind kSectionControlPage {
    "SectionControl",
    kButtonMenus,
    9,
    kSections,
    11,
    true,
    [](kiv_setup::IKIV_SetupItem& item, int32 field) { return kButtons.read(item, field); },
    [](kiv_setup::IKIV_SetupItem& item, int32 field, uint8 value) { return kButtons.write(item, field, value); },
};

const FieldPageKind kChViewControlPage {
    "ChFilter",
    kChannelMenus,
    10,
    kGroups,
    7,
    false,
    [](kiv_setup::IKIV_SetupItem& item, int32 field) { return kChannelKinds.read(item, field); },
    [](kiv_setup::IKIV_SetupItem& item, int32 field, uint8 value) { return kChannelKinds.write(item, field, value); },
};

FieldPageController::FieldPageController(IHostServiceDirectory* hostContext, bool workgroup, const FieldPageKind& kind)
    : SetupController(hostContext, false)
    , m_kind(kind)
    , m_workgroup(workgroup)
    , m_listener([this](FMessage& message) { return handleMessage(message); })
{
}

tresult FieldPageController::initialize()
{
    for (int32 field = 0; field < m_kind.fieldCount; ++field) {
        // With active values, menu n starts on choice n, so the nine section menus start on "CUES"
        // to "SENDS"; otherwise each starts on the first choice. The reload below replaces these
        // when the setting is found.
        const int32 start = m_kind.activeValues ? field : 0;
        values().addListValue(field, m_kind.menuNames[field], m_kind.choices, m_kind.choices[start]);
        if (!m_kind.activeValues)
            enableValue(field, m_workgroup);
    }
    if (m_kind.activeValues) {
        for (int32 field = 0; field < m_kind.fieldCount; ++field) {
            const std::string name = std::string(m_kind.menuNames[field]) + "_active";
            // The active values take the tags behind the menus: with nine fields, "button1_active"
            // is 9 and "button9_active" is 17.
            values().addBoolValue(m_kind.fieldCount + field, name.c_str(), m_workgroup);
        }
    }
    reload();
    m_listener.join(item());
    // Set last, so that onValueChanged turns away changes arriving while the values are still
    // being added and loaded.
    m_ready = true;
    return kResultOk;
}

kiv_setup::IKIV_SetupItem* FieldPageController::item() const
{
    // Looked up anew at each use, so the controller keeps no pointer to the host's item between
    // calls.
    return findSetupItem(JLU_Setup::kName, hostContext(), m_kind.itemName);
}

int32 FieldPageController::positionOf(uint8 value) const
{
    // With 11 choices none is 10: value 1 gives position 0, value 10 gives position 9, and 0 or a
    // value above 10 gives the dashes at position 10.
    const int32 none = m_kind.choiceCount - 1;
    return value == 0 || value > none ? none : value - 1;
}

uint8 FieldPageController::valueAt(int32 position) const
{
    // The reverse of positionOf: with 11 choices, position 9 gives 10, while position 10 and
    // positions outside the list give 0.
    return position >= 0 && position < m_kind.choiceCount - 1 ? static_cast<uint8>(position + 1) : 0;
}

void FieldPageController::reload()
{
    kiv_setup::IKIV_SetupItem* fields = item();
    if (!fields)
        return;
    // While this is set, onValueChanged returns before its write, so the values just read are not
    // sent back to the setting.
    m_refreshing = true;
    for (int32 field = 0; field < m_kind.fieldCount; ++field)
        setValue(field, positionOf(m_kind.read(*fields, field)), true);
    m_refreshing = false;
}

tresult FieldPageController::onValueChanged(int32 tag, IValue& value)
{
    // The accepted tags cover the menus and, on a page with active values, as many again: 0 to 17
    // for nine fields, 0 to 9 for the ten channel menus.
    if (!m_workgroup || !m_ready || tag < 0 || tag >= m_kind.fieldCount * (m_kind.activeValues ? 2 : 1))
        return kResultFalse;
    // A change of an active value is accepted here without a write to the setting.
    if (m_refreshing || tag >= m_kind.fieldCount)
        return kResultOk;
    if (kiv_setup::IKIV_SetupItem* fields = item())
        m_kind.write(*fields, tag, valueAt(value.getValue()));
    return kResultOk;
}

int32 FieldPageController::handleMessage(FMessage& message)
{
    if (!message.isMessage(m_kind.itemName))
        return 0;
    // The message is checked only for the item's name, so every field is read again, whichever one
    // changed.
    reload();
    return 1;
}

} // namespace JLU_HardwareSetup
