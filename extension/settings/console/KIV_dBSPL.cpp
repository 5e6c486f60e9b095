#include "extension/settings/console/KIV_dBSPL.h"

#include "base/xml/writer/XmlStreamWriter.h"

#include <cmath>

using namespace Quillmark;

KIV_dBSPL::KIV_dBSPL(INewXmlHandler* owner)
    : KIV_TypedSetupItem(owner)
{
    setName("dBSPL");
}

void KIV_dBSPL::setEnabled(uint8 enabled)
{
    applyValue(m_enabled, enabled, true, ChangeMessage::WithValue);
}

tresult KIV_dBSPL::setOffset(double offset)
{
    // The offset is written to the setup file and sent to the unit as a number: neither
    // could carry a NaN or an infinity.
    if (!std::isfinite(offset))
        return kResultFalse;
    return applyValue(m_offset, offset, true, ChangeMessage::NameOnly);
}

bool KIV_dBSPL::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag(name());
    writer.addAttributeFloat("offset", m_offset);
    writer.closeStartTag(1);
    return true;
}

void KIV_dBSPL::readXmlAttributes(const char8** attributes)
{
    setOffset(readFloat(attributes, "offset"));
}
