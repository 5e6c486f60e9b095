/*
 * Packs the values of several settings into one string of hexadecimal digits and unpacks such a
 * string into them again. The constructor creates the member items, and both directions look them
 * up by name, so the names in the field tables must match those passed to addItem. Two-digit
 * fields go through a member's getValue and setValue. The channel filter and the section buttons
 * take one digit per field and reach the console interface directly, through tables of member
 * pointers. Writing and reading share the offset constants, so moving a field changes both
 * directions together.
 */
#include "extension/settings/unit/SetupItemMemDump01.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/unit/SetupItemChannelFilter.h"
#include "extension/settings/unit/SetupItemJogOperationDuringPlayback.h"
#include "extension/settings/unit/SetupItemMuteButtonBehavior.h"
#include "extension/settings/unit/SetupItemPCKeyboardEmulationMode.h"
#include "extension/settings/unit/SetupItemSaveButtonOperation.h"
#include "extension/settings/unit/SetupItemSectionControl.h"
#include "extension/settings/unit/SetupItemSmartSwitchOthersDelay.h"
#include "extension/settings/unit/SetupItemSmartSwitchTalkBackDelay.h"

#include <iterator>

using namespace Quillmark;

namespace {

// The two-digit fields of the dump: their offset and their member.
struct MemDumpField {
    // Counted in digits from the start of the text. A field takes two digits, so the five leading
    // fields fill digits 0 to 9 without a gap.
    int32 offset;
    const char8* name;
};

// In the order they are read back; the channel filter and the section buttons come
// between the first five and the last.
const MemDumpField kMemDumpLeadingFields[] = {
    { 0, "SmartSwitchTalkBackDelay" },
    { 2, "SmartSwitchOthersDelay" },
    { 4, "MuteButton" },
    { 6, "JogOperation" },
    { 8, "SaveButton" },
};
// Digits 34 and 35, directly behind the last section button: 25 + 9 = 34.
const MemDumpField kMemDumpTrailingField { 34, "PCKeyboardEmulation" };
// One digit per channel type, so the ten getters fill digits 10 to 19; digits 20 to 24 keep the
// '0' they start with.
constexpr int32 kMemDumpChannelFilterOffset = 10;
// The nine buttons fill digits 25 to 33.
constexpr int32 kMemDumpSectionControlOffset = 25;

using ChFilterGetter = uint8 (kiv_setup::IKIV_ChFilter::*)();
using ChFilterSetter = tresult (kiv_setup::IKIV_ChFilter::*)(uint8);
using SectionGetter = uint8 (kiv_setup::IKIV_SectionControl::*)();
using SectionSetter = tresult (kiv_setup::IKIV_SectionControl::*)(uint8);

// The channel types in the dump's order: inputs, audio, outputs, effect, group, midi,
// synth, rewire, vca, sampler. The sampler is written but not read back.
const ChFilterGetter kMemDumpChFilterGetters[] = {
    &kiv_setup::IKIV_ChFilter::getInput,
    &kiv_setup::IKIV_ChFilter::getAudio,
    &kiv_setup::IKIV_ChFilter::getOutput,
    &kiv_setup::IKIV_ChFilter::getFx,
    &kiv_setup::IKIV_ChFilter::getGroup,
    &kiv_setup::IKIV_ChFilter::getMidi,
    &kiv_setup::IKIV_ChFilter::getInstrument,
    &kiv_setup::IKIV_ChFilter::getRewire,
    &kiv_setup::IKIV_ChFilter::getVCA,
    &kiv_setup::IKIV_ChFilter::getSampler,
};
// The index alone ties a setter to its digit, so the entries must keep the getters' order: setFx
// at index 3 takes digit 13, the one getFx filled.
const ChFilterSetter kMemDumpChFilterSetters[] = {
    &kiv_setup::IKIV_ChFilter::setInput,
    &kiv_setup::IKIV_ChFilter::setAudio,
    &kiv_setup::IKIV_ChFilter::setOutput,
    &kiv_setup::IKIV_ChFilter::setFx,
    &kiv_setup::IKIV_ChFilter::setGroup,
    &kiv_setup::IKIV_ChFilter::setMidi,
    &kiv_setup::IKIV_ChFilter::setInstrument,
    &kiv_setup::IKIV_ChFilter::setRewire,
    &kiv_setup::IKIV_ChFilter::setVCA,
};
// Button n stands at index n - 1 and so at digit 24 + n: button 1 at 25, button 9 at 33.
const SectionGetter kMemDumpSectionGetters[] = {
    &kiv_setup::IKIV_SectionControl::getButton1,
    &kiv_setup::IKIV_SectionControl::getButton2,
    &kiv_setup::IKIV_SectionControl::getButton3,
    &kiv_setup::IKIV_SectionControl::getButton4,
    &kiv_setup::IKIV_SectionControl::getButton5,
    &kiv_setup::IKIV_SectionControl::getButton6,
    &kiv_setup::IKIV_SectionControl::getButton7,
    &kiv_setup::IKIV_SectionControl::getButton8,
    &kiv_setup::IKIV_SectionControl::getButton9,
};
// Same order as the getters; swapping two entries in one table alone would exchange two buttons on
// a round trip.
const SectionSetter kMemDumpSectionSetters[] = {
    &kiv_setup::IKIV_SectionControl::setButton1,
    &kiv_setup::IKIV_SectionControl::setButton2,
    &kiv_setup::IKIV_SectionControl::setButton3,
    &kiv_setup::IKIV_SectionControl::setButton4,
    &kiv_setup::IKIV_SectionControl::setButton5,
    &kiv_setup::IKIV_SectionControl::setButton6,
    &kiv_setup::IKIV_SectionControl::setButton7,
    &kiv_setup::IKIV_SectionControl::setButton8,
    &kiv_setup::IKIV_SectionControl::setButton9,
};

// The fields' interface, when the member is of its class and holds it.
template<typename Item>
auto* memDumpFieldsOf(SetupItem* member)
{
    // The cast gives null for a null member as well as for one of another class, so callers can
    // pass the result of findMember directly and check a single pointer.
    auto* item = dynamic_cast<Item*>(member);
    return item ? item->typed() : nullptr;
}

} // namespace

