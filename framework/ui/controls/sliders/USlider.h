#pragma once

#include "ui/controls/sliders/SliderTrackingState.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"

#include <memory>

namespace Quillmark {

class FMessage;
class UDrawPort;

// The linear control: a handle that slides along a horizontal or vertical track and sets
// the normalized position of the value. The mouse moves it in one of four modes (jump,
// touch, ramp, relative), the keys and the wheel step it, the style "popup" opens a popup
// slider, and the reset click sets the default. A drag runs either event-driven (the
// window's mouse moves and the idle calls) or, with modalTracking, in a nested loop inside
// the mouse-down call. The plain slider draws with the scheme; subclasses replace
// drawTrack and drawHandle.
//
// Positions are in display orientation: with "invert" the slider shows 1 - p and writes
// 1 - x back.
class USlider : public UControl {
    QM_CLASS(USlider, UControl)
public:
    // Style words.
    static constexpr uint32 kVertical = 0x1;
    static constexpr uint32 kVerticalSmall = 0x2;
    static constexpr uint32 kVerticalSmallReversed = 0x4;
    static constexpr uint32 kHorizontal = 0x8;
    static constexpr uint32 kHorizontalSmall = 0x10;
    static constexpr uint32 kHorizontalSmallReversed = 0x20;
    static constexpr uint32 kNoReverse = 0x40;
    static constexpr uint32 kJump = 0x80;
    static constexpr uint32 kTouch = 0x100;
    static constexpr uint32 kRamp = 0x200;
    static constexpr uint32 kBorder = 0x400;
    static constexpr uint32 kPopup = 0x800;
    static constexpr uint32 kVolume = 0x1000;
    static constexpr uint32 kMouseTransparent = 0x2000;
    static constexpr uint32 kRelative = 0x4000;
    static constexpr uint32 kMessageLoop = 0x8000;
    static constexpr uint32 kStretchSplitTop = 0x10000;
    static constexpr uint32 kLightStripLinear = 0x20000;
    static constexpr uint32 kLightStripLinearMax = 0x40000;
    static constexpr uint32 kLightStripBilinear = 0x80000;
    static constexpr uint32 kLightStripAuto = 0x100000;
    static constexpr uint32 kShowAutomatedState = 0x200000;
    static constexpr uint32 kInvert = 0x400000;
    static constexpr uint32 kNoBackground = 0x800000;
    static constexpr uint32 kTiled = 0x1000000;
    static constexpr uint32 kSegments = 0x2000000;
    static constexpr uint32 kShowValue = 0x4000000;
    static constexpr uint32 kSplit = 0x8000000;
    static constexpr uint32 kSplitCentered = 0x10000000;
    static constexpr uint32 kSplitReversed = 0x20000000;
    static constexpr uint32 kLightStripHandle = 0x40000000;
    static constexpr uint32 kMultiHandle = 0x80000000;

    static constexpr uint32 kVerticalMask = kVertical | kVerticalSmall | kVerticalSmallReversed;
    static constexpr uint32 kHorizontalMask = kHorizontal | kHorizontalSmall | kHorizontalSmallReversed;
    static constexpr uint32 kSmallMask = kVerticalSmall | kVerticalSmallReversed | kHorizontalSmall | kHorizontalSmallReversed;
    static constexpr uint32 kLightStripMask = kLightStripLinear | kLightStripLinearMax | kLightStripBilinear | kLightStripAuto;

    // The handle lengths of the small styles and of the others.
    static constexpr int32 kSmallHandleSize = 10;
    static constexpr int32 kHandleSize = 16;
    // The end zone of each ramp arrow of a small ramp slider.
    static constexpr int32 kRampArrowZone = 12;
    // Ramp steps: the first at once, the second after kFirstRampDelay, then one every
    // kRampDelay milliseconds.
    static constexpr int32 kFirstRampDelay = 500;
    static constexpr int32 kRampDelay = 50;
    static constexpr float kRampStep = 1.0f / 300.0f;

    // The framework-wide mouse mode (a SliderMode), 0 until set; a style word overrides it.
    static int16 getSliderMode();
    static void setSliderMode(int16 mode);
    // The default of modalTracking for sliders without "message-loop"; false until set.
    static bool getUseMessageLoop();
    static void setUseMessageLoop(bool on);

