#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The templates section: the templates, kept by name.
class UITemplatesElement : public UIKindedElement<UITemplatesElement, UIElement, UIElementKind::Templates> {
public:
    UITemplatesElement() = default;
};

} // namespace Quillmark
