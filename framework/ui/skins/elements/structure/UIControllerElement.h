#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// Builds its content with the sub-controller of its name.
class UIControllerElement : public UIKindedElement<UIControllerElement, UIElement, UIElementKind::Controller> {
public:
    UIControllerElement() = default;
};

} // namespace Quillmark
