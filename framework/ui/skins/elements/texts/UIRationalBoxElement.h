#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// An edit box for rational values.
class UIRationalBoxElement : public UIKindedElement<UIRationalBoxElement, UITextElement, 64> {
public:
    UIRationalBoxElement() = default;
};

} // namespace Quillmark
