#include "extension/panel/widgets/ListBoxNarrow.h"

using namespace Quillmark;

namespace {

constexpr int32 kNarrowWidth = 169;
const char8* const kNarrowBitmaps[] = { "list_textbox_black", "list_textbox_gray",
    "list_textbox_select", "list_textbox_select_frame", "list_btn_scroll_up", "list_btn_scroll_down" };

} // namespace

ListBoxNarrow::ListBoxNarrow(IListBoxOwner* owner, const URect& rect, int32 visibleRows)
    : ListBox(owner, kNarrowWidth, rect, visibleRows)
{
    loadBitmaps(kNarrowBitmaps);
}

ListBoxNarrow::ListBoxNarrow(IListBoxOwner* owner)
    : ListBox(owner)
{
    loadBitmaps(kNarrowBitmaps);
}
