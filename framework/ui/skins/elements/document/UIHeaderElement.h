#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The header section: infos, includes, translations and header bitmaps.
class UIHeaderElement : public UIElement {
public:
    static constexpr int32 kKind = 3;

    UIHeaderElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
