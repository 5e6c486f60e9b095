/*
 * Shows one list over a background and keeps the index chosen from it. The area follows from the
 * origin and the form's width, and the list's rectangle from the area, so a move recomputes them
 * in that order. Rows come from setItems or from a menu; touches inside the area go to the list,
 * and a choice comes back through takeChoice.
 */
#include "extension/panel/popups/ListBoxPopupSingle.h"

#include "extension/panel/widgets/ListBoxNarrow.h"
#include "extension/panel/widgets/ListBoxWide.h"

#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"

using namespace Quillmark;

namespace {

constexpr int32 kNarrowAreaWidth = 196;
constexpr int32 kWideAreaWidth = 388;
constexpr int32 kSingleAreaHeight = 319;
constexpr int32 kSingleRows = 8;
// The list's place inside the area.
constexpr int32 kListLeft = 6;
constexpr int32 kListTop = 6;
constexpr int32 kListRightInset = 8;
// The insets leave a list 311 high, and 182 wide in the narrow form or 374 in the wide one.
constexpr int32 kListBottomInset = 2;

} // namespace

ListBoxPopupSingle::ListBoxPopupSingle(TouchPanelView* page, const Point& origin, Form form)
    : ListBoxPopup(page)
    , m_origin(origin)
    , m_width(form == Form::wide ? kWideAreaWidth : kNarrowAreaWidth)
    , m_background(getPanelBitmap(*this, form == Form::wide ? "list_back_long" : "list_back_s"))
{
    // listRect reads m_area, so the area is placed before either list is made.
    placeArea();
    if (form == Form::wide)
        m_list = adoptRef(new ListBoxWide(this, URect(listRect())));
    else
        m_list = adoptRef(new ListBoxNarrow(this, URect(listRect()), kSingleRows));
    m_list->setHighlightSelectedRow(true);
}

ListBoxPopupSingle::ListBoxPopupSingle(TouchPanelView* page, const Point& origin)
    : ListBoxPopupSingle(page, origin, Form::narrow)
{
}

// The width is set even without an origin, so that setOrigin can later build the full area.
ListBoxPopupSingle::ListBoxPopupSingle(TouchPanelView* page)
    : ListBoxPopup(page)
    , m_width(kNarrowAreaWidth)
    , m_background(getPanelBitmap(*this, "list_back_s"))
    , m_list(adoptRef(new ListBoxNarrow(this)))
{
    m_list->setHighlightSelectedRow(true);
}

ListBoxPopupSingle::~ListBoxPopupSingle() = default;

void ListBoxPopupSingle::placeArea()
{
    m_area = Rect(m_origin.x, m_origin.y, m_origin.x + m_width, m_origin.y + kSingleAreaHeight);
}

Rect ListBoxPopupSingle::listRect() const
{
    return Rect(m_area.left + kListLeft, m_area.top + kListTop, m_area.right - kListRightInset,
        m_area.bottom - kListBottomInset);
}

void ListBoxPopupSingle::setOrigin(const Point& origin)
{
    m_origin = origin;
    placeArea();
    m_list->setRect(URect(listRect()), true);
}

// Once the choice is -1, select accepts the index chosen before, now for the new rows.
void ListBoxPopupSingle::setItems(std::vector<String> texts)
{
    m_chosen = -1;
    m_list->setItems(std::move(texts), {});
}

void ListBoxPopupSingle::select(int32 n)
{
    if (!page() || n == m_chosen)
        return;
    m_chosen = n;
    m_list->select(n);
}

// With tags 3, 5, 5 and the value 5 the result is 1, the first match. The rows go in before the
// choice because setItems clears it; select(-1) then changes nothing. Without a page the index is
// returned but not stored.
int32 ListBoxPopupSingle::setMenuItems(UMenu& menu, IValue* current)
{
    std::vector<String> rows;
    int32 chosen = -1;
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        rows.emplace_back(item->getTitle());
        if (chosen < 0 && current && item->getTag() == current->getValue())
            chosen = index;
    }
    setItems(std::move(rows));
    select(chosen);
    return chosen;
}

// The rows and the anchor have to be in place before buttonPressed.
void ListBoxPopupSingle::openMenu(UMenu& menu, IValue* current, const URect& anchor)
{
    setMenuItems(menu, current);
    setPopupRect(anchor);
    buttonPressed();
}

// While open it consumes touches outside the area too, passing them on as a release.
bool ListBoxPopupSingle::onMouseDown(UPoint& p)
{
    if (!isOpen())
        return false;
    if (m_area.pointInside(p))
        m_list->onMouseDown(p);
    else
        buttonReleased(true);
    return true;
}

// Refuses a list other than its own, leaving the choice as it was.
bool ListBoxPopupSingle::takeChoice(ListBox* list, int32 index)
{
    if (list != m_list.get())
        return false;
    m_chosen = index;
    return true;
}

void ListBoxPopupSingle::drawPopup(UDrawDevice& port)
{
    if (m_background)
        port.drawBitmapAt(m_background.get(), m_origin, 0);
    m_list->draw(port);
}

void ListBoxPopupSingle::onOpen()
{
    m_list->show();
}

void ListBoxPopupSingle::onClose()
{
    m_list->hide();
}
