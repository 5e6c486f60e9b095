#include "ui/controls/textures/UImageTexture.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

namespace Quillmark {

void UImageTexture::draw(UDrawPort& port, UView&, const Rect&, const Rect& update)
{
    UBitmap* bitmap = getBitmap();
    Rect part(std::max(update.left, 0), std::max(update.top, 0), std::min(update.right, bitmap->getWidth()),
        std::min(update.bottom, bitmap->getHeight()));
    part.bottom = std::max(part.bottom, part.top);
    if (part.right > part.left && part.bottom > part.top)
        port.drawBitmap(bitmap, part, part, 0);
}

} // namespace Quillmark
