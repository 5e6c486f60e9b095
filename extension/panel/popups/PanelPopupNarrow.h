#pragma once

#include "extension/panel/popups/PanelPopup.h"

// The narrow check list: up to kMaxEntries entries in a 196 x 353 area at 350, 86, with its
// own back, row frame and line bitmaps. The track list page's track filter.
class PanelPopupNarrow final : public PanelPopup {
public:
    static constexpr Quillmark::int32 kMaxEntries = 10;

    PanelPopupNarrow(Quillmark::FUnknown* hostContext, TouchPanelView* owner);
};
