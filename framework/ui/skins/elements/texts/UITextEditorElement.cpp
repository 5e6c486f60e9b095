#include "ui/skins/elements/texts/UITextEditorElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UITextEditorElement::kStyles[] = {
    { "border", 0x1 },
    { "wordwrap", 0x2 },
    { "sync-on-detach", 0x4 },
    { "sync-on-focus", 0x8 },
    { nullptr, 0 },
};

void UITextEditorElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    bgColor.assign(SkinAttributes::getAttribute(list, "bgcolor"));
}

void UITextEditorElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("bgcolor", bgColor);
}

bool UITextEditorElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style);
}

bool UITextEditorElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
