#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// Exchangeable content.
class UIExchangeableElement : public UIViewElement {
public:
    static constexpr int32 kKind = 104;

    UIExchangeableElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString templateList;
    int32 style = 0;
};

} // namespace Quillmark
