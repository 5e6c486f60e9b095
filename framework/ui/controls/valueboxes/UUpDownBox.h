#pragma once

#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UDrawPort;
class UPolygon;

// A small arrow control bound to a value. As a pair of arrow buttons ("updown" or
// "leftright") it steps the value, repeating while the button is held; as a single arrow
// button it is a momentary button whose value sits at its maximum while pressed and at its
// minimum otherwise, pulsing while held with "repeat".
class UUpDownBox : public UControl {
    QM_CLASS(UUpDownBox, UControl)
public:
    // Style bits.
    static constexpr uint32 kUpDown = 0x1;
    static constexpr uint32 kLeftRight = 0x2;
    static constexpr uint32 kUp = 0x4;
    static constexpr uint32 kDown = 0x8;
    static constexpr uint32 kLeft = 0x10;
    static constexpr uint32 kRight = 0x20;
    static constexpr uint32 kTransparent = 0x40;
    static constexpr uint32 kRepeat = 0x80;
    // The flat look of a data field; set by the code that makes the box, never by a skin.
    static constexpr uint32 kFlat = 0x100;

    // Repeat timings in milliseconds: two buttons step at the press, after kFirstStepDelay
    // and then every kStepDelay; a single "repeat" button pulses after kFirstPulseDelay and
    // then every kStepDelay.
    static constexpr int32 kFirstStepDelay = 200;
    static constexpr int32 kStepDelay = 50;
    static constexpr int32 kFirstPulseDelay = 300;

    // value null: a new integer value 0..100. name may be null.
    UUpDownBox(const URect& frame, uint32 style, UValue* value, const char16* name);
    // Shares the value; copies the arrow colour and the background.
    UUpDownBox(const UUpDownBox& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UUpDownBox(*this); }

    bool draw(const URect& update) override;
    // Nothing with "transparent".
    bool redraw(const URect& r) override;
    // Two buttons step while held; a single button holds the value at its maximum.
    bool onMouseDown(UPoint& p) override;
    virtual void stepDown();
    virtual void stepUp();

    const UColor& getArrowColor() const { return m_arrowColor; }
    void setArrowColor(const UColor& color) { m_arrowColor = color; }
    const UBrush& getBackground() const { return m_background; }
    void setBackground(const UBrush& brush) { m_background = brush; }
    // The arrow's side in pixels for the buttons as the style draws them.
    int32 arrowSize();

private:
    enum Part : int32 {
        kNoPart = 0,
        kUpPart = 1,
        kDownPart = 2,
    };

    bool hasStyle(uint32 bits) { return (getStyle() & bits) != 0; }
    bool isTwoButtons() { return hasStyle(kUpDown | kLeftRight); }
    void clientSize(int32& width, int32& height);
    // The halves of the two buttons: first the upper (or left) one.
    void halves(Rect& first, Rect& second);
    void drawTwoButtons(UDrawPort& port);
    void drawSingleButton(UDrawPort& port);
    void drawArrow(UDrawPort& port, UPolygon& arrow);
    Part partAt(const UPoint& p);
    void drawPressed(Part part);
    void trackTwoButtons(const UPoint& p);
    void trackSingleButton();
    void setNotifying(int32 value);

    UColor m_arrowColor { kBlack };
    UBrush m_background { kWhite };
};

} // namespace Quillmark
