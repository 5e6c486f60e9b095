#pragma once

#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A rack container.
class UIRackElement : public UIKindedElement<UIRackElement, UIRowColElement, UIElementKind::Rack> {
public:
    UIRackElement() = default;
};

} // namespace Quillmark
