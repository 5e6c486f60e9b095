#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The resources section: bitmaps and the other resource elements, kept by name.
class UIResourcesElement : public UIKindedElement<UIResourcesElement, UIElement, UIElementKind::Resources> {
public:
    UIResourcesElement() = default;
};

} // namespace Quillmark
