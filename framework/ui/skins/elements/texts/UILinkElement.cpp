#include "ui/skins/elements/texts/UILinkElement.h"

#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void UILinkElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    const char16* shown = SkinSyntax::translateSkinText(SkinAttributes::getAttribute(list, "href"));
    href.assign(shown ? shown : u"");
}

void UILinkElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("href", href);
}

bool UILinkElement::isValid() const { return !href.isEmpty() || hasName(); }

bool UILinkElement::readBinary(FStreamer& stream) { return UIViewElement::readBinary(stream) && href.readFromStream(stream); }

bool UILinkElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(href, stream);
}

} // namespace Quillmark
