#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class FMessage;
class RangeSliderMouseWheelOverlay;
class UBitmapSlider;
class UDrawPort;
class UValue;

// Edits a range given by two values, its low and its high end. A background of five
// frames shows the empty track, the part before the range, the range (or the range with
// crossed ends) and the part after it; a bitmap slider per end drags that end by its
// handle; a click elsewhere jumps the nearer end there or drags the whole range, moving
// both ends along the track and spreading or narrowing them across it; the wheel moves the
// nearer end. With "no-reverse" the ends are kept in order.
//
// The view holds a reference to each value, handle bitmap and the background, and owns
// its two sliders and the wheel overlay as subviews.
class URangeSliderView : public UView {
    QM_CLASS(URangeSliderView, UView)
public:
    // Range style words.
    static constexpr uint32 kVertical = 0x1;
    static constexpr uint32 kHorizontal = 0x2;
    static constexpr uint32 kNoReverse = 0x4;
    static constexpr uint32 kJump = 0x8;
    static constexpr uint32 kRelative = 0x10;
    static constexpr uint32 kRespectHeight = 0x20;
    static constexpr uint32 kRespectWidth = 0x40;
    // Flags: a mouse-down of the view is being handled; the ends are kept in order.
    static constexpr uint32 kHandlingMouseDown = 0x1;
    static constexpr uint32 kKeepOrder = 0x2;
    // The background's frames: empty track, before the range, the range, the range with
    // crossed ends, after the range.
    static constexpr int32 kFrameCount = 5;
    // Wheel steps per unit of distance, fine (Shift alone) and plain.
    static constexpr float kFineWheelStep = 0.002f;
    static constexpr float kWheelStep = 0.01f;
    // The share of a move across the track that spreads or narrows the range.
    static constexpr float kAcrossFactor = 0.25f;
    // Margins of a fitted background: at most this, and under half a frame.
    static constexpr int32 kFitMargin = 16;

    // A null value gives way to its slider's own; null bitmaps are made: a background of
    // five plain frames and a square handle.
    URangeSliderView(const URect& frame, int32 style, UValue* low, UBitmap* handle, UBitmap* background, UValue* high,
        UBitmap* secondHandle, const UPoint& offset = UPoint());
    // Shares the values and bitmaps, each with a reference of its own, and builds sliders
    // and an overlay of its own.
    URangeSliderView(const URangeSliderView& other);
    URangeSliderView& operator=(const URangeSliderView&) = delete;
    ~URangeSliderView() override;

    [[nodiscard]] CmObject* clone() const override { return new URangeSliderView(*this); }

    // Keeps the ends in order while a mouse-down of the view is handled.
    void notify(CmObject* sender, int32 message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;

    // Both given and both held: the sliders and the view follow the new values; else false
    // and nothing changes.
    bool setValues(UValue* low, UValue* high);
    // "Wheel": the nearer end of the mouse moves; handled (1) also when nothing moves.
    int32 moveNearerEndByWheel(FMessage& message);

    // The pixel of a normalized position along the track: from the left, or from the
    // bottom for a vertical view.
    int32 positionToPixel(float position);
    // True when the high end is the nearer one of the point (client coordinates).
    bool isHighEndNearer(const UPoint& p);

    bool isVertical() const { return (m_style & kVertical) != 0; }
    uint32 getRangeFlags() const { return m_flags; }
    UValue* getLowValue() const { return m_lowValue.get(); }
    UValue* getHighValue() const { return m_highValue.get(); }
    UBitmapSlider* getLowSlider() const { return m_lowSlider; }
    UBitmapSlider* getHighSlider() const { return m_highSlider; }
    RangeSliderMouseWheelOverlay* getOverlay() const { return m_overlay; }
    UBitmap* getBackground() const { return m_background.get(); }
    UBitmap* getHandleBitmap() const { return m_handleBitmap.get(); }
    UBitmap* getSecondHandleBitmap() const { return m_secondHandleBitmap.get(); }

private:
    OPtr<UBitmap> makeDefaultBackground();
    OPtr<UBitmap> makeDefaultHandle();
    void fitBackground();
    // The sliders over the handle (the given or a made one) and the overlay on top.
    void buildParts(UBitmap* handle, UValue* low, UValue* high);
    void follow(UValue* low, UValue* high);
    void unfollow();
    bool areValuesEnabled();
    void drawHorizontal(UDrawPort& port);
    void drawVertical(UDrawPort& port);
    // A reset click resets the nearer end; a handle drags its end; else jumpOrDragRange.
    void handleClick(UPoint& p);
    // A click off the handles: jumps the nearer end there, or drags the range.
    void jumpOrDragRange(UPoint& p);
    void dragRange(const UPoint& press);
    // The point in track coordinates along and across the track.
    void trackCoordinates(const UPoint& p, float& along, float& across);
    static void writePosition(UValue* value, float position);

    uint32 m_style = 0;
    IPtr<UValue> m_lowValue;
    IPtr<UValue> m_highValue;
    IPtr<UBitmap> m_handleBitmap;
    IPtr<UBitmap> m_secondHandleBitmap;
    // Owned as subviews.
    UBitmapSlider* m_lowSlider = nullptr;
    UBitmapSlider* m_highSlider = nullptr;
    RangeSliderMouseWheelOverlay* m_overlay = nullptr;
    IPtr<UBitmap> m_background;
    UPoint m_offset;
    uint32 m_flags = 0;
};

} // namespace Quillmark