    // The control makes a UIntValue 0..100 when value is null.
    USlider(const URect& frame, int32 style, UValue* value);
    // An own UIntValue (minimum, maximum) set silently to initial.
    USlider(const URect& frame, int32 style, int32 initial, int32 minimum, int32 maximum);
    // An own UIntDefValue (minimum, maximum, default) set silently to initial.
    USlider(const URect& frame, int32 style, int32 initial, int32 minimum, int32 maximum, int32 defaultValue);
    // Frame, value (shared), style, colours, handle size, cached position and flags; a
    // tracking state of its own.
    USlider(const USlider& other);
    USlider& operator=(const USlider&) = delete;
    ~USlider() override;

    [[nodiscard]] CmObject* clone() const override { return new USlider(*this); }

    // UControl and UView
    void notify(CmObject* sender, int32 message) override;
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool drawBackground(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseUp(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint&) override { return true; }
    bool onMouseLeave(UPoint&) override { return !m_tracking; }
    bool onKeyDown(const UKeyCode& key) override;
    // A slider draws no focus mark.
    void drawFocus(bool) override { }
    void onIdle(const uint32* tick) override;
    void updateClientRect() override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    virtual int32 getHandleSize() { return m_handleSize; }
    // Negative sizes are ignored.
    virtual void setHandleSize(int32 size);
    virtual void setBackColor(const UColor& color) { m_backColor = color; }
    virtual void setBarColor(const UColor& color) { m_barColor = color; }
    virtual void setHandleColor(const UColor& color) { m_handleColor = color; }
    virtual void drawTrack(UDrawPort& port, const URect& update);
    virtual void drawHandle(UDrawPort& port, const URect& handle);
    // The handle rectangle for a display position; travel (may be null) receives the
    // pixels the handle can move. Answers the handle's right (horizontal) or bottom edge.
    virtual int32 getHandleRect(URect& handle, float position, int32* travel);
    // The rectangle the light strip fills beside the handle.
    virtual void getStripRect(const URect& handle, URect& strip);

    // The display position of a point in client coordinates. A zero travel gives none:
    // the answer is then the anchor.
    float pointToPosition(const UPoint& point, int32 travel, bool fine, float anchor, int32 grabOffset);

    bool isVertical() { return (getStyle() & kVerticalMask) != 0; }
    bool hasStyle(uint32 bits) { return (getStyle() & bits) != 0; }
    // Set from "message-loop" or the framework default; the popup sets it on its slider.
    void setModalTracking(bool on) { m_modalTracking = on; }
    bool isModalTracking() const { return m_modalTracking; }
    bool isTracking() const { return m_tracking; }
    float getCachedPosition() const { return m_cachedPosition; }
    const UColor& getBarColor() const { return m_barColor; }
    const UColor& getHandleColor() const { return m_handleColor; }
    const UColor& getBackColor() const { return m_backColor; }

protected:
    // The value's position in display orientation (1 - p with "invert").
    float displayPosition();
    // A small ramp slider: "ramp" with 0x2, 0x4 or 0x10.
    bool isSmallRamp();
    // The client area in client coordinates.
    URect clientArea() const { return URect(0, 0, getWidth(), getHeight()); }

private:
    void initLook();
    // The value's position written from a display position, with target notification.
    void writePosition(float position);
    // The value's reversed kind counts unless "no-reverse" is set.
    bool isValueReversed();
    bool isReversed();
    int32 modeForClick(const UPoint& p);
    bool openPopupSlider();
    void beginDrag(const UPoint& p, int32 mode, int32 modifiers);
    void setUpRamp(const UPoint& p);
    void runModalDrag();
    void beginEventDrag(UPoint& p);
    void endTracking();
    // One step of a drag and of a ramp; the ramp step answers false when it reached the
    // mouse.
    void dragStep();
    bool rampStep();
    bool rampReachedMouse();
    // The current mouse position, moved by the click offset in relative mode; false (point
    // unchanged) when the window cannot tell it.
    bool trackedMousePoint(UPoint& point);
    static int32 now();
    static int32 modifiers();
    void drawRampArrows(UDrawPort& port);
    void drawWedge(UDrawPort& port);
    void drawGripLines(UDrawPort& port, const URect& handle);

    UColor m_barColor;
    UColor m_handleColor;
    UColor m_backColor;
    int32 m_handleSize = kHandleSize;
    float m_cachedPosition = 0;
    bool m_modalTracking = false;
    bool m_tracking = false;
    std::unique_ptr<SliderTrackingState> m_trackingState;
};

} // namespace Quillmark
