#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A drag pad.
class UIDragPadElement : public UIViewElement {
public:
    static constexpr int32 kKind = 100;

    UIDragPadElement() = default;

    bool isValid() const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString source;
    FString target;
    FString color;
    URect margins;
    uint32 style = 0;
};

} // namespace Quillmark
