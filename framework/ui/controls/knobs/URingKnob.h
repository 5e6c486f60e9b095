#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/knobs/KnobBitmapHolder.h"
#include "ui/controls/knobs/UBitmapKnob.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class UBitmap;

// A bitmap knob that paints a coloured ring: the arc from the start of the sweep (or from
// twelve o'clock with "centered") to its value, or, given a left and a right value, the
// arc between them, whose ends the user drags. An alternative value turns while Alt is
// held, "rollover" highlights the ring while the pointer rests over it, and an overlay
// bitmap, a film strip and a handle may be drawn on top.
//
// The ring is rendered once into a bitmap and copied on later draws until a value, the
// hover state or the size changes. Drags run in a loop of their own that lets the
// controller handle one event per pass until the button is released.
class URingKnob : public UBitmapKnob {
    QM_CLASS(URingKnob, UBitmapKnob)
public:
    // Style flags besides the knob's.
    static constexpr uint32 kNoBackground = kShaped;
    static constexpr uint32 kRollover = 0x400;
    static constexpr uint32 kCentered = 0x800;

    // The gap left at a highlighted value, and the width of a mark, in radians (2.5 and
    // 5 degrees).
    static constexpr float kGap = 0.0436332f;
    static constexpr float kMarkWidth = 2 * kGap;
    // A press within this distance of an end (2.5 degrees of a full turn) grabs it.
    static constexpr float kEndReach = 1.0f / 144;
    static constexpr int32 kDefaultRingPercent = 75;

    // Tracking modes of trackValue.
    enum TrackMode : int32 {
        kJumpAndTurn = 0,
        kTurnEnd = 1,
        kTurnRange = 2,
        kInnerValue = 3,
        kInnerRange = 4,
    };

    // Any value may be null (value: a new integer value 0..100); a range needs both left
    // and right. The bitmaps may be null.
    URingKnob(const URect& frame, UValue* value, UValue* left, UValue* right, UValue* alternative, uint32 style,
        UBitmap* overlay, UBitmap* handle, UBitmap* background, UBitmap* filmStrip);
    // Shares the values, the bitmaps, the ring and the hover value.
    URingKnob(const URingKnob& other);
    ~URingKnob() override;

    [[nodiscard]] CmObject* clone() const override { return new URingKnob(*this); }

    // A change of the value, an end or the hover state drops the ring.
    void notify(CmObject* sender, int32 message) override;
    bool onMouseDown(UPoint& p) override;
    // The ring over the client area.
    void drawFace(UDrawPort& port, bool force) override;
    // The film strip's frame for the value, then the handle when there is one.
    void drawIndicator(UDrawPort& port, const Point& point) override;
    // The radius, the inner radius and the sizes of the bitmaps follow size; the ring is
    // dropped.
    void setBitmapSize(const Point& size) override;

    void setBackColor(const UColor& color) { m_backColor = color; }
    void setRingColor(const UColor& color) { m_ringColor = color; }
    void setReverseColor(const UColor& color) { m_reverseColor = color; }
    // The inner disc's diameter in pixels; 0 or below keeps the percentage.
    void setInnerSize(int32 size);

    // x * 3pi/2 + 3pi/4: clockwise from three o'clock, 135 degrees at 0, 405 at 1.
    static float valueAngle(float position);

    // The positions 0..1 as the knob shows them ("invert" applied).
    float positionOf(UValue* value);
    // The range runs backwards: the right end is below the left.
    bool isReversedRange();
    bool isSingleValue() const { return m_singleValue; }
    bool isHovered() const;
    // Hit zones, p in client coordinates.
    bool isInside(const Point& p);
    bool isInsideInner(const Point& p);
    bool isNearLeft(const Point& p);
    bool isNearRight(const Point& p);
    bool isBetweenHandles(const Point& p);

    // Borrowed; null until drawn, and after every change.
    UBitmap* getRingImage() const { return m_ringImage.get(); }
    // Null without "rollover". Borrowed.
    UValue* getHoverValue() const { return m_hoverValue.get(); }
    UValue* getLeftValue() const { return m_leftValue.get(); }
    UValue* getRightValue() const { return m_rightValue.get(); }
    UValue* getAlternativeValue() const { return m_altValue.get(); }
    int32 getInnerRadius() const { return m_innerRadius; }
    int32 getRingPercent() const { return m_ringPercent; }

private:
    // The side of a drag that moves: a value, linearly or by turning.
    struct DragSide;

    void followValue(UValue* value);
    void releaseRing();
    // The inner radius from the percentage, and what depends on it.
    void applyInnerRadius();
    OPtr<UBitmap> makeRingImage(const Rect& rect);
    void drawSingleArc(UDrawDevice& device, const Rect& rect, const UColor& highlight);
    void drawRangeArc(UDrawDevice& device, const Rect& rect, const UColor& highlight);
    void fillRingArc(UDrawDevice& device, const Rect& rect, const UColor& color, float start, float sweep);
    void drawMark(UDrawDevice& device, const Rect& rect, const UColor& color, float position);
    // The end that a press at position t moves: the nearer one in turning.
    UValue* nearerEnd(float t);
    UValue* otherEnd(UValue* end);
    bool onRangeMouseDown(const Point& p);
    bool resetOnRange(const Point& p);
    void trackValue(UValue* value, UValue* partner, TrackMode mode, const Point& press);
    // Follows the mouse while a button is held: the value moves, or the partner while Alt
    // is held; each linearly or by turning.
    void dragLoop(UValue* value, bool valueLinear, UValue* partner, bool partnerLinear);
    void enterSide(DragSide& side, const Point& p);
    void stepSide(DragSide& side, const Point& p);
    // Sets position (display orientation) and tells the value's target.
    void writePosition(UValue* value, float position);

    IPtr<UValue> m_leftValue;
    IPtr<UValue> m_rightValue;
    IPtr<UValue> m_altValue;
    KnobBitmapHolder m_overlay;
    KnobBitmapHolder m_filmStrip;
    IPtr<UBitmap> m_ringImage;
    IPtr<UValue> m_hoverValue;
    UColor m_backColor { kBlack };
    UColor m_ringColor { kLightBlue };
    UColor m_reverseColor { kLightRed };
    int32 m_innerRadius = 0;
    int32 m_ringPercent = kDefaultRingPercent;
    bool m_singleValue;
};

} // namespace Quillmark
