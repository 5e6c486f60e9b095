#include "ui/skins/elements/lists/UIViewListElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIViewListElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    keepAttributes(list);
}

void UIViewListElement::writeAttributes(CmArray& list) const
{
    OPtr<CmArray> common = SkinAttributes::copyList(CmArray());
    if (!common)
        return;
    UIViewElement::writeAttributes(*common);
    writeKeptAttributes(list, *common);
}

} // namespace Quillmark
