#include "extension/rfb/encoders/ZRLEEncoder.h"

#include "extension/rfb/encoders/PixelTranslator.h"

#include "base/archives/compression/FCompressionStream.h"
#include "base/archives/compression/ZLibEngine.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Quillmark::RFB::Encoder {

namespace {

constexpr float kZlibDefaultLevel = -1.0F;
constexpr int32 kMaxPalette = 127;
constexpr int32 kMaxPackedPalette = 16;
constexpr uint8 kSubencodingSolid = 1;
constexpr uint8 kSubencodingRle = 128;
constexpr uint32 kCpixelLowBits = 0xFFFFFF;
constexpr int32 kCpixelShortShift = 8;
constexpr int32 kCpixelCompressedBytes = 3;
// The deepest 32-bit format whose CPIXELs may be compressed (RFC 6143).
constexpr int32 kCpixelMostDepth = 24;

// The palette of a tile: up to 127 colours in order of first appearance, found through a
// small open-addressed table. A colour is entered only while there is room.
template<class Pixel>
class ZrlePalette {
public:
    void clear()
    {
        m_count = 0;
        m_used.fill(false);
    }
    bool isFull() const { return m_count == kMaxPalette; }
    // The colour's index, entering it if it is new.
    int32 enter(Pixel colour)
    {
        QM_ASSERT(!isFull(), "a colour is entered while the palette has room");
        size_t slot = hash(colour);
        while (m_used[slot]) {
            if (m_keys[slot] == colour)
                return m_index[slot];
            slot = (slot + 1) % kSlots;
        }
        m_used[slot] = true;
        m_keys[slot] = colour;
        m_index[slot] = uint8(m_count);
        m_colours[size_t(m_count)] = colour;
        return m_count++;
    }
    int32 find(Pixel colour) const
    {
        for (size_t slot = hash(colour); m_used[slot]; slot = (slot + 1) % kSlots) {
            if (m_keys[slot] == colour)
                return m_index[slot];
        }
        return -1;
    }
    int32 count() const { return m_count; }
    Pixel colour(int32 index) const { return m_colours[size_t(index)]; }

private:
    static constexpr size_t kSlots = 256;
    static size_t hash(Pixel colour) { return size_t((uint32(colour) * 2654435761U) >> 24) % kSlots; }

    int32 m_count = 0;
    std::array<bool, kSlots> m_used {};
    std::array<Pixel, kSlots> m_keys {};
    std::array<uint8, kSlots> m_index {};
    std::array<Pixel, kMaxPalette> m_colours {};
};

// The most bytes a tile of n pixels takes in any subencoding, run lengths of more than 255
// included: its subencoding byte, a full palette and, per pixel, one CPIXEL and one byte.
size_t mostTileBytes(int32 n, int32 cpixelSize)
{
    return 1 + size_t(kMaxPalette * cpixelSize) + size_t(n) * size_t(cpixelSize + 1);
}

// Writes a tile at a cursor into room of mostTileBytes, without a size check per byte.
template<class Pixel>
struct ZrleTileWriter {
    static constexpr size_t kMostRuns = size_t(ZRLE::kTileSize) * ZRLE::kTileSize;

    ZRLE::CpixelBytes cpixel {};
    uint8* at = nullptr;
    // The tile's runs as its first pass finds them, so that the run data reads no pixel
    // twice: their lengths and palette indices (valid while the palette has not overflowed),
    // each written before it is read.
    std::array<uint16, kMostRuns> runLengths;
    std::array<uint8, kMostRuns> runIndices;
    int32 runCount = 0;

    void putByte(uint8 byte) { *at++ = byte; }

    void putRunLength(int32 length)
    {
        int32 rest = length - 1;
        for (; rest >= 255; rest -= 255)
            putByte(255);
        putByte(uint8(rest));
    }

    void put(Pixel pixel)
    {
        if (size_t(cpixel.size) == sizeof(Pixel)) {
            std::memcpy(at, &pixel, sizeof(Pixel));
            at += sizeof(Pixel);
            return;
        }
        putAll(&pixel, 1);
    }

