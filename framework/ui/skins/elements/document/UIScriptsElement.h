#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// The scripts section.
class UIScriptsElement : public UIKindedElement<UIScriptsElement, UIElement, UIElementKind::Scripts> {
public:
    UIScriptsElement() = default;
};

} // namespace Quillmark
