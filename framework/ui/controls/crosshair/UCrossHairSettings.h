#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The process-wide cross-hair settings: which lines are shown, the mask width (the band
// under a line is 2 * width - 1 pixels wide), the mask and line colours (packed
// 0xAARRGGBB) and the line pen's style. The preference edits and stores them; cursors take
// them in UCrossHairCursor::applySettings. UI thread only.
class UCrossHairSettings {
public:
    UCrossHairSettings() = delete;

    static constexpr int32 kMinMaskWidth = 1;
    static constexpr int32 kMaxMaskWidth = 3;
    static constexpr int32 kFactoryMaskWidth = 2;

    static bool isVerticalShown();
    static void setVerticalShown(bool shown);
    static bool isHorizontalShown();
    static void setHorizontalShown(bool shown);
    static int32 getMaskWidth();
    static void setMaskWidth(int32 width);
    static uint32 getMaskColor();
    static void setMaskColor(uint32 color);
    static uint32 getLineColor();
    static void setLineColor(uint32 color);
    static int32 getLineStyle();
    static void setLineStyle(int32 style);

    // Standard colour kGray20 and kBlack, which the colour settings start as.
    static uint32 getFactoryMaskColor();
    static uint32 getFactoryLineColor();
    // Every setting back to its value at start.
    static void restoreFactorySettings();
};

} // namespace Quillmark
