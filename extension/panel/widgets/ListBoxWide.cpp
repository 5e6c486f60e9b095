#include "extension/panel/widgets/ListBoxWide.h"

using namespace Quillmark;

namespace {

constexpr int32 kWideRowWidth = 361;
constexpr int32 kWideVisibleRows = 8;
const char8* const kWideBitmaps[] = { "list_textbox_black_l", "list_textbox_gray_l",
    "list_textbox_select_l", "list_textbox_select_frame_l", "list_btn_scroll_up_l", "list_btn_scroll_down_l" };

} // namespace

ListBoxWide::ListBoxWide(IListBoxOwner* owner, const URect& rect)
    : ListBox(owner, kWideRowWidth, rect, kWideVisibleRows)
{
    loadBitmaps(kWideBitmaps);
}
