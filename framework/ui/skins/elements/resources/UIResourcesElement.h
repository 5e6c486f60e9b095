#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The resources section: bitmaps and the other resource elements, kept by name.
class UIResourcesElement : public UIElement {
public:
    static constexpr int32 kKind = 6;

    UIResourcesElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
