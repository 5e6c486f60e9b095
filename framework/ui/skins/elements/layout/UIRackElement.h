#pragma once

#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A rack container.
class UIRackElement : public UIKindedElement<UIRackElement, UIRowColElement, 74> {
public:
    UIRackElement() = default;
};

} // namespace Quillmark
