#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// An animation; keeps every attribute of its tag for the animation it describes.
class UIAnimationElement : public UIElement {
public:
    static constexpr int32 kKind = 15;

    UIAnimationElement() = default;

    // Name and data, then a copy of every attribute of the tag.
    void readAttributes(const CmArray& list) override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    uint16 mode = 0;
    // Null until read.
    OPtr<CmArray> attributes;
};

} // namespace Quillmark
