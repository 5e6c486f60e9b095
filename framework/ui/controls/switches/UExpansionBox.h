#pragma once

#include "ui/controls/switches/USwitchBase.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// The small plus/minus box that opens and closes an expand view through their shared
// value: a 9 x 9 box centred in the client area, showing a minus while the value is above
// its minimum (expanded) and a plus otherwise, unless the box style forces one sign.
// Clicks toggle the value as on any switch.
class UExpansionBox : public USwitchBase {
    QM_CLASS(UExpansionBox, USwitchBase)
public:
    // Box style bits.
    static constexpr int32 kOpaque = 0x1;
    static constexpr int32 kTransparent = 0x4;
    static constexpr int32 kAlwaysMinus = 0x8;
    static constexpr int32 kAlwaysPlus = 0x10;
    static constexpr int32 kBoxSize = 9;

    // The box style of a "boxStyle" text: kOpaque without one; otherwise kTransparent when
    // it holds "transparent" (else kOpaque), plus kAlwaysPlus when it holds "plus", else
    // kAlwaysMinus when it holds "minus".
    static int32 parseBoxStyle(const char8* text);

    // value null: its own on/off value. Without a forced sign the switch is an on/off one
    // (kOnOff added to controlStyle).
    UExpansionBox(const URect& frame, UValue* value, int32 boxStyle, int32 controlStyle);
    UExpansionBox(const UExpansionBox& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UExpansionBox(*this); }

    int32 getBoxStyle() const { return m_boxStyle; }
    const UColor& getFillColor() const { return m_fillColor; }
    const UColor& getPenColor() const { return m_penColor; }
    void setFillColor(const UColor& color) { m_fillColor = color; }
    void setPenColor(const UColor& color) { m_penColor = color; }
    // The sign drawn now.
    bool showsMinus();
    // The box in client coordinates: centred, an even width or height cut by one.
    Rect getBoxRect();

    bool draw(const URect& update) override;

private:
    int32 m_boxStyle;
    UColor m_fillColor { kWhite };
    UColor m_penColor { kBlack };
};

} // namespace Quillmark
