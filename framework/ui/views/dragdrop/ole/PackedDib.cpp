#include "ui/views/dragdrop/ole/PackedDib.h"

#include "ui/views/dragdrop/ole/LittleEndian.h"

namespace Quillmark {

namespace {

// Sizes of the info header forms: the old core form and the plain one.
constexpr uint32 kCoreHeaderSize = 12;
constexpr uint32 kInfoHeaderSize = 40;
// Compression of the plain form whose three colour masks follow the header.
constexpr uint32 kBitFields = 3;
constexpr uint32 kMaskBytes = 12;

// Bytes from the info header's start to the pixels: header, masks and colour table.
uint32 pixelOffset(const uint8* bytes, uint32 size)
{
    uint32 headerSize = LittleEndian::word(bytes);
    if (headerSize == kCoreHeaderSize) {
        uint32 depth = LittleEndian::half(bytes + 10);
        uint32 offset = headerSize + (depth <= 8 ? (1u << depth) * 3 : 0);
        return offset > size ? 0 : offset;
    }
    if (headerSize < kInfoHeaderSize || headerSize > size)
        return 0;
    uint32 depth = LittleEndian::half(bytes + 14);
    uint32 compression = LittleEndian::word(bytes + 16);
    uint32 colours = LittleEndian::word(bytes + 32);
    if (colours == 0 && depth <= 8)
        colours = 1u << depth;
    uint64 offset = uint64(headerSize) + uint64(colours) * 4;
    if (headerSize == kInfoHeaderSize && compression == kBitFields)
        offset += kMaskBytes;
    return offset > size ? 0 : uint32(offset);
}

} // namespace

std::vector<uint8> PackedDib::fromFile(const uint8* bytes, uint32 size)
{
    if (!bytes || size <= kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    return std::vector<uint8>(bytes + kFileHeaderSize, bytes + size);
}

std::vector<uint8> PackedDib::toFile(const uint8* bytes, uint32 size)
{
    if (!bytes || size < kCoreHeaderSize)
        return {};
    uint32 offset = pixelOffset(bytes, size);
    if (offset == 0)
        return {};
    std::vector<uint8> file { 'B', 'M' };
    LittleEndian::appendWord(file, kFileHeaderSize + size);
    LittleEndian::appendWord(file, 0);
    LittleEndian::appendWord(file, kFileHeaderSize + offset);
    file.insert(file.end(), bytes, bytes + size);
    return file;
}

} // namespace Quillmark
