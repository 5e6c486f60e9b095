/*
 * Keeps a copy of an element's attribute list and answers typed questions about it. Lookups go
 * through getKeptText, which turns a missing list or attribute into the empty string, so the
 * accessors treat missing and empty alike. The style readers share keptStyle, which turns that
 * empty string back into null. writeKeptAttributes goes the other way and merges the kept list
 * into an output list.
 */
#include "ui/skins/attributes/UIKeptAttributes.h"

#include "base/core/string/String.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIKeptAttributes::keepAttributes(const XmlTagAttributes& list) { attributes = SkinAttributes::copyList(list); }

const char8* UIKeptAttributes::getKeptText(const char8* name) const
{
    const char8* value = attributes ? SkinAttributes::getAttribute(*attributes, name) : nullptr;
    return value ? value : "";
}

bool UIKeptAttributes::getKeptString(const char8* name, String& text) const
{
    text.assign(getKeptText(name));
    return !text.isEmpty();
}

bool UIKeptAttributes::getKeptInt(const char8* name, int32& value) const
{
    // A missing attribute arrives as "", for which parseDecimal returns false and leaves the
    // caller's default in value.
    return SkinSyntax::parseDecimal(getKeptText(name), value);
}

bool UIKeptAttributes::getKeptAlignment(int32& alignment) const
{
    const char8* just = getKeptText("just");
    if (!*just)
        return false;
    alignment = SkinSyntax::parseAlignment(just, 0);
    return true;
}

const char8* UIKeptAttributes::keptStyle() const
{
    const char8* style = getKeptText("style");
    return *style ? style : nullptr;
}

bool UIKeptAttributes::getKeptStyle(const SkinWord* table, uint32& flags) const
{
    const char8* style = keptStyle();
    // Written even when the answer is false, unlike in getKeptInt, so a default set before the
    // call is lost.
    flags = style ? SkinSyntax::parseStyle(style, table) : 0;
    return style != nullptr;
}

bool UIKeptAttributes::getKeptStyleChoice(const SkinWord* table, int32& value) const
{
    const char8* style = keptStyle();
    value = style ? SkinSyntax::parseChoice(style, table) : 0;
    return style != nullptr;
}

bool UIKeptAttributes::getTextStyle(uint32& flags) const
{
    const char8* style = keptStyle();
    flags = style ? SkinSyntax::parseTextStyle(style) | SkinSyntax::parseStyle(style, SkinWordTables::kExtraTextStyle) : 0;
    return style != nullptr;
}

bool UIKeptAttributes::getDisplayStyle(uint32& flags) const { return getKeptStyle(SkinWordTables::kTextStyle, flags); }

bool UIKeptAttributes::getButtonStyle(int32& style) const
{
    const char8* text = keptStyle();
    style = text ? static_cast<int32>(SkinSyntax::parseButtonStyle(text)) : 0;
    return text != nullptr;
}

bool UIKeptAttributes::isDefaultButton() const
{
    const char8* style = keptStyle();
    return style && SkinSyntax::containsWord(style, "default");
}

void UIKeptAttributes::writeKeptAttributes(CmArray& list, const CmArray& over) const
{
    SkinAttributes output(list);
    auto setAll = [&output](const CmArray& items) {
        for (CmObject* item : items) {
            // The cast is unchecked: both arrays must hold FXmlAttribute objects only.
            auto* attribute = static_cast<FXmlAttribute*>(item);
            output.setAttribute(attribute->name.narrowText(), attribute->value);
        }
    };
    if (attributes)
        setAll(*attributes);
    // Must come last: a kept title "A" and a title "B" in over leave "B" in the list.
    setAll(over);
}

} // namespace Quillmark
