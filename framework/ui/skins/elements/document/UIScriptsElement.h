#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The scripts section.
class UIScriptsElement : public UIElement {
public:
    static constexpr int32 kKind = 27;

    UIScriptsElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
