#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// An edit box for rational values.
class UIRationalBoxElement : public UIKindedElement<UIRationalBoxElement, UITextElement, UIElementKind::RationalBox> {
public:
    UIRationalBoxElement() = default;
};

} // namespace Quillmark
