#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A size handle.
class UISizeHandleElement : public UIKindedElement<UISizeHandleElement, UIViewElement, UIElementKind::SizeHandle> {
public:
    UISizeHandleElement() = default;
};

} // namespace Quillmark
