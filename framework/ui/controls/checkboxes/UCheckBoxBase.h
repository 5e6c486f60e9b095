#pragma once

#include "ui/graphics/text/UFont.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UColor;
class UDrawPort;

// A two-state control drawn by the framework: a box (drawn by the kind) followed by the
// title, the view's name. Off while the value is at its minimum, on otherwise; a click
// sets the maximum or the minimum, and so does the space bar unless a key command takes
// it. The control takes the keyboard focus and sizes its width to box and title.
class UCheckBoxBase : public UControl {
    QM_CLASS(UCheckBoxBase, UControl)
public:
    // Bits of the check box flags.
    static constexpr uint16 kRadio = 0x1;
    static constexpr uint16 kCustomFont = 0x2;
    static constexpr uint16 kMomentary = 0x4;

    // The gap between box and title.
    static constexpr int32 kTitleGap = 5;

    // Each kind's constructor ends by sizing the width.
    UCheckBoxBase(const URect& rect, UValue* value, const char16* title);
    // Shares the value; the same flags and title font.
    UCheckBoxBase(const UCheckBoxBase& other) = default;
    UCheckBoxBase& operator=(const UCheckBoxBase&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UCheckBoxBase(*this); }

    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    // The space bar.
    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override { invalidate(); }
    void onFocusLost() override { invalidate(); }
    // The dotted outline round the title.
    void drawFocus(bool focused) override;
    // The title; the width follows it.
    void setName(const char16* name) override;
    // The width of box and title; the arguments are not used.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // The title font: font index of the drawing layer's table in the colour and style, or
    // a copy of font. The width follows.
    virtual void setTitleFont(int32 fontIndex, const UColor& color, int32 style);
    virtual void setTitleFont(const UFont& font);
    virtual void drawBox(UDrawPort&) { }
    virtual int32 getBoxSize() { return 0; }

    bool isOn() { return getValue() != getMin(); }
    uint16 getCheckFlags() const { return m_checkFlags; }
    void setCheckFlags(uint16 bits, bool on) { m_checkFlags = on ? uint16(m_checkFlags | bits) : uint16(m_checkFlags & ~bits); }

protected:
    // The box of a square kind: 13 wide, centred vertically.
    URect squareBox();
    UFont titleFont();

private:
    void toggle();

    UFont m_titleFont;
    uint16 m_checkFlags = 0;
};

} // namespace Quillmark
