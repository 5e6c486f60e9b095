#include "ui/skins/elements/layout/UIWindowComposerElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIWindowComposerElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    const char8* storage = SkinAttributes::getAttribute(list, "storage-id");
    storageId.assign(storage ? storage : "");
    const char8* controllerText = SkinAttributes::getAttribute(list, "controller-id");
    controllerId.assign(controllerText ? controllerText : "");
}

void UIWindowComposerElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    if (!storageId.isEmpty())
        attributes.setAttribute("storage-id", storageId);
    if (!controllerId.isEmpty())
        attributes.setAttribute("controller-id", controllerId);
}

} // namespace Quillmark
