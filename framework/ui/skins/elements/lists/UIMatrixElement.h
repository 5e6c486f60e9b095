#pragma once

#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A matrix.
class UIMatrixElement : public UIKindedElement<UIMatrixElement, UIListBoxElement, 89> {
public:
    UIMatrixElement() = default;
};

} // namespace Quillmark
