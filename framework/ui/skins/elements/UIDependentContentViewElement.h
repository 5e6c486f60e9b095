#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view whose content depends on a value.
class UIDependentContentViewElement : public UIViewElement {
public:
    static constexpr int32 kKind = 95;

    UIDependentContentViewElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString templateName;
};

} // namespace Quillmark
