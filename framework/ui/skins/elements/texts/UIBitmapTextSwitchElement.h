#pragma once

#include "ui/skins/elements/controls/buttons/UISwitchElement.h"

namespace Quillmark {

// A switch drawn with bitmap text.
class UIBitmapTextSwitchElement : public UISwitchElement {
public:
    static constexpr int32 kKind = 101;

    UIBitmapTextSwitchElement() = default;

    // The switch attributes, then "fontNames" and "margin" (kept when absent or empty).
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    // Complete with font names only.
    bool isValid() const override;
    // Kinds without binary form: false at once.
    bool readBinary(FStreamer&) override { return false; }
    bool writeBinary(FStreamer&) const override { return false; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UISwitchElement::isKindOf(kind); }

    FString fontNames;
    int32 margin = 0;
};

} // namespace Quillmark
