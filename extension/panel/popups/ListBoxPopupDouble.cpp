/*
 * Shows two lists side by side, where the second column depends on what was chosen in the first.
 * m_activeColumn decides which list highlights its selected row and whether the second accepts
 * touches. The owner fills the columns and moves on with setActiveColumn; a touch back in the
 * first column discards both choices and empties the second. The popup has no button of its own
 * and is opened from outside.
 */
#include "extension/panel/popups/ListBoxPopupDouble.h"

#include "extension/panel/widgets/ListBoxNarrow.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"

using namespace Quillmark;

namespace {

constexpr int32 kDoubleAreaWidth = 388;
constexpr int32 kDoubleAreaHeight = 319;
// The first list's place inside the area; the second lies one column to the right.
constexpr Rect kFirstListOffsets { 6, 6, 188, 317 };
constexpr int32 kDoubleRows = 8;

} // namespace

// All rectangles follow from origin: with (100, 50) the area is 100, 50, 488, 369 and the first
// list 106, 56, 288, 367. The second is computed from m_firstRect, which must therefore be
// initialised before it.
ListBoxPopupDouble::ListBoxPopupDouble(TouchPanelView* page, const Point& origin, const char8* background)
    : ListBoxPopup(page)
    , m_origin(origin)
    , m_area(origin.x, origin.y, origin.x + kDoubleAreaWidth, origin.y + kDoubleAreaHeight)
    , m_firstRect(origin.x + kFirstListOffsets.left, origin.y + kFirstListOffsets.top,
          origin.x + kFirstListOffsets.right, origin.y + kFirstListOffsets.bottom)
    , m_secondRect(m_firstRect.left + kColumnPitch, m_firstRect.top, m_firstRect.right + kColumnPitch,
          m_firstRect.bottom)
    , m_background(getPanelBitmap(*this, background))
{
    m_first = adoptRef(new ListBoxNarrow(this, URect(m_firstRect), kDoubleRows));
    m_second = adoptRef(new ListBoxNarrow(this, URect(m_secondRect), kDoubleRows));
    // Needs both lists, so it comes after their creation.
    setColumnHighlights();
}

ListBoxPopupDouble::ListBoxPopupDouble(TouchPanelView* page, const Point& origin)
    : ListBoxPopupDouble(page, origin, "list_back_w")
{
}

ListBoxPopupDouble::~ListBoxPopupDouble() = default;

void ListBoxPopupDouble::setFirstColumnItems(std::vector<String> texts, std::vector<bool> flags)
{
    // An index into the old texts would be meaningless for the new ones.
    m_firstChosen = -1;
    m_first->setItems(std::move(texts), std::move(flags));
}

void ListBoxPopupDouble::setSecondColumnItems(std::vector<String> texts)
{
    m_secondChosen = -1;
    m_second->setItems(std::move(texts), {});
}

void ListBoxPopupDouble::clearSecondColumn()
{
    m_secondChosen = -1;
    m_second->clear();
}

void ListBoxPopupDouble::setColumnHighlights()
{
    m_first->setHighlightSelectedRow(m_activeColumn == 0);
    m_second->setHighlightSelectedRow(m_activeColumn == 1);
}

// Ignores values other than 0 and 1 and changes only the highlighting and touch handling; choices
// and items stay, unlike in touchColumns.
void ListBoxPopupDouble::setActiveColumn(int32 n)
{
    if (n == m_activeColumn || (n != 0 && n != 1))
        return;
    m_activeColumn = n;
    setColumnHighlights();
}

void ListBoxPopupDouble::touchColumns(const Point& p)
{
    if (m_firstRect.pointInside(p)) {
        // Going back to the first column makes the second list's contents stale, so both choices
        // are cleared before the touch is passed on. The same touch can then pick a new first
        // item.
        if (m_activeColumn == 1) {
            m_activeColumn = 0;
            m_firstChosen = -1;
            m_secondChosen = -1;
            m_first->deselect();
            m_second->clear();
            setColumnHighlights();
        }
        m_first->onMouseDown(p);
        return;
    }
    // Until the second column is active, touches on it do nothing.
    if (m_secondRect.pointInside(p) && m_activeColumn == 1)
        m_second->onMouseDown(p);
}

bool ListBoxPopupDouble::onMouseDown(UPoint& p)
{
    // A closed popup leaves the touch to others; an open one consumes it, even in the gaps between
    // the lists.
    if (!isOpen())
        return false;
    if (m_area.pointInside(p))
        touchColumns(p);
    else
        buttonReleased(true);
    return true;
}

bool ListBoxPopupDouble::takeChoice(ListBox* list, int32 index)
{
    // Only the touched column's index changes; a list that is neither of the two is refused, and
    // the page is not told.
    if (list == m_first.get())
        m_firstChosen = index;
    else if (list == m_second.get())
        m_secondChosen = index;
    else
        return false;
    return true;
}

void ListBoxPopupDouble::drawBackground(UDrawDevice& port)
{
    if (m_background)
        port.drawBitmapAt(m_background.get(), m_origin, 0);
}

void ListBoxPopupDouble::drawPopup(UDrawDevice& port)
{
    drawBackground(port);
    m_first->draw(port);
    m_second->draw(port);
}

void ListBoxPopupDouble::onOpen()
{
    // Selections and the active column are left as the owner set them; opening only makes the
    // lists visible.
    m_first->show();
    m_second->show();
}

void ListBoxPopupDouble::onClose()
{
    m_first->hide();
    m_second->hide();
}
