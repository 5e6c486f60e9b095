/*
 * Holds a colour with its group and lets a transform replace it for a while. The attributes carry
 * both value and group, the binary form the value without the group. setTransformedValue() and
 * restoreLoadedValue() work as a pair through the saved colours and a flag.
 */
#include "ui/skins/elements/styles/UIColorElement.h"

#include "base/core/string/String.h"
#include "ui/skins/model/UIBinaryRecords.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void UIColorElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    attributes.getColorAttribute("value", value);
    group = uint32(SkinSyntax::parseGroup(attributes.getAttribute("group")));
}

void UIColorElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setColorAttribute("value", value);
    String words;
    SkinSyntax::formatGroup(int32(group), words);
    attributes.setAttribute("group", words);
}

bool UIColorElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && UIBinaryRecords::readColor(stream, value);
}

bool UIColorElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && UIBinaryRecords::writeColor(stream, value);
}

void UIColorElement::setTransformedValue(const UColor& color)
{
    // Saved at the first transform only: if red becomes green and then blue, red is still what
    // gets restored.
    if (!m_transformed)
        m_loadedValue = value;
    m_transformed = true;
    value = color;
    m_transformedValue = color;
}

void UIColorElement::restoreLoadedValue()
{
    // A value that differs from the latest transform's result was assigned directly since then, so
    // it is kept.
    if (m_transformed && value == m_transformedValue)
        value = m_loadedValue;
    m_transformed = false;
}

} // namespace Quillmark
