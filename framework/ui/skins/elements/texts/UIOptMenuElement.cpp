#include "ui/skins/elements/texts/UIOptMenuElement.h"

#include "base/core/geometry/Point.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// "transparent" repeats a text flag.
const SkinWord UIOptMenuElement::kMenuStyles[] = {
    { "transparent", 0x200 },
    { "nodropdown", 0x80000 },
    { "commandmenu", 0x100000 },
    { "testselectable", 0x200000 },
    { "menubreak", 0x400000 },
    { "popupselect", 0x800000 },
    { "popuptree", 0x40000000 },
    { "rollover", 0x1000000 },
    { "invisible", 0x2000000 },
    { "hidefirst", 0x4000000 },
    { "alwaysnotify", 0x8000000 },
    { "usemousecoords", 0x10000000 },
    { "nowheel", 0x20000000 },
    { nullptr, 0 },
};

void UIOptMenuElement::readAttributes(const XmlTagAttributes& list)
{
    UITextElement::readAttributes(list);
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kMenuStyles);
    Point position;
    int32 width = 0;
    int32 height = 0;
    if (SkinSyntax::parseSize(SkinAttributes::getAttribute(list, "popup-size"), position, width, height))
        popupSize = Rect(position.x, position.y, static_cast<int32>(int64(position.x) + width),
            static_cast<int32>(int64(position.y) + height));
    else
        popupSize = Rect();
}

void UIOptMenuElement::writeAttributes(CmArray& list) const
{
    UITextElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.appendStyleAttribute("style", style, kMenuStyles);
    attributes.setPositionAttribute("popup-size", Point(popupSize.left, popupSize.top),
        span(popupSize.left, popupSize.right), span(popupSize.top, popupSize.bottom));
}

} // namespace Quillmark
