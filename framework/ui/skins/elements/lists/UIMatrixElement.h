#pragma once

#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A matrix.
class UIMatrixElement : public UIKindedElement<UIMatrixElement, UIListBoxElement, UIElementKind::Matrix> {
public:
    UIMatrixElement() = default;
};

} // namespace Quillmark
