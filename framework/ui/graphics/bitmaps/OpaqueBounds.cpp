/*
 * Scans the clipped rectangle row by row and grows a box around the pixels that pass the alpha
 * limit, writing rect only after the last row, so a missing row leaves it untouched.
 */
#include "ui/graphics/bitmaps/OpaqueBounds.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <algorithm>

namespace Quillmark {

void getOpaqueBounds(UBitmap& bitmap, Rect& rect, float threshold)
{
    BitmapPixelAccess access(bitmap.getImage(), 0);
    // A threshold of 0.5 gives 127, so alpha 128 counts and 127 does not.
    int32 limit = static_cast<int32>(threshold * 255);
    int32 left = std::max(rect.left, 0);
    int32 top = std::max(rect.top, 0);
    int32 right = std::min(rect.right, access.width());
    int32 bottom = std::min(rect.bottom, access.height());
    Rect found;
    bool any = false;
    for (int32 y = top; y < bottom; ++y) {
        const uint8* row = access.row(y);
        if (!row)
            return;
        for (int32 x = left; x < right; ++x) {
            if (row[x * 4 + access.alpha()] <= limit)
                continue;
            if (!any)
                found = Rect(x, y, x + 1, y + 1);
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x + 1);
            // Rows ascend, so the first hit fixes top and the latest sets bottom.
            found.bottom = y + 1;
            any = true;
        }
    }
    if (any)
        rect = found;
}

} // namespace Quillmark
