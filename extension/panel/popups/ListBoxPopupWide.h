#pragma once

#include "extension/panel/popups/ListBoxPopupSingle.h"

// The single popup with the wide list on "list_back_long", at its fixed origin.
class ListBoxPopupWide final : public ListBoxPopupSingle {
public:
    static constexpr Quillmark::Point kOrigin { 221, 86 };

    explicit ListBoxPopupWide(TouchPanelView* page);
};
