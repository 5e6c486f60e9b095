#pragma once

#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A translation file of the skin.
class UITranslationsElement : public UIKindedElement<UITranslationsElement, UIIncludeElement, UIElementKind::Translations> {
public:
    UITranslationsElement() = default;
};

} // namespace Quillmark
