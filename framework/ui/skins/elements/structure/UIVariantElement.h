#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// Content used only when a condition holds. The name holds the condition.
class UIVariantElement : public UIElement {
public:
    static constexpr int32 kKind = 38;

    UIVariantElement() = default;

    // "condition" into the name; the base attributes are not read.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }
};

} // namespace Quillmark
