/*
 * Packs the custom-control settings into a text of two hexadecimal digits per control and unpacks
 * such a text again. The constructor adds a type and a trigger member per control under keys built
 * by customControlKey, and both directions find them later by the same keys. A member that was not
 * added reads as 0 and is skipped on a set.
 */
#include "extension/settings/unit/SetupItemGPIOCustomControlGroup.h"

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlTrigger.h"
#include "extension/settings/unit/SetupItemGPIOCustomControlType.h"

using namespace Quillmark;

namespace {

const char8* const kCustomControlType = "Type";
const char8* const kCustomControlTrigger = "Trigger";
constexpr int32 kCustomControlTypeShift = 6;
constexpr int32 kCustomControlTriggerShift = 4;

// The number in the key counts from 1: control 3 with "Type" gives "GPIOCustomControl3Type".
// Callers holding an index from 0 add 1 first.
String customControlKey(int32 control, const char8* kind)
{
    String key;
    key.printf("GPIOCustomControl%d%s", control, kind);
    return key;
}

// A control's byte: the type in the top two bits and, for the types 2 and 3, the trigger
// plus 1 in the next two.
int32 customControlByte(int32 type, int32 trigger)
{
    // Without a valid type the whole byte is 0, so the trigger is not carried either.
    if (type < 1 || type > 3)
        return 0;
    const int32 typeBits = type << kCustomControlTypeShift;
    if (type == 1)
        return typeBits;
    // Type 2 with trigger 1 gives 0x80 | 2 << 4 = 0xa0. The plus 1 keeps trigger 0 apart from an
    // empty field.
    return typeBits | ((trigger + 1) & 3) << kCustomControlTriggerShift;
}

} // namespace

SetupItemGPIOCustomControlGroup::SetupItemGPIOCustomControlGroup(FUnknown* hostContext, SetupDevice* owner)
    : SetupItemGroup(owner)
{
    // The one group of custom controls.
    setNameAndPath("GPIOCustomControlGroup1", "gpi/custom_control/group1");
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext);
    for (int32 control = 0; control < kControlCount; ++control) {
        const int32 number = control + 1;
        addItem(setup, "JMX-100", customControlKey(number, kCustomControlType).narrowText(),
            adoptRef<SetupItem>(new SetupItemGPIOCustomControlType));
        addItem(setup, "JMX-100", customControlKey(number, kCustomControlTrigger).narrowText(),
            adoptRef<SetupItem>(new SetupItemGPIOCustomControlTrigger));
    }
}

String& SetupItemGPIOCustomControlGroup::getValueText(String& out)
{
    // Unset controls before the last set one still take their two digits, since a control is found
    // by its position alone.
    int32 count = 0;
    for (int32 control = 0; control < kControlCount; ++control) {
        if (controlValue(control, kCustomControlType) != 0)
            count = control + 1;
    }
    std::string text(size_t(count * 2), '0');
    for (int32 control = 0; control < count; ++control) {
        const int32 byte = customControlByte(controlValue(control, kCustomControlType),
            controlValue(control, kCustomControlTrigger));
        writeHexField(text, control * 2, 2, byte);
    }
    return out.assign(text.c_str());
}

void SetupItemGPIOCustomControlGroup::setValueText(const String& text)
{
    const String padded = paddedText(text, kControlCount * 2);
    for (int32 control = 0; control < kControlCount; ++control) {
        const int32 byte = readHexFieldOrZero(padded, control * 2, 2);
        // The byte is at most 255, so the shift leaves 0 to 3, the range of the type member.
        if (SetupItem* type = controlMember(control, kCustomControlType))
            type->setValue(byte >> kCustomControlTypeShift);
        const int32 trigger = (byte >> kCustomControlTriggerShift) & 3;
        SetupItem* triggerMember = controlMember(control, kCustomControlTrigger);
        if (trigger != 0 && triggerMember)
            triggerMember->setValue(trigger - 1);
    }
}

SetupItem* SetupItemGPIOCustomControlGroup::controlMember(int32 control, const char8* kind)
{
    return findMember(customControlKey(control + 1, kind).narrowText());
}

int32 SetupItemGPIOCustomControlGroup::controlValue(int32 control, const char8* kind)
{
    SetupItem* member = controlMember(control, kind);
    return member ? member->getValue() : 0;
}
