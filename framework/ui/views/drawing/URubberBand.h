#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class CmLinkedList;
class UOverlayWindow;
class UDrawPort;
class UScheme;
class UValue;
class UView;

// The feedback of a mouse drag over a view: a marquee, a rectangle moved or resized edge
// by edge, or a line. It draws into an overlay window over the view's window, shared by
// every band over that window, so the view never repaints; after a scroll of the view's
// scroll view the next drawing clears the whole overlay once. The owner reads the result
// with getRect. The view must outlive the band. A band without a view lies over the whole
// screen in an overlay of its own, shared with no other band. UI thread only.
class URubberBand : public CmObject {
    QM_CLASS(URubberBand, CmObject)
public:
    enum Mode : uint16 {
        kLine = 0x0001,
        kMove = 0x0002,
        kLeftEdge = 0x0004,
        kRightEdge = 0x0008,
        kTopEdge = 0x0010,
        kBottomEdge = 0x0020,
        kMayCross = 0x8000,
        kMarquee = kMayCross | kRightEdge | kBottomEdge,
    };
    // The alpha of the band's fill and of its outlines.
    static constexpr uint16 kFillAlpha = 0x2666;
    static constexpr uint16 kOutlineAlpha = 0xCCCC;

    // band and point in the view's client coordinates.
    URubberBand(UView* view, const URect& band, const UPoint& point, uint16 mode);
    // band and point in screen coordinates; the grab offset is taken only in kMove. It is
    // clipped to its overlay and coloured by the default scheme.
    URubberBand(const URect& band, const UPoint& point, uint16 mode);
    // Shares the overlay window and watches the same scroll values.
    URubberBand(const URubberBand& other);
    URubberBand& operator=(const URubberBand&) = delete;
    ~URubberBand() override;

    [[nodiscard]] CmObject* clone() const override { return new URubberBand(*this); }

    // A change (1) of a watched scroll value.
    void notify(CmObject* changed, int32 message) override;

    virtual void setLimits(const URect& limits) { m_limits = limits; }
    virtual void setRect(const URect& band, const UPoint& point, bool redraw);
    // Follows the pointer.
    virtual void track(const UPoint& point);
    // Draws the band; when it is shown, only erases its picture.
    virtual void show();
    virtual void hide();
    virtual void getRect(URect& out) const { out = m_band; }

    uint16 getMode() const { return m_mode; }
    UOverlayWindow* getOverlay() const { return m_overlay; }
    UPoint& grabOffset() { return m_grabOffset; }
    bool isShown() const { return m_shown; }

    // The connections of the windows to their shared overlays.
    static CmLinkedList& connections();

private:
    void showOverlay();
    void watchScrollValues(bool on);
    void trackMove(const UPoint& point);
    void trackEdges(const UPoint& point);
    void drawBand(UDrawPort& port, URect r);
    // Where the band's coordinates lie in the overlay, and the part of it drawn on.
    UPoint overlayOffset();
    URect clipArea(const UPoint& offset);
    UScheme* bandScheme();

    UView* m_view;
    URect m_band;
    URect m_limits;
    UPoint m_grabOffset;
    UPoint m_lastPoint;
    uint16 m_mode;
    IPtr<UOverlayWindow> m_overlay;
    bool m_fullRepaintPending = true;
    bool m_shown = false;
    UValue* m_hScroll = nullptr;
    UValue* m_vScroll = nullptr;
};

} // namespace Quillmark
