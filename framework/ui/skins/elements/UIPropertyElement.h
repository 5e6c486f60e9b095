#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named value. The name holds the name and the data holds the value.
class UIPropertyElement : public UIElement {
public:
    static constexpr int32 kKind = 41;

    UIPropertyElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString title;
    FString extra;
    FString condition;
    uint32 style = 0;
};

} // namespace Quillmark