    // Whole pixels go as one block; compressed ones in copies of a size known here, which
    // the compiler makes moves instead of a call per pixel.
    void putAll(const Pixel* pixels, int32 n)
    {
        if (size_t(cpixel.size) == sizeof(Pixel)) {
            std::memcpy(at, pixels, size_t(n) * sizeof(Pixel));
            at += size_t(n) * sizeof(Pixel);
            return;
        }
        QM_ASSERT(cpixel.size == kCpixelCompressedBytes, "only 32-bit pixels are sent compressed, in 3 bytes");
        for (int32 i = 0; i < n; ++i, at += kCpixelCompressedBytes)
            std::memcpy(at, reinterpret_cast<const uint8*>(pixels + i) + cpixel.offset, kCpixelCompressedBytes);
    }

    // pixels holds w x h pixels and room for one more after them.
    void tile(Pixel* pixels, int32 w, int32 h, ZrlePalette<Pixel>& palette)
    {
        const int32 n = w * h;
        pixels[n] = Pixel(~pixels[n - 1]);
        palette.clear();
        int32 runs = 0;
        int32 singles = 0;
        // A run after the palette has filled overflows it, though its colour be in it: a
        // tile of kMaxPalette colours keeps a palette only when its last colour comes in its
        // last run. Near that size the estimates below, which cannot see zlib, are close and
        // often wrong: zlib finds a plain run's pixel again in the rows above, but not the
        // palette's new colours, so that plain RLE is often the smaller once compressed.
        // Once overflowed, no palette is used: it is filled no more.
        bool overflowed = false;
        runCount = 0;
        for (int32 i = 0; i < n;) {
            int32 j = i + 1;
            while (pixels[j] == pixels[i])
                ++j;
            (j - i == 1 ? singles : runs) += 1;
            runLengths[size_t(runCount)] = uint16(j - i);
            overflowed = overflowed || palette.isFull();
            if (!overflowed)
                runIndices[size_t(runCount)] = uint8(palette.enter(pixels[i]));
            ++runCount;
            i = j;
        }
        const int32 count = palette.count();
        if (count == 1) {
            putByte(kSubencodingSolid);
            put(pixels[0]);
            return;
        }
        // A pixel's bytes on the wire: a compressed pixel where the format allows one.
        const int32 p = cpixel.size;
        const int32 raw = n * p;
        const int32 plainRle = (p + 1) * (runs + singles);
        const int32 paletteRle = p * count + 2 * runs + singles;
        const int32 bits = count <= 2 ? 1 : count <= 4 ? 2
                                                       : 4;
        const int32 packed = p * count + n * bits / 8;
        bool rle = plainRle < raw;
        int32 best = std::min(plainRle, raw);
        const bool paletteRleWins = paletteRle < best;
        best = std::min(best, paletteRle);
        bool usePalette = false;
        if (overflowed) {
            usePalette = false;
        } else if (count <= kMaxPackedPalette && packed < best) {
            usePalette = true;
            rle = false;
        } else {
            rle = rle || paletteRleWins;
            usePalette = paletteRleWins;
        }
        putByte(uint8((rle ? kSubencodingRle : 0) | (usePalette ? count : 0)));
        if (usePalette) {
            for (int32 i = 0; i < count; ++i)
                put(palette.colour(i));
        }
        if (!rle && !usePalette) {
            putAll(pixels, n);
        } else if (!rle) {
            packedRows(pixels, w, h, bits, palette);
        } else {
            runData(pixels, usePalette);
        }
    }

    void packedRows(const Pixel* pixels, int32 w, int32 h, int32 bits, const ZrlePalette<Pixel>& palette)
    {
        for (int32 y = 0; y < h; ++y) {
            uint32 byte = 0;
            int32 filled = 0;
            for (int32 x = 0; x < w; ++x) {
                byte = byte << bits | uint32(palette.find(pixels[y * w + x]));
                filled += bits;
                if (filled == 8) {
                    putByte(uint8(byte));
                    byte = 0;
                    filled = 0;
                }
            }
            if (filled > 0)
                putByte(uint8(byte << (8 - filled)));
        }
    }

