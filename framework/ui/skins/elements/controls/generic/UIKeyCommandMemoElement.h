#pragma once

#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A key command memo; keeps, writes and streams its attributes as a control does, but
// needs no class.
class UIKeyCommandMemoElement : public UIKindedElement<UIKeyCommandMemoElement, UIControlElement, UIElementKind::KeyCommandMemo> {
public:
    UIKeyCommandMemoElement() = default;

    bool isValid() const override;
};

} // namespace Quillmark
