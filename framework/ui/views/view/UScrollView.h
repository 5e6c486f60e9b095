#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/view/IScrollIntoView.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UBrush;
class UScrollClient;
class UValue;

// Shows a content view that may be larger than itself. The content sits in a clipping
// UScrollClient; one scroll value per axis holds the positions, optional scroll bars along
// the bottom and right edges show them. A moved value moves the content, by copying the
// window's pixels where it can. The view also scrolls on the mouse wheel, on a middle
// button drag and when a view inside asks for a rectangle to be brought into sight.
class UScrollView : public UView, public IScrollIntoView, public IAnimationTarget {
    QM_CLASS(UScrollView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    // Style bits, the keywords of the skin element "scrollview".
    static constexpr uint64 kHScroll = 0x1;
    static constexpr uint64 kVScroll = 0x2;
    static constexpr uint64 kTitle = 0x4;
    static constexpr uint64 kTitleGap = 0x8;
    static constexpr uint64 kBorder = 0x10;
    static constexpr uint64 kOutline = 0x20;
    static constexpr uint64 kMoveTitle = 0x40;
    static constexpr uint64 kTransparent = 0x80;
    static constexpr uint64 kTransparentContent = 0x100;
    static constexpr uint64 kSlaveTargetVertical = 0x200;
    static constexpr uint64 kSlaveTargetHorizontal = 0x400;
    static constexpr uint64 kNoScreenCopy = 0x800;
    static constexpr uint64 kScrollWheelHorizontal = 0x1000;
    static constexpr uint64 kDisplaceNeighbours = 0x2000;
    static constexpr uint64 kKeepEditControl = 0x4000;
    static constexpr uint64 kAutoHideHorizontal = 0x8000;
    static constexpr uint64 kAutoHideVertical = 0x10000;
    static constexpr uint64 kAdjustTargetWidth = 0x20000;
    static constexpr uint64 kAdjustTargetHeight = 0x40000;

    // The animation tags of the two axes.
    static constexpr int32 kAnimatedVertical = 0;
    static constexpr int32 kAnimatedHorizontal = 1;
    // The duration of an animated scroll into view, in milliseconds.
    static constexpr int32 kScrollAnimationTime = 350;

    // Axes of scrollByPage and scrollByLine; the negative ones go back.
    static constexpr int32 kHorizontalAxis = 1;
    static constexpr int32 kVerticalAxis = 2;

    // A width (height) of -1 takes the content's plus the bar. A title height of -1 takes
    // the scheme's "columnheaderheight". The view takes over the caller's reference to
    // content.
    UScrollView(const URect& frame, uint64 style, UView* content, int32 titleHeight);
    // For subclasses made by class name: no content, client, title, bars or values.
    UScrollView();
    // Shares the content, client, title, bars and values, holding its own references to
    // the values.
    UScrollView(const UScrollView& other);
    UScrollView& operator=(const UScrollView&) = delete;
    ~UScrollView() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UScrollView(*this); }

    // A value changed: the content follows.
    void notify(CmObject* changed, int32 message) override;
    // "Wheel" scrolls; other messages but "ContextMenu" go to the content.
    int32 handleMessage(FMessage& message) override;
    bool drawBackground(const URect& update) override;
    // The middle button scrolls by hand; other buttons as any view.
    bool onMouseDown(UPoint& p) override;
    void onSize(const URect& oldClient) override;
    void updateClientRect() override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    UView* getContentView() const { return m_content; }
    // The old content leaves the client without being released.
    void setContentView(UView* view);
    UView* getTitleView() const { return m_titleView; }
    // Only with kTitle; the old title view is released.
    bool setTitleView(UView* view);
    void setTitleHeight(int32 height);
    int32 getTitleHeight() const { return m_titleHeight; }
    uint64 getStyle() const { return m_style; }
    UScrollClient* getClient() const { return m_client; }

