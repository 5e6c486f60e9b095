#pragma once

#include "extension/panel/widgets/ListBox.h"

// The narrow popup list: rows 169 px wide in the "list_textbox_*" bitmaps, as many rows as
// the popup asks for (8 or 11 in use).
class ListBoxNarrow : public ListBox {
public:
    ListBoxNarrow(IListBoxOwner* owner, const Quillmark::URect& rect, Quillmark::int32 visibleRows);
    // Eight rows and an empty rectangle, which the owner sets with setRect.
    explicit ListBoxNarrow(IListBoxOwner* owner);
};
