#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/types/URect.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <deque>
#include <utility>
#include <vector>

namespace Quillmark {
class UBitmap;
class UDrawDevice;
class UTimer;
} // namespace Quillmark

class IListBoxOwner;
class ScrollBar;

// The scrolling text list inside a touch-panel popup: the item texts with their marker
// flags (">" for an item that leads further), the selection, the first visible row and a
// fractional scroll position that a 20 ms timer moves toward it. It is no view: the owner
// popup draws it into its picture, forwards the first contact of a touch to onMouseDown,
// and collects the redraw rectangles it hands over. Rows are 34 px apart; the two arrow
// buttons sit on the bottom edge of the list rectangle. A tap selects the row under the
// touch and chooses it on release; with Ctrl held on the unit and more items than rows, a
// touch drags the list and a flick moves it by a page or more. Only ListBoxNarrow and
// ListBoxWide are made. Main thread of the panel; the owner outlives the list.
class ListBox : public Quillmark::CmObject, public BitmapLoader {
public:
    static constexpr Quillmark::int32 kRowPitch = 34;
    static constexpr Quillmark::int32 kRowHeight = 32;
    static constexpr Quillmark::int32 kTimerInterval = 20;
    static constexpr Quillmark::uint32 kFirstRepeatDelay = 650;
    static constexpr Quillmark::uint32 kRepeatInterval = 50;
    static constexpr Quillmark::uint32 kFlickWindow = 300;

    ~ListBox() override;

    // Stops an animation, clears the selection and shows the list from its first item.
    // Missing flags count as false.
    void setItems(std::vector<Quillmark::String> texts, std::vector<bool> flags);
    void clear();
    // Ignored outside 0 .. count - 1 and for the current selection; scrolls the item into
    // view (first row from above, last row from below), animated while shown.
    void select(Quillmark::int32 index);
    // No item is highlighted.
    void clearSelection();
    void deselect();
    // The popup opens: a selection beyond the first screen becomes the last visible row.
    void show();
    // The popup has closed; no redraw.
    void hide();
    void setHighlightSelectedRow(bool on);
    // The scroll bar follows; redrawPanel asks the owner for the whole panel when shown.
    void setRect(const Quillmark::URect& rect, bool redrawPanel);
    // Draws only while shown.
    void draw(Quillmark::UDrawDevice& port);
    // Follows the touch whose first contact is at point (the popup's coordinates) until it
    // is released or the popup closes.
    void onMouseDown(const Quillmark::Point& point);
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::int32 count() const { return m_count; }
    const std::vector<Quillmark::String>& texts() const { return m_texts; }
    Quillmark::int32 selectedItem() const { return m_selected; }
    Quillmark::int32 visibleRows() const { return m_visibleRows; }
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isShown() const { return m_shown; }
    bool isAnimating() const { return m_animating; }
    bool isDragging() const { return m_dragging; }
    const Quillmark::URect& rect() const { return m_rect; }
    // The 20 ms timer of the animation, whose "Timer" messages a test clock delivers.
    Quillmark::UTimer& scrollTimer() { return *m_timer; }

protected:
    // The six bitmaps, in the order odd row, even row, selected row, selection frame, up
    // button, down button (each button holds its normal state above its pressed state).
    using BitmapNames = const Quillmark::char8* const[6];

    ListBox(IListBoxOwner* owner, Quillmark::int32 rowWidth, const Quillmark::URect& rect,
        Quillmark::int32 visibleRows);
    // Row width 169, eight rows, an empty rectangle that the owner sets later.
    explicit ListBox(IListBoxOwner* owner);
    // For the constructors of the concrete lists.
    void loadBitmaps(BitmapNames names);

private:
    void stopAnimation();
    bool startAnimation();
    void redraw();
    void redrawPanel();
    Quillmark::Rect upButton() const;
    Quillmark::Rect downButton() const;
    Quillmark::Rect rowsArea() const;
    Quillmark::int32 lastTopRow() const;
    bool canScrollDown() const;
    void stepUp();
    void stepDown();
    void holdButton(bool& held, void (ListBox::*step)());
    void tap();
    void drag(Quillmark::int32 contactY);
    void flick(Quillmark::int32 topBefore);
    void drawButton(Quillmark::UDrawDevice& port, bool enabled, bool held, Quillmark::UBitmap* normal,
        Quillmark::UBitmap* disabled, const Quillmark::Rect& destination);
    void drawRows(Quillmark::UDrawDevice& port);
    void drawMovingRows(Quillmark::UDrawDevice& port);
    void drawRowText(Quillmark::UDrawDevice& port, Quillmark::int32 item, Quillmark::int32 y);
    Quillmark::UBitmap* rowBackground(Quillmark::int32 item) const;
    bool highlighted(Quillmark::int32 item) const;

    IListBoxOwner* m_owner;
    Quillmark::int32 m_rowWidth;
    Quillmark::URect m_rect;
    Quillmark::int32 m_visibleRows;
    std::vector<Quillmark::String> m_texts;
    std::vector<bool> m_flags;
    Quillmark::int32 m_count = 0;
    bool m_shown = false;
    bool m_highlightSelectedRow = false;
    bool m_upHeld = false;
    bool m_downHeld = false;
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollIndicator;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::IPtr<Quillmark::UBitmap> m_oddRow;
    Quillmark::IPtr<Quillmark::UBitmap> m_evenRow;
    Quillmark::IPtr<Quillmark::UBitmap> m_selectedRow;
    Quillmark::IPtr<Quillmark::UBitmap> m_selectionFrame;
    Quillmark::IPtr<Quillmark::UBitmap> m_upButton;
    Quillmark::IPtr<Quillmark::UBitmap> m_downButton;
    Quillmark::OPtr<Quillmark::UBitmap> m_disabledUp;
    Quillmark::OPtr<Quillmark::UBitmap> m_disabledDown;
    bool m_animating = false;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    bool m_dragging = false;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0.0;
    Quillmark::int32 m_selected = -1;
    // The drag's touch samples (tick, y), oldest first, over the last 300 ms.
    std::deque<std::pair<Quillmark::uint32, Quillmark::int32>> m_samples;
};