SetupItemMemDump01::SetupItemMemDump01(FUnknown* hostContext, SetupDevice* owner)
    : SetupItemGroup(owner)
{
    setNameAndPath("MemDump01", "extension/mem_dump_01");
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext);
    // The second text is the name by which the field tables and the findMember calls in this class
    // ask for the item; renaming one here means renaming it there.
    addItem(setup, "JMX-100", "SmartSwitchTalkBackDelay", adoptRef<SetupItem>(new SetupItemSmartSwitchTalkBackDelay));
    addItem(setup, "JMX-100", "SmartSwitchOthersDelay", adoptRef<SetupItem>(new SetupItemSmartSwitchOthersDelay));
    addItem(setup, "JLX-100", "MuteButton", adoptRef<SetupItem>(new SetupItemMuteButtonBehavior));
    addItem(setup, "JMX-100", "JogOperation", adoptRef<SetupItem>(new SetupItemJogOperationDuringPlayback));
    addItem(setup, "JMX-100", "SaveButton", adoptRef<SetupItem>(new SetupItemSaveButtonOperation));
    addItem(setup, "JMX-100", "PCKeyboardEmulation", adoptRef<SetupItem>(new SetupItemPCKeyboardEmulationMode));
    addItem(setup, "JLX-100", "ChFilter", adoptRef<SetupItem>(new SetupItemChannelFilter));
    addItem(setup, "JLX-100", "SectionControl", adoptRef<SetupItem>(new SetupItemSectionControl));
}

String& SetupItemMemDump01::getValueText(String& out)
{
    // The text starts as 128 '0' digits and is then overwritten in place, so a missing member
    // leaves its digits at zero and the fields behind it keep their offsets.
    std::string dump(size_t(kLength), '0');
    for (const MemDumpField& field : kMemDumpLeadingFields) {
        // A value of 0 is stored as 1 and a value of 4 as 5, which keeps a real 0 apart from an
        // absent field.
        if (SetupItem* member = findMember(field.name))
            writeHexField(dump, field.offset, 2, member->getValue() + 1);
    }
    writeChannelFilter(dump);
    writeSectionControl(dump);
    if (SetupItem* member = findMember(kMemDumpTrailingField.name))
        writeHexField(dump, kMemDumpTrailingField.offset, 2, member->getValue() + 1);
    return out.assign(dump.c_str());
}

