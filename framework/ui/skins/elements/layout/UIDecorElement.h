#pragma once

#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A decoration.
class UIDecorElement : public UIViewElement {
public:
    static constexpr int32 kKind = 77;

    // Choice of "style": the drawing kinds, the first found in table order counting.
    static const SkinWord kStyles[];

    UIDecorElement() = default;

    // The common view attributes, then "style" ("workarea" when none is found) and "bgcolor".
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style; the background colour is not part of it.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // One named drawing kind.
    int32 style = 0;
    FString bgColor;
};

} // namespace Quillmark
