/*
 * Writes and parses the file-list block that carries paths in a drop. build() emits a wide list,
 * while read() checks the header and passes the bytes behind it to the UTF-16 or the 8-bit reader.
 * Both readers collect units up to a zero, and an empty path ends the list.
 */
#include "ui/views/dragdrop/ole/DropFileList.h"

#include "ui/views/dragdrop/ole/LittleEndian.h"

#include "base/core/string/String.h"

#include <cstring>

namespace Quillmark {

namespace {

std::vector<std::u16string> readWide(const uint8* bytes, uint32 size)
{
    std::vector<std::u16string> paths;
    std::u16string path;
    // The bound needs both bytes of a unit, so an odd last byte is ignored.
    for (uint32 at = 0; at + 1 < size; at += 2) {
        char16 unit = char16(bytes[at] | bytes[at + 1] << 8);
        if (unit != 0) {
            path.push_back(unit);
            continue;
        }
        if (path.empty())
            break;
        paths.push_back(std::move(path));
        path.clear();
    }
    // A last path cut off by the block's end, without its zero, still counts.
    if (!path.empty())
        paths.push_back(std::move(path));
    return paths;
}

std::vector<std::u16string> readNarrow(const uint8* bytes, uint32 size)
{
    std::vector<std::u16string> paths;
    std::string path;
    auto take = [&paths, &path] {
        String text(path.c_str(), int32(path.size()), false);
        // A path that does not convert is left out and the list goes on.
        if (text.toWideString())
            paths.emplace_back(text.wideText());
        path.clear();
    };
    for (uint32 at = 0; at < size; ++at) {
        if (bytes[at] != 0) {
            path.push_back(char(bytes[at]));
            continue;
        }
        if (path.empty())
            break;
        take();
    }
    if (!path.empty())
        take();
    return paths;
}

} // namespace

std::vector<uint8> DropFileList::build(const std::vector<std::u16string>& paths)
{
    constexpr uint32 kWide = 1;
    std::vector<uint8> block;
    // The list starts right behind the header, so its offset is 20. The path "A" gives 20 + 2 + 2
    // + 2 = 26 bytes, the last two closing the list.
    for (uint32 word : { kHeaderSize, 0u, 0u, 0u, kWide })
        LittleEndian::appendWord(block, word);
    for (const std::u16string& path : paths) {
        for (char16 unit : path)
            block.insert(block.end(), { uint8(unit), uint8(unit >> 8) });
        block.insert(block.end(), { 0, 0 });
    }
    block.insert(block.end(), { 0, 0 });
    return block;
}

std::vector<std::u16string> DropFileList::read(const uint8* bytes, uint32 size)
{
    if (!bytes || size < kHeaderSize)
        return {};
    uint32 offset = LittleEndian::word(bytes);
    bool wide = LittleEndian::word(bytes + 16) != 0;
    // An offset inside the header or at the block's end leaves no list to read; this also keeps
    // size - offset from wrapping around.
    if (offset < kHeaderSize || offset >= size)
        return {};
    return wide ? readWide(bytes + offset, size - offset) : readNarrow(bytes + offset, size - offset);
}

} // namespace Quillmark
