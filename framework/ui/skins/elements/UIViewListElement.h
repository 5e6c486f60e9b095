#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view list; keeps every attribute of its tag.
class UIViewListElement : public UIViewElement, public UIKeptAttributes {
public:
    static constexpr int32 kKind = 108;

    UIViewListElement() = default;

    // Name and data, then a copy of every attribute of the tag.
    void readAttributes(const CmArray& list) override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }
};

} // namespace Quillmark
