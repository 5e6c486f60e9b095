/*
 * Offers one list of channels below a fixed button and handles the touch on that button itself. A
 * touch released on the button opens the popup through the base class, and a row chosen in the
 * list comes back through takeChoice. m_chosen outlives closing and is handed to the list at each
 * opening.
 */
#include "extension/panel/popups/ListBoxPopupChannel.h"

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/ListBoxNarrow.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"

using namespace Quillmark;

ListBoxPopupChannel::ListBoxPopupChannel(TouchPanelView* page)
    : ListBoxPopup(page)
    , m_background(getPanelBitmap(*this, "list_back_ch"))
    , m_list(adoptRef(new ListBoxNarrow(this, URect(kListRect), kRows)))
{
    m_list->setHighlightSelectedRow(true);
    setPopupRect(URect(kAnchor));
}

ListBoxPopupChannel::~ListBoxPopupChannel() = default;

ListBox* ListBoxPopupChannel::list() const
{
    return m_list.get();
}

void ListBoxPopupChannel::setItems(std::vector<String> texts)
{
    // The old index would point into the previous items, so it is dropped.
    m_chosen = -1;
    m_list->setItems(std::move(texts), {});
}

void ListBoxPopupChannel::select(int32 n)
{
    if (n < 0 || !page() || n == m_chosen)
        return;
    m_chosen = n;
    // While closed only the index is stored; onOpen passes it to the list later.
    if (isOpen())
        m_list->select(n);
}

void ListBoxPopupChannel::clearChoice()
{
    m_chosen = -1;
    m_list->clearSelection();
}

bool ListBoxPopupChannel::onMouseDown(UPoint& p)
{
    if (isOpen()) {
        // While open the popup consumes every touch, so one on the anchor button closes it too and
        // does not reach the page.
        if (kArea.pointInside(p))
            m_list->onMouseDown(p);
        else
            buttonReleased(true);
        return true;
    }
    if (!kAnchor.pointInside(p))
        return false;
    UPoint last = p;
    while (trackTouch(last)) { }
    // A loop cut short by a deactivated page or a hidden panel opens nothing.
    if (isTouchHeld() || !kAnchor.pointInside(last))
        return true;
    // Any edit in progress loses its focus before the popup covers the page.
    if (page() && page()->isActive() && page()->viewManager())
        page()->viewManager()->setFocusedEdit(nullptr);
    buttonPressed();
    return true;
}

bool ListBoxPopupChannel::takeChoice(ListBox* list, int32 index)
{
    // Returning false keeps the base class from reporting a foreign list's choice to the page.
    if (list != m_list.get())
        return false;
    m_chosen = index;
    return true;
}

void ListBoxPopupChannel::drawPopup(UDrawDevice& port)
{
    if (m_background)
        port.drawBitmapAt(m_background.get(), Point(kArea.left, kArea.top), 0);
    m_list->draw(port);
}

void ListBoxPopupChannel::onOpen()
{
    m_list->select(m_chosen);
    m_list->show();
}

void ListBoxPopupChannel::onClose()
{
    m_list->hide();
}
