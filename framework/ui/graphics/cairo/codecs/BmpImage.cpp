/*
 * Reads BMP data into a bitmap and writes a bitmap out as BMP. Decoding goes through the stream
 * once, front to back: file header, info header, masks, palette, then the gap up to the pixel
 * offset. A running count of the bytes consumed tells how wide that gap is. The header is checked
 * and completed before the palette or any pixel is read, and later steps rely on that. Rows are
 * turned into straight-alpha pixels first, and decode then premultiplies the whole bitmap or marks
 * it opaque. Encoding reverses this row by row and leaves the bitmap unchanged.
 */
#include "ui/graphics/cairo/codecs/BmpImage.h"

#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/bitmaps/PixelAlpha.h"
#include "ui/graphics/cairo/codecs/BmpRle.h"
#include "ui/graphics/cairo/codecs/ImageLimits.h"
#include "ui/graphics/cairo/codecs/StreamReader.h"
#include "base/core/object/OPtr.h"

#include <bit>
#include <cstring>
#include <vector>

namespace Quillmark::Graphics::BmpImage {

namespace {

constexpr uint32 kFileHeaderSize = 14;
constexpr uint32 kCoreHeaderSize = 12;
constexpr uint32 kInfoHeaderSize = 40;
// The largest info header accepted, and so also the size of the buffer that readHeader fills.
constexpr uint32 kV5HeaderSize = 124;
constexpr uint32 kCompressionRgb = 0;
constexpr uint32 kCompressionBitFields = 3;
constexpr uint32 kCompressionAlphaBitFields = 6;

// Puts the value together from single bytes, least significant first, so it depends neither on the
// machine's byte order nor on alignment.
uint32 read16(const uint8* bytes)
{
    return uint32(bytes[0]) | uint32(bytes[1]) << 8;
}

uint32 read32(const uint8* bytes)
{
    return read16(bytes) | read16(bytes + 2) << 16;
}

void put16(uint8* bytes, uint32 value)
{
    bytes[0] = uint8(value);
    bytes[1] = uint8(value >> 8);
}

void put32(uint8* bytes, uint32 value)
{
    put16(bytes, value);
    put16(bytes + 2, value >> 16);
}

// One colour channel of a bit-field pixel: its mask's place and width.
struct Channel {
    uint32 mask = 0;
    int32 shift = 0;
    uint32 maximum = 0;

