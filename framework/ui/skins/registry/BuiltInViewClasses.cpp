#include "ui/skins/registry/BuiltInViewClasses.h"

#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/window/UOverlayView.h"

namespace Quillmark {

void BuiltInViewClasses::registerAll()
{
    static const bool registered = SkinClassRegistry::registerViewClass("overlayview", createOverlayView);
    (void)registered;
}

OPtr<UView> BuiltInViewClasses::createOverlayView(UIViewElement& element, IController*)
{
    return adoptRef<UView>(new UOverlayView(URect(element.getSize())));
}

} // namespace Quillmark
