/*
 * Answers typed questions about an element's attributes in two steps: getAttribute finds the text
 * in the source given to the constructor, then a SkinSyntax parser turns it into a value. Nothing
 * is kept between calls, so each one searches again. A missing attribute travels on as null, and
 * the parser decides what that means.
 */
#include "ui/skins/syntax/SkinAttributeReader.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const char8* SkinAttributeReader::getAttribute(const char8* name) const
{
    return m_tag ? SkinAttributes::getAttribute(*m_tag, name) : SkinAttributes::getAttribute(*m_items, name);
}

int32 SkinAttributeReader::getIntAttribute(const char8* name, int32 defaultValue) const
{
    // "abc" gives 0 rather than defaultValue, and "#1FF" gives 255, since the hexadecimal form
    // keeps only the low byte.
    return SkinSyntax::parseInteger(getAttribute(name), defaultValue);
}

bool SkinAttributeReader::hasIntAttribute(const char8* name, int32& value) const
{
    // True means only that text was there: "12px" gives 12 and "abc" gives 0.
    return SkinSyntax::parseDecimal(getAttribute(name), value);
}

bool SkinAttributeReader::getRectAttribute(const char8* name, Rect& rect) const
{
    return SkinSyntax::parseRect(getAttribute(name), rect);
}

bool SkinAttributeReader::getSizeAttribute(const char8* name, Point& position, int32& width, int32& height) const
{
    return SkinSyntax::parseSize(getAttribute(name), position, width, height);
}

bool SkinAttributeReader::getPointAttribute(const char8* name, Point& point) const
{
    return SkinSyntax::parsePoint(getAttribute(name), point);
}

bool SkinAttributeReader::getStyleAttribute(const char8* name, const SkinWord* table, uint32& flags) const
{
    const char8* value = SkinAttributes::nonEmpty(getAttribute(name));
    flags = SkinSyntax::parseStyle(value, table);
    return value != nullptr;
}

bool SkinAttributeReader::getChoiceAttribute(const char8* name, const SkinWord* table, int32& value) const
{
    const char8* text = SkinAttributes::nonEmpty(getAttribute(name));
    // Table order decides between several matching words, not their order in text.
    value = SkinSyntax::parseChoice(text, table);
    return text != nullptr;
}

bool SkinAttributeReader::getColorAttribute(const char8* name, UColor& color) const
{
    return SkinSyntax::parseColor(getAttribute(name), color);
}

void SkinAttributeReader::readTitle(String& title) const
{
    SkinAttributes::readTitle(getAttribute("title"), getAttribute("titleNT"), title);
}

} // namespace Quillmark
