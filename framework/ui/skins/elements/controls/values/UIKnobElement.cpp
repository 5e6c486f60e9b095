#include "ui/skins/elements/controls/values/UIKnobElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/controls/KnobMode.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIKnobElement::kKnobModes[] = {
    { "circular", KnobMode::kCircular },
    { "relativ-circular", KnobMode::kRelativeCircular },
    { "linear", KnobMode::kLinear },
    { nullptr, 0 },
};

// "no-background" shares its bit with "shaped".
const SkinWord UIKnobElement::kStyles[] = {
    { "popup-slider", 0x2 },
    { "rotate-handle", 0x100 },
    { "alphaDial", 0x4 },
    { "showvalue", 0x200 },
    { "invert", 0x8 },
    { "linear", 0x10 },
    { "nodraw", 0x20 },
    { "sizable", 0x40 },
    { "shaped", 0x80 },
    { "no-background", 0x80 },
    { nullptr, 0 },
};

void UIKnobElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    if (const char8* mode = value("knobmode"))
        KnobMode::set(static_cast<int16>(SkinSyntax::parseChoice(mode, kKnobModes)));
    bitmap.assign(value("bitmap"));
    if (bitmap.isEmpty()) {
        handle.assign(value("handle"));
        background.assign(value("background"));
        SkinSyntax::parsePoint(value("offset"), offset);
    }
    style = SkinSyntax::parseStyle(value("style"), kStyles);
}

void UIKnobElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("handle", handle);
    attributes.setAttribute("background", background);
    attributes.setPointAttribute("offset", offset);
    attributes.setStyleAttribute("style", style, kStyles);
}

bool UIKnobElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && handle.readFromStream(stream)
        && background.readFromStream(stream) && bitmap.readFromStream(stream) && stream.readInt32(offset.x)
        && stream.readInt32(offset.y);
}

bool UIKnobElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style)
        && CmString::writeStringToStreamer(handle, stream) && CmString::writeStringToStreamer(background, stream)
        && CmString::writeStringToStreamer(bitmap, stream) && stream.writeInt32(offset.x)
        && stream.writeInt32(offset.y);
}

} // namespace Quillmark
