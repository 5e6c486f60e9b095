#include "ui/skins/elements/layout/UIFrameElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The default scheme's margin, which a frame without margin or spacing takes; 0 without a
// default scheme.
int32 defaultFrameMargin()
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
    return scheme ? scheme->getMetric(UScheme::kMargin) : 0;
}

} // namespace

void UIFrameElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    SkinSyntax::parseDecimal(value("width"), width);
    SkinSyntax::parseDecimal(value("height"), height);
    if (!SkinSyntax::parseDecimal(value("margin"), margin))
        margin = defaultFrameMargin();
    if (!SkinSyntax::parseDecimal(value("spacing"), spacing))
        spacing = defaultFrameMargin();
    if (const char8* attachment = value("attach"))
        attach = uint32(SkinSyntax::parseAttachment(attachment));
    style = SkinSyntax::parseStyle(value("style"), UIRowColElement::kStyles) & ~kDirections;
    SkinAttributeReader(list).readTitle(title);
}

void UIFrameElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setIntAttribute("width", width, false);
    attributes.setIntAttribute("height", height, false);
    attributes.setIntAttribute("margin", margin, false);
    attributes.setIntAttribute("spacing", spacing, false);
    if (attach == SkinWordTables::kAttachAll)
        attributes.setAttribute("attach", "all");
    else
        attributes.setStyleAttribute("attach", attach, SkinWordTables::kAttachment);
    attributes.setStyleAttribute("style", style & ~kDirections, UIRowColElement::kStyles);
    attributes.setAttribute("title", title);
}

bool UIFrameElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && stream.readInt32(width) && stream.readInt32(height) && stream.readInt32(margin)
        && stream.readInt32(spacing) && stream.readInt32u(style);
}

bool UIFrameElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && stream.writeInt32(width) && stream.writeInt32(height)
        && stream.writeInt32(margin) && stream.writeInt32(spacing) && stream.writeInt32u(style);
}

} // namespace Quillmark
