#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A radio button drawn with a bitmap.
class UIBitmapRadioButtonElement : public UIKindedElement<UIBitmapRadioButtonElement, UIViewElement, UIElementKind::BitmapRadioButton> {
public:
    UIBitmapRadioButtonElement() = default;
};

} // namespace Quillmark
