#include "ui/skins/elements/document/UICustomItemElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UICustomItemElement::kStyles[] = {
    { "fixed", 0x1 },
    { "hidden", 0x2 },
    { "variant", 0x8 },
    { "sizable", 0x10 },
    { "floating", 0x20 },
    { nullptr, 0 },
};

void UICustomItemElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    auto text = [&list](const char8* name) {
        const char8* value = SkinAttributes::getAttribute(list, name);
        return value ? value : "";
    };
    SkinAttributeReader(list).readTitle(title);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    group.assign(text("group"));
    condition.assign(text("condition"));
    command.assign(text("command"));
    alternative.assign(text("alternative"));
    controller.assign(text("controller"));
    family.assign(text("family"));
    String keys(text("shortcut"));
    keys.toWideString(kCodePageAnsi);
    shortcut = UKeyCode();
    shortcut.fromString(keys, false);
}

void UICustomItemElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("title", title);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("group", group);
    attributes.setAttribute("condition", condition);
    attributes.setAttribute("command", command);
    attributes.setAttribute("alternative", alternative);
    attributes.setAttribute("controller", controller);
    attributes.setAttribute("family", family);
    String keys;
    shortcut.toString(keys, false);
    attributes.setAttribute("shortcut", keys);
}

bool UICustomItemElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && stream.readInt32u(style) && title.readFromStream(stream)
        && group.readFromStream(stream) && condition.readFromStream(stream);
}

bool UICustomItemElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && stream.writeInt32u(style) && CmString::writeStringToStreamer(title, stream)
        && CmString::writeStringToStreamer(group, stream) && CmString::writeStringToStreamer(condition, stream);
}

} // namespace Quillmark