    // The mask 0x7C00 gives shift 10 and maximum 31. An empty mask gives maximum 0, which marks
    // the channel as absent.
    explicit Channel(uint32 bits = 0)
        : mask(bits)
        , shift(bits ? std::countr_zero(bits) : 0)
        , maximum(bits ? bits >> shift : 0)
    {
    }
    uint8 read(uint32 pixel, uint8 absent) const
    {
        if (maximum == 0)
            return absent;
        // Scales the channel to 0..255: with maximum 31, the value 16 becomes 16 * 255 / 31 = 131
        // and 31 becomes 255. The 64-bit product keeps wide masks from overflowing.
        return uint8(uint64((pixel & mask) >> shift) * 255 / maximum);
    }
};

struct Header {
    int32 width = 0;
    int32 height = 0;
    bool topDown = false;
    uint32 bits = 0;
    uint32 compression = kCompressionRgb;
    uint32 colorsUsed = 0;
    Channel red, green, blue, alpha;
    // Palette entries are 3 bytes in core files, 4 otherwise.
    uint32 paletteEntrySize = 4;
};

// Reads the header's size first and then the rest of it, which selects the layout. Adds to
// consumed every byte taken after the file header, trailing masks included, as skipTo counts from
// there.
bool readHeader(IStreamWrapper& input, Header& header, uint32& consumed)
{
    uint8 bytes[kV5HeaderSize] {};
    if (!readFully(input, bytes, 4))
        return false;
    uint32 size = read32(bytes);
    // Bounds the size on both sides before it is used: below 4 the subtraction would wrap, and
    // above 124 the read would overrun the buffer.
    if (size < kCoreHeaderSize || size > kV5HeaderSize || !readFully(input, bytes + 4, size - 4))
        return false;
    consumed += size;
    if (size == kCoreHeaderSize) {
        // The core layout has unsigned 16-bit sizes, so its rows are never top down.
        header.width = int32(read16(bytes + 4));
        header.height = int32(read16(bytes + 6));
        header.bits = read16(bytes + 10);
        header.paletteEntrySize = 3;
        return true;
    }
    if (size < kInfoHeaderSize)
        return false;
    header.width = int32(read32(bytes + 4));
    header.height = int32(read32(bytes + 8));
    header.bits = read16(bytes + 14);
    header.compression = read32(bytes + 16);
    header.colorsUsed = read32(bytes + 32);
    bool bitFields = header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
    uint8* masks = bytes + kInfoHeaderSize;
    // Headers of 52 bytes hold three masks and those of 56 bytes four, starting at byte 40.
    uint32 maskCount = size >= 56 ? 4 : size >= 52 ? 3
                                                   : 0;
    // With a 40-byte header the masks follow it in the stream. Reading them to the same place in
    // the buffer lets the code below serve both cases.
    if (bitFields && size == kInfoHeaderSize) {
        maskCount = header.compression == kCompressionAlphaBitFields ? 4 : 3;
        if (!readFully(input, masks, maskCount * 4))
            return false;
        consumed += maskCount * 4;
    }
    if (bitFields) {
        header.red = Channel(read32(masks));
        header.green = Channel(read32(masks + 4));
        header.blue = Channel(read32(masks + 8));
    }
    if (maskCount == 4)
        header.alpha = Channel(read32(masks + 12));
    return true;
}

// Fills the standard masks of bit-field-less pixel depths; false for a header this
// decoder does not read.
bool checkHeader(Header& header)
{
    if (header.height < 0) {
        // Negating INT32_MIN would overflow, so it is refused first.
        if (header.height == INT32_MIN)
            return false;
        header.topDown = true;
        header.height = -header.height;
    }
    if (header.width <= 0 || !isImageSizeAllowed(uint64(header.width), uint64(header.height)))
        return false;
    bool bitFields = header.compression == kCompressionBitFields || header.compression == kCompressionAlphaBitFields;
    // Run-length data is stored bottom-up alone.
    bool runLength = (header.compression == BmpRle::kCompressionRle8 && header.bits == 8)
        || (header.compression == BmpRle::kCompressionRle4 && header.bits == 4);
    if (runLength)
        return !header.topDown;
    // Run-length data has been dealt with above, so what passes here is uncompressed, or has bit
    // fields at 16 or 32 bits.
    if (header.compression != kCompressionRgb && !(bitFields && (header.bits == 16 || header.bits == 32)))
        return false;
    switch (header.bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    case 16:
        // Five bits for each colour, with the top bit unused.
        if (!bitFields)
            header.red = Channel(0x7C00), header.green = Channel(0x03E0), header.blue = Channel(0x001F);
        return true;
    case 32:
        if (!bitFields)
            header.red = Channel(0xFF0000), header.green = Channel(0xFF00), header.blue = Channel(0xFF);
        // A longer header may have brought an alpha mask along. It is dropped here, so the fourth
        // byte of a plain 32-bit pixel is ignored and the image is opaque.
        if (header.compression == kCompressionRgb)
            header.alpha = Channel();
        return true;
    default:
        return false;
    }
}

bool readPalette(IStreamWrapper& input, const Header& header, std::vector<uint8>& palette, uint32& consumed)
{
    // Deeper pixels need no palette; if the file has one all the same, skipTo passes over it.
    if (header.bits > 8)
        return true;
    // A count of 0 stands for the full palette, for example 16 entries at 4 bits.
    uint32 count = header.colorsUsed ? header.colorsUsed : 1u << header.bits;
    if (count > 256)
        return false;
    // There is room for 256 entries whatever the file holds, so that any index a pixel byte can
    // carry stays inside; entries the file lacks are black.
    palette.assign(256 * 4, 0);
    std::vector<uint8> entries(size_t(count) * header.paletteEntrySize);
    if (!readFully(input, entries.data(), uint32(entries.size())))
        return false;
    consumed += uint32(entries.size());
    for (uint32 i = 0; i < count; ++i)
        std::memcpy(&palette[i * 4], &entries[i * header.paletteEntrySize], 3);
    return true;
}

// Reads up to the first pixel byte. An 8-bit file with a 40-byte header and 256 entries of 4 bytes
// has consumed 14 + 40 + 1024 = 1078, so an offset of 1078 leaves nothing to skip. A smaller
// offset would point back into data already read and is refused.
bool skipTo(IStreamWrapper& input, uint32 offset, uint32 consumed)
{
    if (offset < consumed)
        return false;
    uint8 scratch[256];
    for (uint32 left = offset - consumed; left > 0;) {
        uint32 step = left < sizeof(scratch) ? left : uint32(sizeof(scratch));
        if (!readFully(input, scratch, step))
            return false;
        left -= step;
    }
    return true;
}

// One file row into B, G, R, A pixels (alpha 255 unless an alpha mask says otherwise).
void convertRow(const Header& header, const uint8* source, const std::vector<uint8>& palette, uint8* target)
{
    for (int32 x = 0; x < header.width; ++x, target += 4) {
        switch (header.bits) {
        case 1:
        case 4:
        case 8: {
            uint32 perByte = 8 / header.bits;
            uint32 byte = source[x / perByte];
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 is in byte 1 with
            // shift 4 and x = 3 in the same byte with shift 0.
            uint32 shift = 8 - header.bits * (x % perByte + 1);
            uint32 index = (byte >> shift) & ((1u << header.bits) - 1);
            std::memcpy(target, &palette[index * 4], 3);
            target[3] = 255;
            break;
        }
        case 24:
            std::memcpy(target, source + size_t(x) * 3, 3);
            target[3] = 255;
            break;
        default: {
            uint32 pixel = header.bits == 16 ? read16(source + size_t(x) * 2) : read32(source + size_t(x) * 4);
            target[0] = header.blue.read(pixel, 0);
            target[1] = header.green.read(pixel, 0);
            target[2] = header.red.read(pixel, 0);
            // Without an alpha mask the pixel becomes opaque, while a missing colour channel reads
            // as 0.
            target[3] = header.alpha.read(pixel, 255);
            break;
        }
        }
    }
}

bool readRunLengthPixels(IStreamWrapper& input, const Header& header, const std::vector<uint8>& palette, CairoBitmap& bitmap)
{
    std::vector<uint8> indices;
    if (!BmpRle::expand(input, header.bits, header.width, header.height, indices))
        return false;
    for (int32 line = 0; line < header.height; ++line) {
        const uint8* source = &indices[size_t(line) * size_t(header.width)];
        uint8* target = bitmap.row(header.height - 1 - line);
        for (int32 x = 0; x < header.width; ++x, target += 4) {
            std::memcpy(target, &palette[size_t(source[x]) * 4], 3);
            target[3] = 255;
        }
    }
    return true;
}

bool readPixels(IStreamWrapper& input, const Header& header, const std::vector<uint8>& palette, CairoBitmap& bitmap)
{
    if (header.compression == BmpRle::kCompressionRle8 || header.compression == BmpRle::kCompressionRle4)
        return readRunLengthPixels(input, header, palette, bitmap);
    // File rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    size_t stride = (size_t(header.width) * header.bits + 31) / 32 * 4;
    std::vector<uint8> row(stride);
    for (int32 line = 0; line < header.height; ++line) {
        if (!readFully(input, row.data(), uint32(stride)))
            return false;
        int32 y = header.topDown ? line : header.height - 1 - line;
        convertRow(header, row.data(), palette, bitmap.row(y));
    }
    return true;
}

} // namespace

// Returns a bitmap with one reference for the caller, or null as soon as a step fails; data that
// ends early gives no partial image.
CairoBitmap* decode(IStreamWrapper& input)
{
    uint8 fileHeader[kFileHeaderSize];
    if (!readFully(input, fileHeader, kFileHeaderSize) || std::memcmp(fileHeader, kSignature, 2) != 0)
        return nullptr;
    uint32 consumed = kFileHeaderSize;
    Header header;
    if (!readHeader(input, header, consumed) || !checkHeader(header))
        return nullptr;
    std::vector<uint8> palette;
    if (!readPalette(input, header, palette, consumed) || !skipTo(input, read32(fileHeader + 10), consumed))
        return nullptr;
    OPtr<CairoBitmap> bitmap = adoptRef(new CairoBitmap(header.width, header.height));
    if (!bitmap->pixels() || !readPixels(input, header, palette, *bitmap))
        return nullptr;
    // No alpha mask means that each pixel was written with alpha 255, which is what a clear flag
    // promises. Otherwise the file's straight alpha has to be premultiplied for the bitmap.
    if (header.alpha.maximum == 0)
        bitmap->setAlpha(false);
    else
        bitmap->premultiply();
    bitmap->addRef();
    return bitmap;
}

bool encode(CairoBitmap& bitmap, IStreamWrapper& output)
{
    if (!bitmap.pixels())
        return false;
    bool alpha = bitmap.hasAlpha();
    // Alpha needs the long header with explicit masks, since plain 32-bit pixels are read back as
    // opaque. Bitmaps without alpha are written as 24 bits with the short header.
    uint32 headerSize = alpha ? kV5HeaderSize : kInfoHeaderSize;
    uint32 bits = alpha ? 32 : 24;
    size_t stride = (size_t(bitmap.width()) * bits + 31) / 32 * 4;
    uint64 imageSize = uint64(stride) * uint64(bitmap.height());
    uint32 offset = kFileHeaderSize + headerSize;
    // The file size field has 32 bits. The test also keeps the casts of the sizes below from
    // losing anything.
    if (imageSize + offset > UINT32_MAX)
        return false;
    std::vector<uint8> head(offset, 0);
    std::memcpy(head.data(), kSignature, 2);
    put32(&head[2], uint32(offset + imageSize));
    put32(&head[10], offset);
    uint8* info = &head[kFileHeaderSize];
    put32(info, headerSize);
    put32(info + 4, uint32(bitmap.width()));
    // A positive height announces rows stored bottom-up, which the loop below has to match by
    // starting at the last row.
    put32(info + 8, uint32(bitmap.height()));
    put16(info + 12, 1);
    put16(info + 14, bits);
    put32(info + 16, alpha ? kCompressionBitFields : kCompressionRgb);
    put32(info + 20, uint32(imageSize));
    put32(info + 24, 2835);
    put32(info + 28, 2835);
    if (alpha) {
        put32(info + 40, 0x00FF0000);
        put32(info + 44, 0x0000FF00);
        put32(info + 48, 0x000000FF);
        put32(info + 52, 0xFF000000);
        std::memcpy(info + 56, "BGRs", 4);
    }
    uint32 done = 0;
    // A short write counts as a failure too, even when the stream reports success.
    if (output.write(head.data(), offset, &done) != kResultOk || done != offset)
        return false;
    // Starts zeroed and is reused; the loop touches only the pixel bytes, so the padding at the
    // end of each row stays 0.
    std::vector<uint8> row(stride, 0);
    for (int32 y = bitmap.height() - 1; y >= 0; --y) {
        const uint8* source = bitmap.row(y);
        for (int32 x = 0; x < bitmap.width(); ++x) {
            uint8* target = &row[size_t(x) * (bits / 8)];
            // Copies 4 bytes with alpha, or only the 3 colour bytes without. The conversion back
            // to straight alpha works on this copy, so the bitmap keeps its premultiplied pixels.
            std::memcpy(target, source + size_t(x) * 4, bits / 8);
            if (alpha)
                unpremultiplyPixel(target);
        }
        if (output.write(row.data(), uint32(stride), &done) != kResultOk || done != stride)
            return false;
    }
    return true;
}

} // namespace Quillmark::Graphics::BmpImage
