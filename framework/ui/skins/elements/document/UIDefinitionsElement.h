#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The definitions section: named integers.
class UIDefinitionsElement : public UIKindedElement<UIDefinitionsElement, UIElement, UIElementKind::Definitions> {
public:
    UIDefinitionsElement() = default;
};

} // namespace Quillmark
