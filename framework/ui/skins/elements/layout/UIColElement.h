#pragma once

#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A frame that lays its content out in a column.
class UIColElement : public UIKindedElement<UIColElement, UIFrameElement, UIElementKind::Col> {
public:
    UIColElement() = default;
};

} // namespace Quillmark
