#include "extension/rfb/encoders/HextileEncoder.h"

#include "extension/rfb/encoders/PixelTranslator.h"

#include "base/objects/streams/FMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quillmark::RFB::Encoder {

namespace {

template<class Pixel>
void putPixel(std::vector<uint8>& out, Pixel pixel)
{
    const auto* bytes = reinterpret_cast<const uint8*>(&pixel);
    out.insert(out.end(), bytes, bytes + sizeof(Pixel));
}

// The tile of w x h pixels, rows packed, and the background that subrectangles lie on.
template<class Pixel>
struct HextileTile {
    Pixel* pixels;
    int32 w;
    int32 h;

    Pixel at(int32 x, int32 y) const { return pixels[y * w + x]; }
    bool rowHolds(int32 y, int32 x, int32 count, Pixel c) const
    {
        for (int32 i = 0; i < count; ++i) {
            if (at(x + i, y) != c)
                return false;
        }
        return true;
    }
    bool columnHolds(int32 x, int32 y, int32 count, Pixel c) const
    {
        for (int32 i = 0; i < count; ++i) {
            if (at(x, y + i) != c)
                return false;
        }
        return true;
    }
    void paint(int32 x, int32 y, int32 width, int32 height, Pixel c)
    {
        for (int32 row = y; row < y + height; ++row)
            std::fill(pixels + row * w + x, pixels + row * w + x + width, c);
    }
};

// Appends the count and the subrectangles of every pixel not of bg; false, with nothing
// appended, when they would be larger than the raw tile.
template<class Pixel>
bool appendSubrects(HextileTile<Pixel>& tile, Pixel bg, bool coloured, std::vector<uint8>& out)
{
    const size_t start = out.size();
    const size_t limit = size_t(tile.w * tile.h) * sizeof(Pixel);
    const size_t need = (coloured ? sizeof(Pixel) : 0) + 2;
    out.push_back(0);
    int32 count = 0;
    for (int32 y = 0; y < tile.h; ++y) {
        for (int32 x = 0; x < tile.w; ++x) {
            const Pixel c = tile.at(x, y);
            if (c == bg)
                continue;
            // Horizontal first: the run in this row, then the rows below that hold it all.
            int32 bestW = 1;
            while (x + bestW < tile.w && tile.at(x + bestW, y) == c)
                ++bestW;
            int32 bestH = 1;
            while (y + bestH < tile.h && tile.rowHolds(y + bestH, x, bestW, c))
                ++bestH;
            if (y + bestH < tile.h) {
                // Vertical first: the run down this column, then the columns that hold it.
                int32 vh = bestH;
                while (y + vh < tile.h && tile.at(x, y + vh) == c)
                    ++vh;
                if (vh > bestH) {
                    int32 vw = 1;
                    while (vw < bestW && tile.columnHolds(x + vw, y, vh, c))
                        ++vw;
                    if (vw * vh > bestW * bestH) {
                        bestW = vw;
                        bestH = vh;
                    }
                }
            }
            if (out.size() - start + need > limit) {
                out.resize(start);
                return false;
            }
            if (coloured)
                putPixel(out, c);
            out.push_back(uint8(x << 4 | y));
            out.push_back(uint8((bestW - 1) << 4 | (bestH - 1)));
            ++count;
            tile.paint(x, y, bestW, bestH, bg);
            x += bestW - 1;
        }
    }
    out[start] = uint8(count);
    return true;
}

} // namespace

bool Hextile::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink*)
{
    m_tiles.clear();
    switch (translator.clientFormat().bitsPerPixel) {
    case 8: encodeTiles<uint8>(rect, translator); break;
    case 16: encodeTiles<uint16>(rect, translator); break;
    case 32: encodeTiles<uint32>(rect, translator); break;
    default: break;
    }
    if (!out.writeInt32(kNumber))
        return false;
    return out.writeRaw(m_tiles.data(), int64(m_tiles.size())) == int64(m_tiles.size());
}

template<class Pixel>
void Hextile::encodeTiles(const Rect& rect, PixelTranslator& translator)
{
    // A row of tiles translated at once (long rows translate fastest), then the tile being
    // encoded, copied out of it, which the subrectangles paint over.
    const int32 stripLength = width(rect);
    if (!m_pixels.grow(uint32((stripLength + kTileSize) * kTileSize) * sizeof(Pixel)))
        return;
    auto* strip = reinterpret_cast<Pixel*>(m_pixels.getData());
    Pixel* pixels = strip + stripLength * kTileSize;
    bool backgroundValid = false;
    bool foregroundValid = false;
    Pixel previousBackground {};
    Pixel previousForeground {};
    for (int32 top = rect.top; top < rect.bottom; top += kTileSize) {
        translator.translateRect(strip, Rect(rect.left, top, rect.right, std::min(rect.bottom, top + kTileSize)),
            stripLength);
        for (int32 left = rect.left; left < rect.right; left += kTileSize) {
            const Rect tileRect(left, top, std::min(rect.right, left + kTileSize), std::min(rect.bottom, top + kTileSize));
            HextileTile<Pixel> tile { pixels, width(tileRect), height(tileRect) };
            const int32 n = tile.w * tile.h;
            const Pixel* tileInStrip = strip + (left - rect.left);
            for (int32 y = 0; y < tile.h; ++y)
                std::memcpy(pixels + y * tile.w, tileInStrip + y * stripLength, size_t(tile.w) * sizeof(Pixel));

            // Background: the commoner of the first two colours; a third colours the subrects.
            Pixel bg = pixels[0];
            Pixel fg {};
            int32 bgCount = 0;
            int32 fgCount = 0;
            uint8 flags = 0;
            for (int32 i = 0; i < n; ++i) {
                if (pixels[i] == bg) {
                    ++bgCount;
                } else if (!(flags & kAnySubrects)) {
                    flags |= kAnySubrects;
                    fg = pixels[i];
                    fgCount = 1;
                } else if (pixels[i] == fg) {
                    ++fgCount;
                } else {
                    flags |= kSubrectsColoured;
                    break;
                }
            }
            if (bgCount < fgCount)
                std::swap(bg, fg);
            if (!backgroundValid || bg != previousBackground)
                flags |= kBackgroundSpecified;
            backgroundValid = true;
            if ((flags & kAnySubrects) && (flags & kSubrectsColoured)) {
                foregroundValid = false;
            } else if ((flags & kAnySubrects) && (!foregroundValid || fg != previousForeground)) {
                flags |= kForegroundSpecified;
                foregroundValid = true;
                previousForeground = fg;
            }

            const size_t tileStart = m_tiles.size();
            m_tiles.push_back(flags);
            if (flags & kBackgroundSpecified)
                putPixel(m_tiles, bg);
            if (flags & kForegroundSpecified)
                putPixel(m_tiles, fg);
            if ((flags & kAnySubrects) && !appendSubrects(tile, bg, (flags & kSubrectsColoured) != 0, m_tiles)) {
                m_tiles.resize(tileStart);
                m_tiles.push_back(kRaw);
                for (int32 y = 0; y < tile.h; ++y) {
                    const auto* row = reinterpret_cast<const uint8*>(tileInStrip + y * stripLength);
                    m_tiles.insert(m_tiles.end(), row, row + size_t(tile.w) * sizeof(Pixel));
                }
                backgroundValid = false;
                foregroundValid = false;
            }
            previousBackground = bg;
        }
    }
}

} // namespace Quillmark::RFB::Encoder
