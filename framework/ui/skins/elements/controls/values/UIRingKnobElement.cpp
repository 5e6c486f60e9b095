#include "ui/skins/elements/controls/values/UIRingKnobElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIRingKnobElement::kRingStyles[] = {
    { "sizable", 0x40 },
    { "rollover", 0x400 },
    { "centered", 0x800 },
    { nullptr, 0 },
};

void UIRingKnobElement::readAttributes(const XmlTagAttributes& list)
{
    UIKnobElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    style |= SkinSyntax::parseStyle(value("style"), kRingStyles);
    SkinSyntax::parseDecimal(value("innersize"), innerSize);
    nameLeft.assign(value("nameleft"));
    nameRight.assign(value("nameright"));
    nameAlt.assign(value("namealt"));
    overlay.assign(value("overlay"));
    backColor.assign(value("backcolor"));
    ringColor.assign(value("ringcolor"));
    reverseColor.assign(value("reversecolor"));
}

void UIRingKnobElement::writeAttributes(CmArray& list) const
{
    UIKnobElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.appendStyleAttribute("style", style, kRingStyles);
    attributes.setIntAttribute("innersize", innerSize, false);
    attributes.setAttribute("nameleft", nameLeft);
    attributes.setAttribute("nameright", nameRight);
    attributes.setAttribute("namealt", nameAlt);
    attributes.setAttribute("overlay", overlay);
    attributes.setAttribute("backcolor", backColor);
    attributes.setAttribute("ringcolor", ringColor);
    attributes.setAttribute("reversecolor", reverseColor);
}

} // namespace Quillmark