    UView* getHScrollBar() const { return m_hScrollBar; }
    UValue* getHScrollValue() const { return m_hValue; }
    UValue* getVScrollValue() const { return m_vValue; }
    void setHScrollValueObject(UValue* value);
    void setVScrollValueObject(UValue* value);
    void setHScrollValue(int32 position);
    void setVScrollValue(int32 position);
    int32 getHScrollPos() const;
    int32 getVScrollPos() const;
    // Pixels per step of each value; 0 or less counts pixels.
    void setScrollUnits(int32 h, int32 v);
    int32 getHScrollUnit() const { return m_hUnit; }
    int32 getVScrollUnit() const { return m_vUnit; }
    // Pixels per wheel unit; 0 or less derives the step from the visible size.
    void setWheelSteps(int32 h, int32 v);
    // -1 or more replaces an inset, less keeps it.
    void setHScrollBarInsets(int32 left, int32 right);
    void setVScrollBarInsets(int32 top, int32 bottom);
    bool addScrollBars(uint64 bits);
    bool removeScrollBars(uint64 bits);
    // Shows or hides auto-hidden bars, then sets the value ranges.
    void updateScrollBars();
    void updateScrollRanges();
    bool scrollByPage(int32 axis);
    bool scrollByLine(int32 axis);
    // Moves an axis's value by delta steps as a user edit; false when it did not move.
    bool scrollBy(int32 axis, int32 delta);
    void setBackground(const UBrush& brush);
    const UBrush& getBackground();
    int32 getVisibleWidth() const;
    int32 getVisibleHeight() const;
    // The rectangle the client gets, in the scroll view's coordinates.
    void getClientFrame(URect& out);
    // The client's client area in the scroll view's coordinates.
    void getContentArea(URect& out);
    bool hitTestContent(const UPoint& p);
    // p from view's coordinates up into those of the ancestor whose parent is a scroll
    // client or a window.
    static void pointToScrollClient(UView* view, UPoint& p);

    // IScrollIntoView.
    bool scrollRectVisible(const URect& r, uint32 flags) override;
    // IAnimationTarget: an animated scroll sets the position of an axis (kAnimatedVertical,
    // kAnimatedHorizontal) as a user edit.
    bool setAnimatedValue(int32 tag, double value) override;
    // Waits until ms (40 for 0 or less) have passed since the last paced scroll.
    void throttleScroll(int32 ms);

    // The positions that bring target into visible (both in one view's coordinates).
    void positionsToShow(const URect& target, const URect& visible, int32& h, int32& v);
    // Sets a position and tells the value's target, as the user would.
    static void editValue(UValue* value, int32 position);

private:
    int32 barWidth();
    void fitToContent();
    void getBarRect(bool vertical, URect& out);
    void updateGripGap();
    void createBar(bool vertical);
    void layoutBar(bool vertical, bool displace);
    void displaceNeighbours(bool vertical, URect& bar);
    void reframeClient();
    void setRanges(UValue* value, int32 visible, int32 total, int32 unit);
    void applyScrollPosition();
    // Moves the pixels on the screen or invalidates; paintNow tells whether to paint at once.
    void moveScreen(int32 dx, int32 dy, bool& paintNow);
    void replaceValue(IPtr<UValue>& slot, UValue* value, UView* bar);
    UValue* valueOfAxis(int32 axis) const;
    int32 unitOfAxis(int32 axis) const;
    int32 newPosition(UValue* value, int32 unit, int32 targetStart, int32 targetEnd, int32 visibleStart,
        int32 visibleEnd);
    bool handleWheel(FMessage& message);
    void trackHandScroll(const UPoint& start);

    uint64 m_style = 0;
    bool m_gripGap = false;
    UView* m_content = nullptr;
    UScrollClient* m_client = nullptr;
    UView* m_titleView = nullptr;
    int32 m_titleHeight = 0;
    URect m_barInsets;
    UView* m_hScrollBar = nullptr;
    UView* m_vScrollBar = nullptr;
    IPtr<UValue> m_hValue;
    IPtr<UValue> m_vValue;
    int32 m_hOffset = 0;
    int32 m_vOffset = 0;
    int32 m_hUnit = -1;
    int32 m_vUnit = -1;
    int32 m_hWheelStep = -1;
    int32 m_vWheelStep = -1;
};

} // namespace Quillmark
