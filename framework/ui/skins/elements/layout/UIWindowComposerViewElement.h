#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A window composer view.
class UIWindowComposerViewElement : public UIKindedElement<UIWindowComposerViewElement, UIViewElement, UIElementKind::WindowComposerView> {
public:
    UIWindowComposerViewElement() = default;
};

} // namespace Quillmark
