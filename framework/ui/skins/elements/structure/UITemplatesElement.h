#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The templates section: the templates, kept by name.
class UITemplatesElement : public UIElement {
public:
    static constexpr int32 kKind = 33;

    UITemplatesElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
