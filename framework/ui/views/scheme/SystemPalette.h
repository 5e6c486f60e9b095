#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The system colours and metrics that the system scheme follows. No desktop theme is read:
// they are this fixed palette, the colours in the platform's 0x00BBGGRR form (red in the
// low byte).
class SystemPalette {
public:
    enum Color : int32 {
        kButtonFace,
        kButtonHighlight,
        kLight3D,
        kButtonShadow,
        kDarkShadow3D,
        kWindowFrame,
        kWindow,
        kWindowText,
        kGrayText,
        kHighlight,
        kHighlightText,
        kInfoBackground,
        kInfoText,
        kMenu,
        kButtonText,
        kColorCount
    };

    // 0x00BBGGRR; black outside the palette.
    static uint32 getColor(int32 color);
    // The height of a horizontal scroll bar.
    static int32 getScrollBarWidth() { return 17; }
};

} // namespace Quillmark
