/*
 * Holds the two transport switches, each changed through the shared applyValue and stored as an
 * XML attribute. Reading goes through the setters, so stored values meet the same limit as a
 * caller's.
 */
#include "extension/console/KIV_Transport.h"

#include "base/xml/writer/XmlStreamWriter.h"

using namespace Quillmark;

KIV_Transport::KIV_Transport(INewXmlHandler* owner)
    : KIV_TypedSetupItem(owner)
{
    setName("Transport");
}

tresult KIV_Transport::setTempoClick(uint8 value)
{
    // The value is unsigned, so this one comparison leaves just 0 and 1.
    return applyValue(m_tempoClick, value, value <= 1, ChangeMessage::WithValue);
}

tresult KIV_Transport::setPanelMode(uint8 value)
{
    return applyValue(m_panelMode, value, value <= 1, ChangeMessage::WithValue);
}

bool KIV_Transport::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag(name());
    writer.addAttributeInt64("tempoClick", m_tempoClick);
    writer.addAttributeInt64("panelMode", m_panelMode);
    writer.closeStartTag(1);
    return true;
}

void KIV_Transport::readXmlAttributes(const char8** attributes)
{
    setTempoClick(static_cast<uint8>(readInteger(attributes, "tempoClick")));
    setPanelMode(static_cast<uint8>(readInteger(attributes, "panelMode")));
}
