#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The definitions section: named integers.
class UIDefinitionsElement : public UIKindedElement<UIDefinitionsElement, UIElement, 29> {
public:
    UIDefinitionsElement() = default;
};

} // namespace Quillmark
