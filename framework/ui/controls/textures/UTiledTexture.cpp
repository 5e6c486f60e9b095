#include "ui/controls/textures/UTiledTexture.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

// value modulo size in 0 ... size - 1, also for negative values.
int32 phaseOf(int32 value, int32 size)
{
    int32 phase = value % size;
    return phase < 0 ? phase + size : phase;
}

} // namespace

void UTiledTexture::draw(UDrawPort& port, UView& view, const Rect& client, const Rect&)
{
    UBitmap* bitmap = getBitmap();
    Point origin;
    if (!viewOrigin(view, origin))
        return;
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    if (w <= 0 || h <= 0)
        return;
    int32 px = phaseOf(origin.x, w);
    int32 py = phaseOf(origin.y, h);
    Rect row(-px, -py, w - px, h - py);
    for (bool firstRow = true; row.rectOverlap(client); firstRow = false) {
        Rect tile = row;
        Rect destination;
        for (bool firstColumn = true; Rect::getIntersection(tile, client, destination); firstColumn = false) {
            Rect source(firstColumn ? destination.left + px : 0, firstRow ? destination.top + py : 0, 0, 0);
            source.right = firstColumn ? destination.right + px : width(destination);
            source.bottom = firstRow ? destination.bottom + py : height(destination);
            port.drawBitmap(bitmap, source, destination, 0);
            tile.left += w;
            tile.right += w;
        }
        row.top += h;
        row.bottom += h;
    }
}

} // namespace Quillmark
