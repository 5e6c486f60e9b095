/*
 * Builds both conversion tables together on first use and hands out references to them that stay
 * valid for the rest of the program.
 */
#include "ui/graphics/cairo/bitmaps/PixelAlpha.h"

namespace Quillmark::Graphics::PixelAlpha {

namespace {

struct Tables {
    Table premultiplied;
    Table straight;

    Tables()
    {
        for (uint32 a = 0; a < 256; ++a)
            for (uint32 c = 0; c < 256; ++c) {
                // Rounding up makes the way back exact. At alpha 128, colour 200 is stored as 100,
                // and 100 gives 200 again. For 100, rounding down would give 199, which
                // premultiplies to 99. Alpha 0 keeps the colour and avoids a division by zero; a
                // colour above its alpha is capped at 255.
                premultiplied[a][c] = uint8(c * a / 255);
                uint32 value = a == 0 ? c : (c * 255 + a - 1) / a;
                straight[a][c] = uint8(value > 255 ? 255 : value);
            }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

} // namespace

const Table& premultiplied()
{
    return tables().premultiplied;
}

const Table& straight()
{
    return tables().straight;
}

} // namespace Quillmark::Graphics::PixelAlpha
