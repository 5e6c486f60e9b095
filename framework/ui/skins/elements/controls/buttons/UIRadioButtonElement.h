#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A radio button.
class UIRadioButtonElement : public UIKindedElement<UIRadioButtonElement, UIViewElement, UIElementKind::RadioButton> {
public:
    UIRadioButtonElement() = default;
};

} // namespace Quillmark
