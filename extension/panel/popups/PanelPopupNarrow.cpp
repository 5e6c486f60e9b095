/*
 * Configures the base popup for its narrow form, setting the entry limit, the two rectangles and
 * three bitmaps; drawing, touches and fading stay in PanelPopup.
 */
#include "extension/panel/popups/PanelPopupNarrow.h"

using namespace Quillmark;

PanelPopupNarrow::PanelPopupNarrow(FUnknown* hostContext, TouchPanelView* owner)
    : PanelPopup(hostContext, owner)
{
    m_maxEntries = kMaxEntries;
    m_popupRect = URect(350, 86, 546, 439);
    m_listRect = URect(356, 92, 538, 430);
    m_backBitmap = getPanelBitmap(*this, "pulldown_list_back_s");
    m_selectBitmap = getPanelBitmap(*this, "pulldown_list_select_frame_s");
    m_lineBitmap = getPanelBitmap(*this, "pulldown_list_line_s");
}