// Applies the fields one after another, each on its own: one that cannot be read does not stop
// those behind it, and nothing already set is undone.
void SetupItemMemDump01::setValueText(const String& text)
{
    for (const MemDumpField& field : kMemDumpLeadingFields) {
        SetupItem* member = findMember(field.name);
        int32 value = 0;
        // A field holding 5 sets the value 4. Zero has to be excluded before the subtraction, or
        // an empty field would set -1.
        if (member && readHexField(text, field.offset, 2, value) && value != 0)
            member->setValue(value - 1);
    }
    readChannelFilter(text);
    readSectionControl(text);
    SetupItem* member = findMember(kMemDumpTrailingField.name);
    int32 value = 0;
    if (member && readHexField(text, kMemDumpTrailingField.offset, 2, value) && value != 0)
        member->setValue(value - 1);
}

void SetupItemMemDump01::writeChannelFilter(std::string& dump)
{
    kiv_setup::IKIV_ChFilter* filter = memDumpFieldsOf<SetupItemChannelFilter>(findMember("ChFilter"));
    // Without the interface the ten digits stay '0', which readChannelFilter skips.
    if (!filter)
        return;
    // Index 4 is the group type, so a group value of 3 is written as 4 at digit 14. One
    // hexadecimal digit has room for values 0 to 14, stored as 1 to F.
    for (int32 index = 0; index < int32(std::size(kMemDumpChFilterGetters)); ++index)
        writeHexField(dump, kMemDumpChannelFilterOffset + index, 1, (filter->*kMemDumpChFilterGetters[index])() + 1);
}

void SetupItemMemDump01::writeSectionControl(std::string& dump)
{
    kiv_setup::IKIV_SectionControl* buttons
        = memDumpFieldsOf<SetupItemSectionControl>(findMember("SectionControl"));
    if (!buttons)
        return;
    for (int32 index = 0; index < int32(std::size(kMemDumpSectionGetters)); ++index)
        writeHexField(dump, kMemDumpSectionControlOffset + index, 1, (buttons->*kMemDumpSectionGetters[index])() + 1);
}

// Sets the fields on the console interface itself, one setter call per digit, rather than through
// the member's setValue.
void SetupItemMemDump01::readChannelFilter(const String& text)
{
    kiv_setup::IKIV_ChFilter* filter = memDumpFieldsOf<SetupItemChannelFilter>(findMember("ChFilter"));
    if (!filter)
        return;
    // The bound comes from the setter table, which is one entry shorter than the getter table, so
    // the loop ends with digit 18.
    for (int32 index = 0; index < int32(std::size(kMemDumpChFilterSetters)); ++index) {
        int32 value = 0;
        // A digit of 1 sets the field to 0, while a digit of 0 leaves the field alone.
        if (readHexField(text, kMemDumpChannelFilterOffset + index, 1, value) && value != 0)
            (filter->*kMemDumpChFilterSetters[index])(uint8(value - 1));
    }
}

void SetupItemMemDump01::readSectionControl(const String& text)
{
    kiv_setup::IKIV_SectionControl* buttons
        = memDumpFieldsOf<SetupItemSectionControl>(findMember("SectionControl"));
    // When the member or its interface is absent, the button digits are passed over and
    // setValueText goes on with the trailing field.
    if (!buttons)
        return;
    for (int32 index = 0; index < int32(std::size(kMemDumpSectionSetters)); ++index) {
        int32 value = 0;
        // The check for zero also protects the cast: 0 - 1 would become 255 as uint8.
        if (readHexField(text, kMemDumpSectionControlOffset + index, 1, value) && value != 0)
            (buttons->*kMemDumpSectionSetters[index])(uint8(value - 1));
    }
}
