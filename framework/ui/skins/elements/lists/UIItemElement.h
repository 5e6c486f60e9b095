#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// An item of a tag list; keeps every attribute of its tag.
class UIItemElement : public UIElement, public UIKeptAttributes {
public:
    static constexpr int32 kKind = 106;

    UIItemElement() = default;

    // Name and data (an empty name becomes "template"), the title, then a copy of every
    // attribute of the tag.
    void readAttributes(const CmArray& list) override;
    // Every copied attribute, then "name", "data" and "title", each in place of a copied
    // one of its name.
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString title;
};

} // namespace Quillmark
