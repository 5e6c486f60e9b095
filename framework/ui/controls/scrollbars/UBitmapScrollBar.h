#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UBitmap;
class UController;
class UDrawPort;

// A scroll bar drawn from the sections of a bitmap collection: two arrow buttons, a
// repeated track and a thumb of two end caps around a middle piece. It drives a scroll
// value and tells its window "VerticalScroll" or "HorizontalScroll" when the mouse starts
// scrolling and "ScrollDone" when it ends.
class UBitmapScrollBar : public UControl {
    QM_CLASS(UBitmapScrollBar, UControl)
public:
    // Style bits.
    static constexpr uint32 kVertical = 0x1;
    // The collection also holds the end pieces of the tracks.
    static constexpr uint32 kTrackEnds = 0x2;
    // The track is drawn as one piece under the thumb.
    static constexpr uint32 kTrackUnderThumb = 0x4;
    static constexpr uint32 kNoArrows = 0x8;

    // Sections of the collection, by index.
    static constexpr int32 kUpArrow = 0;
    static constexpr int32 kDownArrow = 1;
    static constexpr int32 kVerticalTrack = 2;
    static constexpr int32 kVerticalThumb = 3;
    static constexpr int32 kThumbTopCap = 4;
    static constexpr int32 kThumbBottomCap = 5;
    static constexpr int32 kLeftArrow = 6;
    static constexpr int32 kRightArrow = 7;
    static constexpr int32 kHorizontalTrack = 8;
    static constexpr int32 kHorizontalThumb = 9;
    static constexpr int32 kThumbLeftCap = 10;
    static constexpr int32 kThumbRightCap = 11;
    static constexpr int32 kTrackTopEnd = 12;
    static constexpr int32 kTrackBottomEnd = 13;
    static constexpr int32 kTrackLeftEnd = 14;
    static constexpr int32 kTrackRightEnd = 15;

    // The part under the mouse while a button is held.
    static constexpr int32 kNoPart = 0;
    static constexpr int32 kFirstArrowPart = 1;
    static constexpr int32 kSecondArrowPart = 2;
    static constexpr int32 kTrackBeforePart = 3;
    static constexpr int32 kTrackAfterPart = 4;
    static constexpr int32 kThumbPart = 5;

    // Milliseconds from the start of one pass of a held button to the next.
    static constexpr int32 kFirstRepeatDelay = 500;
    static constexpr int32 kRepeatDelay = 20;

    // value null: a new UScrollValue. stretch: the thumb's middle is stretched, else
    // repeated. The bar takes the thickness of its arrow sections.
    UBitmapScrollBar(const URect& frame, UBitmapCollection* bitmaps, uint32 style, UValue* value,
        bool stretch, int32 minimumThumbMiddle, int32 drawMode);
    UBitmapScrollBar(const UBitmapScrollBar& other) = default;
    UBitmapScrollBar& operator=(const UBitmapScrollBar&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapScrollBar(*this); }

    bool isVertical() const { return m_vertical; }
    int32 getRange();
    int32 getTrackLength() const { return m_trackLength; }
    int32 getArrowLength() const { return m_arrowLength; }
    int32 getThumbLength() const { return m_thumbLength; }
    int32 getLineStep() const { return m_lineStep; }
    int32 getPageStep() const { return m_pageStep; }
    int32 getPressedPart() const { return m_pressedPart; }
    bool isThumbFillingTrack() const { return m_thumbFillsTrack; }
    bool hasHalfSizeArrows() const { return m_halfSizeArrows; }
    // The thumb in client coordinates: the whole client area when there is nothing to
    // scroll.
    URect computeThumb();

    // The steps of a UScrollValue, then the control's handling.
    void notify(CmObject* sender, int32 message) override;
    // "Wheel" moves the value; other messages as any control.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    void onSize(const URect& oldClient) override;
    // As wide as the vertical track section, or as high as the horizontal one.
    void updateClientRect() override;

private:
    UBitmap* section(int32 index) const;
    int32 sectionLength(int32 index) const;
    int32 barLength() const;
    int32 axisOf(const UPoint& p) const { return m_vertical ? p.y : p.x; }
    int32 startOf(const URect& r) const { return m_vertical ? r.top : r.left; }
    int32 endOf(const URect& r) const { return m_vertical ? r.bottom : r.right; }
    // r with its extent along the bar from start to end.
    URect alongAxis(URect r, int32 start, int32 end) const;

    void drawTrack(UDrawPort& port, const URect& update, const URect& thumb, bool before);
    void drawThumb(UDrawPort& port, const URect& thumb);
    void drawArrow(UDrawPort& port, const URect& rect, bool first);
    // Copies of the bitmap along the bar from the start of area, the last one cut.
    void tile(UDrawPort& port, UBitmap* bitmap, const URect& area);

    int32 partAt(int32 position, const URect& thumb, int32 arrow);
    void track(int32 position, int32 arrow);
    void trackHeld(UController& controller, int32 position, int32 grab, URect thumb, int32 arrow);
    int32 nextValue(int32 position, int32 pointer, int32 grab, int32 arrow);
    void sendToWindow(const char8* name);

    bool m_tiled;
    bool m_thumbFillsTrack = false;
    bool m_halfSizeArrows = false;
    bool m_vertical;
    int32 m_trackLength = 1;
    int32 m_minimumThumbMiddle;
    int32 m_drawMode;
    int32 m_pressedPart = kNoPart;
    IPtr<UBitmapCollection> m_bitmaps;
    int32 m_range = 1;
    int32 m_lineStep = 1;
    int32 m_pageStep = 5;
    int32 m_thumbLength = 0;
    int16 m_arrowLength = 0;
    int16 m_thickness = 0;
};

} // namespace Quillmark
