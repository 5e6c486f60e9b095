#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view list; keeps every attribute of its tag. Its binary form is the view form alone.
class UIViewListElement : public UIViewElement, public UIKeptAttributes {
public:
    static constexpr int32 kKind = 108;

    UIViewListElement() = default;

    // The common view attributes, then a copy of every attribute of the tag.
    void readAttributes(const CmArray& list) override;
    // The kept attributes, then the common view attributes over them.
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }
};

} // namespace Quillmark
