#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The scheme section: the named colours, sizes, fonts and cursors of the skin.
class UISchemeElement : public UIElement {
public:
    static constexpr int32 kKind = 21;

    UISchemeElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
