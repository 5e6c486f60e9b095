#pragma once

#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A frame that lays its content out in a row.
class UIRowElement : public UIKindedElement<UIRowElement, UIFrameElement, UIElementKind::Row> {
public:
    UIRowElement() = default;
};

} // namespace Quillmark
