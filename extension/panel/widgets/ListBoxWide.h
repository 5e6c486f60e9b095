#pragma once

#include "extension/panel/widgets/ListBox.h"

// The wide popup list: eight rows 361 px wide in the "list_textbox_*_l" bitmaps.
class ListBoxWide : public ListBox {
public:
    ListBoxWide(IListBoxOwner* owner, const Quillmark::URect& rect);
};
