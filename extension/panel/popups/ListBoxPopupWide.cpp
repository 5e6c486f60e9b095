/*
 * Fixes the single popup's form to wide and its origin.
 */
#include "extension/panel/popups/ListBoxPopupWide.h"

ListBoxPopupWide::ListBoxPopupWide(TouchPanelView* page)
    : ListBoxPopupSingle(page, kOrigin, Form::wide)
{
}
