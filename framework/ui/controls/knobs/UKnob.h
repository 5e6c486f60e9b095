#pragma once

#include "ui/controls/knobs/KnobDragState.h"
#include "ui/views/controls/UControl.h"

#include <memory>

namespace Quillmark {

class UDrawPort;

// The rotary control: the user turns its value by dragging around it or along it, by the
// wheel, through a popup slider, or back to the default with the reset click. It works on
// the value's normalized position v; with "invert" it shows and sets 1 - v.
//
// A drag follows the window's mouse moves while the knob is its window's mouse view and
// holds the mouse capture; the idle pass ends it when the button came up elsewhere. How a
// drag turns the value is the shared knob mode (KnobMode), read at the press.
//
// The plain knob draws a grey circle and a line from the centre to the value's point;
// the bitmap knobs replace eraseIndicator, drawFace and drawIndicator.
class UKnob : public UControl {
    QM_CLASS(UKnob, UControl)
public:
    // Style flags.
    static constexpr uint32 kPopupSlider = 0x2;
    // A 360-degree sweep instead of 270 degrees, and never linear.
    static constexpr uint32 kAlphaDial = 0x4;
    static constexpr uint32 kInvert = 0x8;
    // A linear drag whatever the knob mode.
    static constexpr uint32 kLinearStyle = 0x10;
    static constexpr uint32 kNoDraw = 0x20;
    // The bitmaps follow the view's size.
    static constexpr uint32 kSizable = 0x40;
    // "shaped" or "no-background".
    static constexpr uint32 kShaped = 0x80;
    static constexpr uint32 kRotateHandle = 0x100;
    static constexpr uint32 kShowValue = 0x200;

    // The change of v per pixel of a linear drag: 200 pixels cover the range, 2000 with
    // Shift.
    static constexpr float kPixelFactor = 0.005f;
    static constexpr float kFinePixelFactor = 0.0005f;
    // The largest change one step of a circular drag over the 270-degree sweep may make.
    static constexpr float kMaxJump = 0.5f;

    // value null: a new integer value 0..100. The radius is half the frame's width.
    UKnob(const URect& frame, uint32 style, UValue* value);
    // The same frame, value, style, radius and last indicator point; a drag state of its
    // own.
    UKnob(const UKnob& other);
    UKnob& operator=(const UKnob&) = delete;
    ~UKnob() override;

    [[nodiscard]] CmObject* clone() const override { return new UKnob(*this); }

    // A horizontal wheel turns the knob as a vertical one does.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    // The reset click, else the popup slider (style "popup-slider" with the left button,
    // or Alt alone), else a drag. Always true.
    bool onMouseDown(UPoint& p) override;
    bool onMouseUp(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    // The knob stays the mouse view while it drags.
    bool onMouseEnter(UPoint&) override { return m_tracking; }
    bool onMouseLeave(UPoint&) override { return !m_tracking; }
    // Ends a drag whose button came up outside the window.
    void onIdle(const uint32* tick) override;
    // Only the circle takes clicks.
    bool hitTest(const UPoint& q) override;
    bool removed(UView* parent) override;

    // The plain knob: the circle (unless "nodraw"); force draws it whatever the style.
    virtual void eraseIndicator(UDrawPort& port, bool force);
    virtual void drawFace(UDrawPort& port, bool force);
    // The plain knob: the line from the centre to the point (unless "nodraw").
    virtual void drawIndicator(UDrawPort& port, const Point& point);

    // The position 0..1 (display orientation) that a point in client coordinates points
    // to on the knob's sweep.
    float angleToValue(const Point& point);
    // The point on the circle that shows the value's position, "invert" applied; the
    // sweep follows the value's own wrapping.
    Point valueToPoint(UValue* value);

    bool isTracking() const { return m_tracking; }
    int32 getRadius() const { return m_radius; }
    const Point& getLastIndicatorPoint() const { return m_lastIndicatorPoint; }
    bool hasStyle(uint32 flags) { return (getStyle() & flags) != 0; }

protected:
    void setRadius(int32 radius) { m_radius = radius; }
    void setLastIndicatorPoint(const Point& point) { m_lastIndicatorPoint = point; }
    // The value's position as the knob shows it: 1 - v with "invert".
    float displayPosition();
    // The turn round the centre from the mouse's angle to the angle of value's point
    // (valueToPoint), as cosine and sine.
    void measureTurn(const Point& mouse, UValue* value, double& cosine, double& sine);
    // The mouse turned round the centre by a turn measureTurn took.
    Point turnPoint(const Point& mouse, double cosine, double sine) const;

private:
    bool isFullCircle(UValue* value);
    // The position for a point by the 270-degree or the 360-degree sweep.
    static float angleToPosition(const Point& point, int32 radius, bool fullCircle);
    void beginDrag(const Point& mouse);
    // One step to the mouse position (where, when the window cannot tell it).
    void dragStep(const Point& where);
    float linearPosition(const Point& mouse);
    float relativePosition(const Point& mouse);
    void applyPosition(float position);
    void stopTracking();
    float getPixelFactor() const;
    void startTracking(const Point& press);

    Point m_lastIndicatorPoint { -1, -1 };
    int32 m_radius = 0;
    bool m_tracking = false;
    std::unique_ptr<KnobDragState> m_dragState;
};

} // namespace Quillmark
