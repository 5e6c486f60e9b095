/*
 * Sets the default button layout and keeps each section on at most one button.
 */
#include "extension/settings/console/KIV_SectionControl.h"

using namespace Quillmark;

KIV_SectionControl::KIV_SectionControl(INewXmlHandler* owner)
    : KIV_FieldsSetupItem(owner, "SectionControl", { { { "button1", 7 }, { "button2", 6 }, { "button3", 8 }, { "button4", 5 }, { "button5", 9 }, { "button6", 1 }, { "button7", 4 }, { "button8", 2 }, { "button9", 3 } } }, kMaxSection)
{
}

tresult KIV_SectionControl::setField(std::size_t index, uint8 value)
{
    if (value > maximum())
        return kResultFalse;
    // Setting the same section again succeeds without a message.
    if (m_values[index] == value)
        return kResultOk;
    // From the defaults, setButton1(6) clears button2, which held 6, before button1 takes it.
    for (uint8& other : m_values) {
        if (other == value)
            other = 0;
    }
    m_values[index] = value;
    postChange();
    return kResultOk;
}