    void runData(const Pixel* pixels, bool usePalette)
    {
        const Pixel* pixel = pixels;
        for (int32 run = 0; run < runCount; ++run) {
            const int32 length = runLengths[size_t(run)];
            if (!usePalette) {
                put(*pixel);
                putRunLength(length);
            } else {
                const uint8 index = runIndices[size_t(run)];
                if (length <= 2) {
                    putByte(index);
                    if (length == 2)
                        putByte(index);
                } else {
                    putByte(index | kSubencodingRle);
                    putRunLength(length);
                }
            }
            pixel += length;
        }
    }
};

ZRLE::CpixelBytes cpixelBytesOf(const PixelFormat& format)
{
    const int32 bytes = format.bytesPerPixel();
    if (format.bitsPerPixel != 32 || format.depth > kCpixelMostDepth)
        return { 0, bytes };
    auto fitsLow = [](int32 max, int32 shift) { return (uint64(uint32(max)) << shift) <= kCpixelLowBits; };
    const bool low = fitsLow(format.redMax, format.redShift) && fitsLow(format.greenMax, format.greenShift)
        && fitsLow(format.blueMax, format.blueShift);
    const bool high = format.redShift >= kCpixelShortShift && format.greenShift >= kCpixelShortShift
        && format.blueShift >= kCpixelShortShift;
    if ((low && !format.bigEndian) || (high && format.bigEndian))
        return { 0, kCpixelCompressedBytes };
    if ((low && format.bigEndian) || (high && !format.bigEndian))
        return { 1, kCpixelCompressedBytes };
    return { 0, bytes };
}

} // namespace

ZRLE::ZRLE()
    : m_compressed(adoptRef(new FMemoryStream))
{
    m_compressed->reserve(kInitialRoom);
    m_zlib = adoptRef(new FCompressionStream(m_compressed.get(), adoptRef(new ZLib::ZLibEngine).get()));
    m_zlib->beginCompression(kZlibDefaultLevel);
}

ZRLE::~ZRLE() = default;

bool ZRLE::encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink*)
{
    m_compressed->clear();
    const PixelFormat& format = translator.clientFormat();
    const CpixelBytes cpixel = cpixelBytesOf(format);
    switch (format.bitsPerPixel) {
    case 8: encodeTiles<uint8>(rect, translator, cpixel); break;
    case 16: encodeTiles<uint16>(rect, translator, cpixel); break;
    case 32: encodeTiles<uint32>(rect, translator, cpixel); break;
    default: break;
    }
    if (!m_compressed->isValid())
        return false;
    const int64 length = m_compressed->getSize();
    return out.writeInt32(kNumber) && out.writeInt32u(uint32(length))
        && out.writeRaw(m_compressed->getData(), length) == length;
}

template<class Pixel>
void ZRLE::encodeTiles(const Rect& rect, PixelTranslator& translator, CpixelBytes cpixel)
{
    constexpr uint32 kSentinelRoom = 4;
    if (!m_pixels.grow(uint32((kTileSize * kTileSize + kSentinelRoom) * sizeof(Pixel))))
        return;
    auto* pixels = reinterpret_cast<Pixel*>(m_pixels.getData());
    ZrlePalette<Pixel> palette;
    // Room for a row of the largest tiles; it only grows, so that it is cleared once.
    const size_t tiles = size_t((width(rect) + kTileSize - 1) / kTileSize);
    const size_t room = tiles * mostTileBytes(kTileSize * kTileSize, cpixel.size);
    if (m_tileRow.size() < room)
        m_tileRow.resize(room);
    ZrleTileWriter<Pixel> writer;
    writer.cpixel = cpixel;
    for (int32 top = rect.top; top < rect.bottom; top += kTileSize) {
        writer.at = m_tileRow.data();
        for (int32 left = rect.left; left < rect.right; left += kTileSize) {
            const Rect tile(left, top, std::min(rect.right, left + kTileSize), std::min(rect.bottom, top + kTileSize));
            translator.translateRect(pixels, tile, width(tile));
            writer.tile(pixels, width(tile), height(tile), palette);
        }
        m_zlib->writeRaw(m_tileRow.data(), int64(writer.at - m_tileRow.data()));
    }
    // One flush per rectangle: each costs the stream a few bytes and ends its matches.
    m_zlib->flush();
}

} // namespace Quillmark::RFB::Encoder
