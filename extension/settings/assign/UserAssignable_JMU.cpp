/*
 * Creates the six banks and keeps the panel bank and side, whose setters share one routine for
 * range check, storing and message.
 */
#include "extension/settings/assign/UserAssignable_JMU.h"

#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/assign/UserAssignableBank_JMU.h"

using namespace Quillmark;

UserAssignable_JMU::UserAssignable_JMU(INewXmlHandler* owner)
    : KIV_UserAssignable(owner, "UserAssign")
{
    // The numbers run from 0 to 5 and select each bank's defaults, so kBankCount has to stay above
    // UserAssignableBank_JMU::kAdrBank.
    for (int32 bankNo = 0; bankNo < kBankCount; ++bankNo)
        addBank(adoptRef(new UserAssignableBank_JMU(*this, bankNo)));
}

tresult UserAssignable_JMU::setPanelBank(uint8 bank)
{
    return changePanelValue(m_panelBank, bank, kMaxPanelBank);
}

tresult UserAssignable_JMU::setPanelBankSide(uint8 side)
{
    return changePanelValue(m_panelBankSide, side, kMaxPanelBankSide);
}

tresult UserAssignable_JMU::changePanelValue(uint8& stored, uint8 value, uint8 maximum)
{
    if (value > maximum)
        return kResultFalse;
    if (value == stored)
        return kResultOk;
    // Stored before the message is posted, so that a receiver asking the getter finds the new
    // value.
    stored = value;
    postChange(value);
    return kResultOk;
}

void UserAssignable_JMU::readXmlAttributes(const char8** attributes)
{
    // Reading uses the setters too: a 6 is refused and the earlier bank stays, and a changed value
    // posts its message.
    setPanelBank(uint8(readInteger(attributes, "panelBank")));
    setPanelBankSide(uint8(readInteger(attributes, "panelBankSide")));
}

void UserAssignable_JMU::writeXmlAttributes(XmlStreamWriter& writer)
{
    writer.addAttributeInt64("panelBank", m_panelBank);
    writer.addAttributeInt64("panelBankSide", m_panelBankSide);
}
