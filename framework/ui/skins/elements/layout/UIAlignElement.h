#pragma once

#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A container that aligns its content.
class UIAlignElement : public UIViewElement {
public:
    static constexpr int32 kKind = 48;

    // "style" flags.
    static const SkinWord kStyles[];
    // Centred both ways: the style without a known flag.
    static constexpr uint32 kCentered = 0x3;

    UIAlignElement() = default;

    // The common view attributes, then "group" and "style".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then group and style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = kCentered;
    FString group;
};

} // namespace Quillmark
