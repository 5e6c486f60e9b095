/*
 * Holds the numeric pad's two modes, changes them through the shared applyValue and carries them
 * to and from XML attributes. Reading uses the public setters, so a stored mode passes the same
 * range test as one set by a caller.
 */
#include "extension/console/KIV_NumericPad.h"

#include "base/xml/writer/XmlStreamWriter.h"

using namespace Quillmark;

KIV_NumericPad::KIV_NumericPad(INewXmlHandler* owner)
    : KIV_TypedSetupItem(owner)
{
    setName("NumericPad");
}

tresult KIV_NumericPad::setInputMode(uint8 value)
{
    // The limit comes from the getter that callers can ask too, so the stated and the enforced
    // range agree.
    return applyValue(m_inputMode, value, value <= getMaxInputMode(), ChangeMessage::WithValue);
}

tresult KIV_NumericPad::setMarkerMode(uint8 value)
{
    return applyValue(m_markerMode, value, value <= getMaxMarkerMode(), ChangeMessage::WithValue);
}

bool KIV_NumericPad::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag(name());
    writer.addAttributeInt64("inputMode", m_inputMode);
    writer.addAttributeInt64("markerMode", m_markerMode);
    writer.closeStartTag(1);
    return true;
}

void KIV_NumericPad::readXmlAttributes(const char8** attributes)
{
    setInputMode(static_cast<uint8>(readInteger(attributes, "inputMode")));
    setMarkerMode(static_cast<uint8>(readInteger(attributes, "markerMode")));
}
