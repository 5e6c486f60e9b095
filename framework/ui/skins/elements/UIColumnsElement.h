#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// The column set of a list view.
class UIColumnsElement : public UIElement {
public:
    static constexpr int32 kKind = 90;

    UIColumnsElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    uint32 style = 0;
    FString autosave;
};

} // namespace Quillmark
