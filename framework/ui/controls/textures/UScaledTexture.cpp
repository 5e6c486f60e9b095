#include "ui/controls/textures/UScaledTexture.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

namespace Quillmark {

void UScaledTexture::draw(UDrawPort& port, UView& view, const Rect& client, const Rect&)
{
    UBitmap* bitmap = getBitmap();
    Point origin;
    Point frame = frameSize(view);
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    // A frame without width or height has no scale.
    if (!viewOrigin(view, origin) || frame.x <= 0 || frame.y <= 0 || w <= 0 || h <= 0)
        return;
    double scaleX = double(frame.x) / double(w);
    double scaleY = double(frame.y) / double(h);
    Rect source(static_cast<int32>((client.left + origin.x) / scaleX), static_cast<int32>((client.top + origin.y) / scaleY),
        static_cast<int32>((client.right + origin.x) / scaleX), static_cast<int32>((client.bottom + origin.y) / scaleY));
    source.left = std::clamp(source.left, 0, w);
    source.top = std::clamp(source.top, 0, h);
    source.right = std::clamp(source.right, source.left, w);
    source.bottom = std::clamp(source.bottom, source.top, h);
    port.drawBitmap(bitmap, source, client, 0);
}

} // namespace Quillmark
