#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A named list of tag items.
class UITagListElement : public UIKindedElement<UITagListElement, UIElement, UIElementKind::TagList> {
public:
    UITagListElement() = default;
};

} // namespace Quillmark
