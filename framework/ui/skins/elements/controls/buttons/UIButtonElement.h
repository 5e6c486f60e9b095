#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A button.
class UIButtonElement : public UIViewElement {
public:
    static constexpr int32 kKind = 50;

    UIButtonElement() = default;

    // The common view attributes, then "style": the whole word "default" makes the button
    // the default one.
    void readAttributes(const CmArray& list) override;
    // "style" is written, as "default", only for the default button.
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // Not carried by the binary form.
    bool isDefault = false;
};

} // namespace Quillmark
