#include "ui/skins/elements/lists/UIColumnElement.h"

#include "base/core/string/String.h"
#include "ui/skins/elements/lists/UIColumnsElement.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIColumnElement::kTypes[] = {
    { "text", 0x1 },
    { "counter", 0x2 },
    { "checkbox", 0x4 },
    { "checkmark", 0x8 },
    { "bitmap", kBitmapType },
    { nullptr, 0 },
};

const SkinWord UIColumnElement::kFlags[] = {
    { "edit", 0x10000 },
    { "doubleclick", 0x20000 },
    { nullptr, 0 },
};

void UIColumnElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    SkinAttributeReader(list).readTitle(title);
    just = SkinSyntax::parseAlignment(value("just"), kLeft);
    SkinSyntax::parseDecimal(value("width"), width);
    SkinSyntax::parseDecimal(value("minwidth"), minWidth);
    const char16* translatedTip = SkinSyntax::translateSkinText(value("tip"));
    tip.assign(translatedTip ? translatedTip : u"");
    if (const char8* words = value("style"))
        style = uint32(SkinSyntax::parseChoice(words, kTypes)) | SkinSyntax::parseStyle(words, kFlags);
    disable = SkinSyntax::parseStyle(value("disable"), UIColumnsElement::kStyles);
    if ((style & kBitmapType) && value("bitmap"))
        m_data.assign(value("bitmap"));
}

void UIColumnElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("title", title);
    String words;
    SkinSyntax::formatAlignment(just, kLeft, words);
    attributes.setAttribute("just", words);
    attributes.setIntAttribute("width", width, false);
    attributes.setIntAttribute("minwidth", minWidth, false);
    attributes.setAttribute("tip", tip);
    words.assign("");
    SkinSyntax::formatChoice(style & kTypeMask, kTypes, words);
    String flags;
    SkinSyntax::formatStyle(style & ~kTypeMask, kFlags, flags);
    if (!words.isEmpty() && !flags.isEmpty())
        words.append("|");
    words.append(flags);
    attributes.setAttribute("style", words);
    if (style & kBitmapType)
        attributes.setAttribute("bitmap", m_data);
    words.assign("");
    attributes.setStyleAttribute("disable", disable, UIColumnsElement::kStyles);
}

} // namespace Quillmark
