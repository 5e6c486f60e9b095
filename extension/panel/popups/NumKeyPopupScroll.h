#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/types/URect.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <functional>

class NumKeyPopup;
class ScrollBar;

namespace Quillmark {
class UBitmap;
class UDrawDevice;
class UTimer;
} // namespace Quillmark

// The scrolled list of a keypad popup page with rows: five rows of 58 px from the first row
// down, the scroll bar beside them, the up and down buttons below (held: a row at once, then
// every 50 ms after 650 ms) and, while the unit's Control modifier is held, a drag that
// flings on by whole pages. A fractional scroll position eases toward the top row on a 20 ms
// timer. It is no view: the page draws its rows where forEachRow places them, then the
// scroll's controls, and forwards the touches of the buttons and the list to it.
//
// Rules of use: the page makes it with its popup and the redraw it wants for a rectangle, and
// calls build from its own; the page outlives it. Main thread only; the button and drag loops
// run inside the call and end when the pointer is released or the popup closes.
class NumKeyPopupScroll final : public Quillmark::CmObject, public BitmapLoader {
public:
    static constexpr Quillmark::int32 kVisibleRows = 5;
    static constexpr Quillmark::int32 kRowPitch = 58;
    static constexpr Quillmark::int32 kEaseMs = 20;
    static constexpr Quillmark::Rect kFirstRow { 45, 122, 755, 178 };
    static constexpr Quillmark::Rect kListArea { 44, 121, 756, 411 };
    static constexpr Quillmark::Rect kUpButton { 215, 416, 401, 450 };
    static constexpr Quillmark::Rect kDownButton { 401, 416, 587, 450 };
    // The modifier bit (Control) that turns a touch of the list into a drag.
    static constexpr Quillmark::int32 kDragModifier = 0x1;

    // redraw(rect) redraws that part of the page; body is the page's part that holds the
    // list.
    NumKeyPopupScroll(NumKeyPopup* popup, const Quillmark::Rect& body, std::function<void(const Quillmark::Rect&)> redraw);
    ~NumKeyPopupScroll() override;

    // Fetches the bitmaps and makes the scroll bar and the stopped timer.
    void build();
    // A list of count rows, shown from the first; an easing stops.
    void setCount(Quillmark::int32 count);
    // Shows the row at index two rows from the top, as far as the list goes; nothing while
    // dragging.
    void showRow(Quillmark::int32 index);
    // A touch of point on a scroll button, followed while it is held; false when point is on
    // neither. The down button is taken at the last top row too, where it scrolls nothing.
    bool pressButton(const Quillmark::Point& point);
    // Whether a touch of the list drags it: more rows than shown, the modifier held.
    bool dragsOnTouch() const;
    // Follows a drag from start until release, then flings.
    void drag(const Quillmark::Point& start);
    // The row index under point among the rows shown, -1 for none.
    Quillmark::int32 rowAt(const Quillmark::Point& point) const;
    // Calls draw(index, top) for each row to be drawn, from the top row or, while the list
    // moves, from the whole rows of its position (indices may reach count).
    void forEachRow(const std::function<void(Quillmark::int32 index, Quillmark::int32 top)>& draw) const;
    // The scroll bar, the drag hint and the buttons.
    void drawControls(Quillmark::UDrawDevice& device);
    // The timer's "Timer" eases the position.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // A press or drag goes on: the pointer is down and the popup open on a shown panel.
    bool tracking() const;
    // The pointer's last place on the panel.
    Quillmark::Point pointer() const;
    // Lets pending events through, once each pass of a loop that follows the pointer.
    static void flushEvents();

    Quillmark::int32 count() const { return m_count; }
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isAnimating() const { return m_animating; }
    bool isDragging() const { return m_dragging; }
    Quillmark::UTimer& timer() const { return *m_timer; }

private:
    Quillmark::int32 lastTopRow() const { return m_count - kVisibleRows; }
    Quillmark::int32 modifierBits() const;
    bool startEasing();
    void stopEasing();
    void ease();
    void scrollRow(Quillmark::int32 step);
    void holdButton(bool& held, Quillmark::int32 step);
    void redrawButtons();
    void drawButton(Quillmark::UDrawDevice& device, Quillmark::UBitmap* bitmap, Quillmark::UBitmap* greyed,
        bool enabled, bool held, const Quillmark::Rect& place);

    NumKeyPopup* m_popup;
    Quillmark::Rect m_body;
    std::function<void(const Quillmark::Rect&)> m_redraw;
    Quillmark::int32 m_count = 0;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0;
    bool m_animating = false;
    bool m_dragging = false;
    bool m_upHeld = false;
    bool m_downHeld = false;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::IPtr<Quillmark::UBitmap> m_upButton;
    Quillmark::IPtr<Quillmark::UBitmap> m_downButton;
    Quillmark::OPtr<Quillmark::UBitmap> m_greyedUp;
    Quillmark::OPtr<Quillmark::UBitmap> m_greyedDown;
    Quillmark::IPtr<Quillmark::UBitmap> m_dragHint;
};
