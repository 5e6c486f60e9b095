#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// An item of a tag list; keeps every attribute of its tag.
class UIItemElement : public UIElement {
public:
    static constexpr int32 kKind = 106;

    UIItemElement() = default;

    // Name (else "template") and data, then a copy of every attribute of the tag.
    void readAttributes(const CmArray& list) override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // The value of a kept attribute; empty when missing.
    const char8* getKeptText(const char8* name) const;

    FString title;
    // Null until read.
    OPtr<CmArray> attributes;
};

} // namespace Quillmark
