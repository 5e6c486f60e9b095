#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UDrawPort;

// A thin view between two sibling views (or two groups of them) that moves the boundary
// between them with the mouse. A move resizes the views on both sides, shifts the views
// that must follow, and keeps each side at its minimum extent; the position is stored with
// the view state. The lists do not own their views: a separated view that goes away is
// taken out with removeView.
class USeparatorView : public UView {
    QM_CLASS(USeparatorView, UView)
public:
    // Style bits, the keywords of the skin element "separated".
    static constexpr uint32 kHorizontal = 0x0;
    static constexpr uint32 kVertical = 0x1;
    static constexpr uint32 kTopLeftMax = 0x2;
    static constexpr uint32 kBottomRightMax = 0x4;
    static constexpr uint32 kKeepTopLeft = 0x8;
    static constexpr uint32 kKeepBottomRight = 0x10;
    static constexpr uint32 kAttachTopLeft = 0x20;
    static constexpr uint32 kUpdate = 0x40;
    static constexpr uint32 kMultiple = 0x80;
    static constexpr uint32 kSimple = 0x100;
    static constexpr uint32 kTiled = 0x200;
    static constexpr uint32 kNoTouch = 0x400;
    static constexpr uint32 kResetDoubleClick = 0x800;
    static constexpr uint32 kNoStateSaving = 0x1000;
    static constexpr uint32 kBeneath = 0x2000;
    // A drag or a guarded internal move is in progress.
    static constexpr uint32 kDragging = 0x4000;

    static constexpr int32 defaultMinimum() { return 35; }
    static constexpr int32 defaultThickness() { return 5; }

    // Makes the gap between first and second (siblings, in their parent's coordinates) and
    // lies in it. A thickness of 0 or less is the default one.
    USeparatorView(UView* first, UView* second, uint32 style, UBitmap* bitmap, int32 thickness);
    USeparatorView();
    USeparatorView(const USeparatorView& other);
    USeparatorView& operator=(const USeparatorView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USeparatorView(*this); }

    // "Position", the position in the parent.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    bool draw(const URect& update) override;
    // Drags the boundary; a double click resets it where the style says so.
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    // Keeps both sides at their minimum after the parent resized them.
    void onSize(const URect& oldClient) override;
    // The first attach records the home position.
    bool attached(UView* parent) override;

    // Moves along the axis; the views on both sides and the moved views follow.
    void moveBy(int32 distance, bool redraw);
    void resetPosition();
    // The frame's top when stacked, else its left.
    int32 getPosition() const;
    int32 getHomePosition() const { return m_homePosition; }
    uint32 getStyle() const { return m_style; }
    int32 getThickness() const { return m_thickness; }

    UView* getFirstView(int32 index) const { return viewAt(m_firstViews, index); }
    UView* getSecondView(int32 index) const { return viewAt(m_secondViews, index); }
    UView* getMovedView(int32 index) const { return viewAt(m_movedViews, index); }
    void addMovedView(UView* view);
    // With align the view's trailing (leading) edge is set to the first (second) view's.
    void addFirstView(UView* view, bool align, bool redraw);
    void addSecondView(UView* view, bool align, bool redraw);
    // True when a list held the view.
    bool removeView(UView* view);
    bool separates(UView* view) const;
    void setMinFirst(int32 minimum);
    void setMinSecond(int32 minimum);
    int32 getMinFirst() const { return m_minFirst; }
    int32 getMinSecond() const { return m_minSecond; }

private:
    using DrawRoutine = void (*)(UDrawPort& port, UBitmap& bitmap, const Rect& client, const Rect& update);

    static UView* viewAt(const CmLinkedList& list, int32 index);
    bool isVertical() const { return (m_style & kVertical) != 0; }
    // The coordinate along the axis.
    int32 along(const Point& p) const { return isVertical() ? p.y : p.x; }
    int32 leading(const Rect& r) const { return isVertical() ? r.top : r.left; }
    int32 trailing(const Rect& r) const { return isVertical() ? r.bottom : r.right; }
    int32 extent(const Rect& r) const { return trailing(r) - leading(r); }
    // Both sides hold a view.
    bool hasBothSides() const;
    void makeGap(UView* first, UView* second, int32 thickness);
    static void place(UView* view, const URect& frame, bool redraw);
    // The vertical separators of the parent above this one, topmost first.
    std::vector<USeparatorView*> collectStackAbove() const;
    void moveStackAbove(int32 distance, bool redraw);
    int32 limitByStack(int32 lower);
    // A frame's rectangle in the window's coordinates.
    static Rect inWindow(UView* view);
    void trackDrag(UPoint& p);

    CmLinkedList m_firstViews;
    CmLinkedList m_secondViews;
    CmLinkedList m_movedViews;
    uint32 m_style = 0;
    int32 m_minFirst = defaultMinimum();
    int32 m_minSecond = defaultMinimum();
    int32 m_homePosition = -1;
    IPtr<UBitmap> m_bitmap;
    int32 m_thickness = defaultThickness();
    DrawRoutine m_drawRoutine;
};

} // namespace Quillmark
