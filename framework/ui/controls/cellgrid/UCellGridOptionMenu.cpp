/*
 * Couples an option menu to a grid popup through the value: the constructor fits the value's range
 * to the cell indices, so the index answered by trackPopup can be stored unchanged.
 */
#include "ui/controls/cellgrid/UCellGridOptionMenu.h"

#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/controls/cellgrid/UCellGridPopup.h"

namespace Quillmark {

UCellGridOptionMenu::UCellGridOptionMenu(const URect& frame, const char16* title, UCellGridPopup* popup, UValue* value)
    : UOptionMenu(frame, kSizeDisplay, value, title, 0)
    , m_popup(popup, Adopt)
{
    QM_ASSERT(popup, "a cell-grid option menu needs its popup");
    UValue* own = getValueObject();
    own->setMin(0);
    // The maximum is the last index, so 12 cells give 0 to 11.
    own->setMax(popup->getCount() - 1);
}

bool UCellGridOptionMenu::onMouseDown(UPoint&)
{
    UPoint where(0, kPopupTop);
    clientToScreen(where);
    const int16 chosen = m_popup->trackPopup(where);
    // A negative answer means no cell was chosen and leaves the value as it was.
    if (chosen >= 0)
        getValueObject()->setValueNotify(chosen, true);
    return true;
}

bool UCellGridOptionMenu::redraw(const URect& r)
{
    return UView::redraw(r);
}

} // namespace Quillmark
