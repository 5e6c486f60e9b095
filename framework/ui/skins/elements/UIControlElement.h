#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A generic control; keeps every attribute of its tag for the control it creates.
class UIControlElement : public UIViewElement, public UIKeptAttributes {
public:
    static constexpr int32 kKind = 47;

    UIControlElement() = default;

    bool isValid() const override;
    // Name and data, then a copy of every attribute of the tag.
    void readAttributes(const CmArray& list) override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }
};

} // namespace Quillmark
