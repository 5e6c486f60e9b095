#pragma once

#include "base/core/object/IPtr.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A named group of properties.
class UIPropertyCollectionElement : public UIElement {
public:
    static constexpr int32 kKind = 12;

    UIPropertyCollectionElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // The property collection, built on first lookup; null until then.
    IPtr<UPropertyCollection> collection;
};

} // namespace Quillmark
