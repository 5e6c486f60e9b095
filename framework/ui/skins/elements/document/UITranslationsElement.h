#pragma once

#include "ui/skins/elements/document/UIIncludeElement.h"

namespace Quillmark {

// A translation file of the skin.
class UITranslationsElement : public UIIncludeElement {
public:
    static constexpr int32 kKind = 26;

    UITranslationsElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIIncludeElement::isKindOf(kind); }
};

} // namespace Quillmark
