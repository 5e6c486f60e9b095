#include "extension/panel/ListBoxPopupWide.h"

ListBoxPopupWide::ListBoxPopupWide(TouchPanelView* page)
    : ListBoxPopupSingle(page, kOrigin, Form::wide)
{
}
