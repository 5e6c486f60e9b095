#pragma once

#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A size handle.
class UISizeHandleElement : public UIKindedElement<UISizeHandleElement, UIViewElement, 93> {
public:
    UISizeHandleElement() = default;
};

} // namespace Quillmark
