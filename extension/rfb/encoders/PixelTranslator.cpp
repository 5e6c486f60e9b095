#include "extension/rfb/encoders/PixelTranslator.h"

#include "extension/rfb/encoders/ColourCube.h"
#include "extension/rfb/encoders/IColourMapWriter.h"
#include "extension/rfb/encoders/IFramebufferPixels.h"
#include "platform/system/Assert.h"

#include <cstring>

namespace Quillmark::RFB {

namespace {

using Tables = PixelTranslator::Tables;
using Rows = PixelTranslator::Rows;

uint32 inClientOrder(uint32 value, const PixelFormat& output)
{
    if (!output.bigEndian)
        return value;
    if (output.bitsPerPixel == 16)
        return __builtin_bswap16(uint16(value));
    if (output.bitsPerPixel == 32)
        return __builtin_bswap32(value);
    return value;
}

// Rows shorter than kLibraryCopyBytes, and the rows of a rectangle of at most
// kCachedRectBytes, are copied by the C library (copyAlikeRows), whose vector moves are the
// fastest there; other rows in 32-byte moves. The C library copies a few kilobytes with string moves (rep
// movsb), which are 2-15x slower on some processors (the development machines' too) when
// destination and source lie differently against 32 bytes and the destination is not in the
// first-level cache, as the rows of a whole frame are; plain moves serve every placement
// alike. A rectangle that small (a raw update's part, a tile) is written into memory that
// stays in that cache, where the string moves are the faster by a quarter; its rows, when
// they follow one another on both sides (a band of whole framebuffer rows), are one copy.
constexpr size_t kLibraryCopyBytes = 2048;
constexpr size_t kCachedRectBytes = 16384;

struct RowSteps {
    size_t bytes;
    size_t source;
    size_t destination;
};

RowSteps rowSteps(const PixelFormat& input, const Rows& rows)
{
    const size_t pixelBytes = size_t(input.bytesPerPixel());
    return { size_t(rows.width) * pixelBytes, size_t(rows.sourceRowLength) * pixelBytes,
        size_t(rows.destinationRowLength) * pixelBytes };
}

// One row by the C library, whose vector stores are unaligned: where the destination lies off
// 32 bytes, every other store of a row of a few hundred bytes splits a cache line, which made
// a button's raw rectangle a quarter slower whenever the heap placed its update's block so. Such
// a row goes in three: its head and tail up to the next and from the last 32-byte boundary,
// inline, in 16 or 32 bytes as they need, and between them by the library, its stores aligned.
constexpr size_t kAlignedStores = 32;

void copyEdge(uint8* destination, const uint8* source, size_t bytes)
{
    constexpr size_t kHalf = kAlignedStores / 2;
    if (bytes <= kHalf)
        std::memcpy(destination, source, kHalf);
    else
        std::memcpy(destination, source, kAlignedStores);
}

// Rows whole by the C library, however they lie.
void copyWholeRows(uint8* destination, const uint8* source, const RowSteps& steps, int32 height)
{
    for (int32 left = height; left > 0; --left, source += steps.source, destination += steps.destination)
        std::memcpy(destination, source, steps.bytes);
}

// Rows whose destinations all lie alike against kAlignedStores (one row, or rows a multiple of
// it apart, as a button's rows follow one another in its update), each by the library alone or
// in three: the way and the parts are found once for all of them, so that a row costs the
// library's call and the edges' moves alone (a button's 64 rows spent a seventh of their time
// finding them again).
void copyAlikeRows(uint8* destination, const uint8* source, const RowSteps& steps, int32 height)
{
    const size_t bytes = steps.bytes;
    const size_t offset = reinterpret_cast<uintptr_t>(destination) % kAlignedStores;
    if (offset == 0 || bytes < 2 * kAlignedStores) {
        copyWholeRows(destination, source, steps, height);
        return;
    }
    const size_t start = kAlignedStores - offset;
    const size_t end = (offset + bytes) / kAlignedStores * kAlignedStores - offset;
    const size_t tail = bytes - end <= kAlignedStores / 2 ? kAlignedStores / 2 : kAlignedStores;
    for (int32 left = height; left > 0; --left, source += steps.source, destination += steps.destination) {
        copyEdge(destination, source, start);
        std::memcpy(destination + start, source + start, end - start);
        copyEdge(destination + bytes - tail, source + bytes - tail, tail);
    }
}

// The copy of processors without vector registers of 32 bytes: the C library's, its rows
// lined up where a row of a cached rectangle lies off 32 bytes, and long rows of a larger one
// in 32-byte moves of two registers each.
void copyRows(const Tables&, const PixelFormat& input, const PixelFormat&, const Rows& rows)
{
    const RowSteps steps = rowSteps(input, rows);
    const size_t bytes = steps.bytes;
    const uint8* source = rows.source;
    uint8* destination = rows.destination;
    const size_t rectBytes = bytes * size_t(rows.height);
    if (rectBytes <= kCachedRectBytes && rows.sourceRowLength == rows.width && rows.destinationRowLength == rows.width) {
        std::memcpy(destination, source, rectBytes);
        return;
    }
    // Rows are counted down, which leaves the loop few enough values to keep in registers
    // across the library's calls.
    if (bytes < kLibraryCopyBytes || rectBytes <= kCachedRectBytes) {
        if (steps.destination % kAlignedStores == 0) {
            copyAlikeRows(destination, source, steps, rows.height);
            return;
        }
        for (int32 left = rows.height; left > 0; --left, source += steps.source, destination += steps.destination)
            copyAlikeRows(destination, source, steps, 1);
        return;
    }
    constexpr size_t kMove = 32;
    for (int32 left = rows.height; left > 0; --left, source += steps.source, destination += steps.destination) {
        size_t done = 0;
        for (; done + kMove <= bytes; done += kMove)
            std::memcpy(destination + done, source + done, kMove);
        std::memcpy(destination + done, source + done, bytes - done);
    }
}

// One move of Move bytes through a vector register of that size, at any placement. Like
// copyInMoves, inlined into a copy built for processors with such registers, which gives the
// move its instructions.
template<size_t Move>
[[gnu::always_inline]] inline void move(uint8* destination, const uint8* source)
{
    using Vector [[gnu::vector_size(Move), gnu::aligned(1), gnu::may_alias]] = uint8;
    *reinterpret_cast<Vector*>(destination) = *reinterpret_cast<const Vector*>(source);
}

// Rows of at least Move bytes in moves of Move bytes, inline, the last one overlapping the one
// before when a row is no whole number of moves; shorter rows go to Narrower.
template<size_t Move, PixelTranslator::TranslateFunction Narrower>
[[gnu::always_inline]] inline void copyInMoves(const Tables& tables, const PixelFormat& input,
    const PixelFormat& output, const Rows& rows)
{
    const RowSteps steps = rowSteps(input, rows);
    const size_t bytes = steps.bytes;
    if (bytes < Move) {
        Narrower(tables, input, output, rows);
        return;
    }
    const uint8* source = rows.source;
    uint8* destination = rows.destination;
    for (int32 left = rows.height; left > 0; --left, source += steps.source, destination += steps.destination) {
        for (size_t done = 0; done + Move < bytes; done += Move)
            move<Move>(destination + done, source + done);
        move<Move>(destination + bytes - Move, source + bytes - Move);
    }
}

// On processors with vector registers of 32 bytes, every row of at least that many bytes in
// moves of one register: a button's rows (a few hundred bytes each) take three fifths to four
// fifths of the time of the C library's call per row, whose fixed cost is most of a short
// row's, as the destination lies against the source; a whole frame's a fifth less than in
// moves of two 16-byte registers. Shorter rows go as copyRows has them.
constexpr size_t kHalfWideMove = 32;

__attribute__((target("avx"))) void copyRowsHalfWide(const Tables& tables, const PixelFormat& input,
    const PixelFormat& output, const Rows& rows)
{
    copyInMoves<kHalfWideMove, copyRows>(tables, input, output, rows);
}

// On processors with 64-byte vector registers, the same in moves of 64 bytes: a button's rows
// twice as fast as the C library's call per row, a whole frame's as fast as 32-byte moves.
// Shorter rows go in 32-byte moves, which such processors have too.
constexpr size_t kWideMove = 64;

__attribute__((target("avx512f"))) void copyRowsWide(const Tables& tables, const PixelFormat& input,
    const PixelFormat& output, const Rows& rows)
{
    copyInMoves<kWideMove, copyRowsHalfWide>(tables, input, output, rows);
}

// The copy of equal formats that this processor runs fastest, the one of processors without
// 64-byte vector registers, or the plain one of processors without 32-byte ones.
PixelTranslator::TranslateFunction rowCopy(PixelTranslator::RowCopy choice)
{
    __builtin_cpu_init();
    const bool wideVectors = __builtin_cpu_supports("avx512f");
    const bool halfWideVectors = __builtin_cpu_supports("avx");
    const PixelTranslator::TranslateFunction portable = halfWideVectors ? copyRowsHalfWide : copyRows;
    switch (choice) {
    case PixelTranslator::RowCopy::kFastest: return wideVectors ? copyRowsWide : portable;
    case PixelTranslator::RowCopy::kPortable: return portable;
    case PixelTranslator::RowCopy::kPlain: return copyRows;
    }
    return copyRows;
}

template<class Out>
void componentRows(const Tables& tables, const PixelFormat& input, const PixelFormat&, const Rows& rows)
{
    const uint32* red = tables.components.data();
    const uint32* green = red + tables.greenOffset;
    const uint32* blue = red + tables.blueOffset;
    const uint32 redMax = uint32(input.redMax), greenMax = uint32(input.greenMax), blueMax = uint32(input.blueMax);
    const int32 redShift = input.redShift, greenShift = input.greenShift, blueShift = input.blueShift;
    const auto* source = reinterpret_cast<const uint32*>(rows.source);
    auto* destination = reinterpret_cast<Out*>(rows.destination);
    for (int32 y = 0; y < rows.height; ++y) {
        for (int32 x = 0; x < rows.width; ++x) {
            const uint32 p = source[x];
            destination[x] = Out(red[(p >> redShift) & redMax] + green[(p >> greenShift) & greenMax]
                + blue[(p >> blueShift) & blueMax]);
        }
        source += rows.sourceRowLength;
        destination += rows.destinationRowLength;
    }
}

void halfRows(const Tables& tables, const PixelFormat&, const PixelFormat&, const Rows& rows)
{
    const uint16* low = tables.halves.data();
    const uint16* high = low + Tables::kHalf;
    const auto* source = reinterpret_cast<const uint32*>(rows.source);
    auto* destination = reinterpret_cast<uint16*>(rows.destination);
    for (int32 y = 0; y < rows.height; ++y) {
        for (int32 x = 0; x < rows.width; ++x) {
            const uint32 p = source[x];
            destination[x] = uint16(low[p & 0xFFFF] + high[p >> 16]);
        }
        source += rows.sourceRowLength;
        destination += rows.destinationRowLength;
    }
}

// Whether each component lies wholly in the pixel's low or high 16 bits.
bool componentsInHalves(const PixelFormat& input)
{
    auto inOneHalf = [](int32 max, int32 shift) {
        const uint32 bits = uint32(max) << shift;
        return (bits >> 16) == 0 || (bits & 0xFFFF) == 0;
    };
    return inOneHalf(input.redMax, input.redShift) && inOneHalf(input.greenMax, input.greenShift)
        && inOneHalf(input.blueMax, input.blueShift);
}

// Fills the halves from the component tables: entry i of a half sums each of its components.
void fillHalves(Tables& tables, const PixelFormat& input)
{
    struct Component {
        int32 offset;
        int32 max;
        int32 shift;
    };
    const Component components[] = { { 0, input.redMax, input.redShift },
        { tables.greenOffset, input.greenMax, input.greenShift },
        { tables.blueOffset, input.blueMax, input.blueShift } };
    tables.halves.assign(2 * Tables::kHalf, 0);
    for (const Component& c : components) {
        const bool high = (uint32(c.max) << c.shift) >> 16 != 0;
        const int32 shift = high ? c.shift - 16 : c.shift;
        uint16* half = tables.halves.data() + (high ? Tables::kHalf : 0);
        for (uint32 i = 0; i < Tables::kHalf; ++i)
            half[i] = uint16(half[i] + tables.components[size_t(c.offset) + ((i >> shift) & uint32(c.max))]);
    }
}

void cubeRows(const Tables& tables, const PixelFormat& input, const PixelFormat&, const Rows& rows)
{
    const uint32* red = tables.components.data();
    const uint32* green = red + tables.greenOffset;
    const uint32* blue = red + tables.blueOffset;
    const uint8* cube = tables.cubeIndices.data();
    const uint32 redMax = uint32(input.redMax), greenMax = uint32(input.greenMax), blueMax = uint32(input.blueMax);
    const auto* source = reinterpret_cast<const uint32*>(rows.source);
    uint8* destination = rows.destination;
    for (int32 y = 0; y < rows.height; ++y) {
        for (int32 x = 0; x < rows.width; ++x) {
            const uint32 p = source[x];
            destination[x] = cube[red[(p >> input.redShift) & redMax] + green[(p >> input.greenShift) & greenMax]
                + blue[(p >> input.blueShift) & blueMax]];
        }
        source += rows.sourceRowLength;
        destination += rows.destinationRowLength;
    }
}

// Read by the assertion alone.
[[maybe_unused]] bool liesWithin(const Rect& rect, const IFramebufferPixels& framebuffer)
{
    int32 width = 0, height = 0;
    framebuffer.getSize(width, height);
    return rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
}

// Entry i of a component table: (inputMax / 2 + i x outputMax) / inputMax, shifted.
void appendComponent(std::vector<uint32>& table, int32 inputMax, int32 outputMax, int32 shift, uint32 weight,
    const PixelFormat& output)
{
    int64 running = inputMax / 2;
    for (int32 i = 0; i <= inputMax; ++i) {
        const uint32 value = uint32(running / inputMax) * weight;
        table.push_back(inClientOrder(value << shift, output));
        running += outputMax;
    }
}

} // namespace

bool PixelTranslator::setFormats(IFramebufferPixels* framebuffer, const PixelFormat& clientFormat,
    IColourMapWriter* colourMap)
{
    m_framebuffer = framebuffer;
    m_clientFormat = clientFormat;
    m_translate = nullptr;
    m_tables = Tables();
    if (!framebuffer)
        return true;
    m_input = framebuffer->getPixelFormat();
    const PixelFormat& input = m_input;
    QM_ASSERT(input.trueColour && input.bitsPerPixel == 32 && !input.bigEndian, "the framebuffer is 32-bit true colour");
    if (!clientFormat.isServable())
        return false;
    if (clientFormat.trueColour && clientFormat == input) {
        m_translate = rowCopy(m_rowCopy);
        return true;
    }
    if (clientFormat.trueColour) {
        appendComponent(m_tables.components, input.redMax, clientFormat.redMax, clientFormat.redShift, 1, clientFormat);
        m_tables.greenOffset = int32(m_tables.components.size());
        appendComponent(m_tables.components, input.greenMax, clientFormat.greenMax, clientFormat.greenShift, 1,
            clientFormat);
        m_tables.blueOffset = int32(m_tables.components.size());
        appendComponent(m_tables.components, input.blueMax, clientFormat.blueMax, clientFormat.blueShift, 1,
            clientFormat);
        switch (clientFormat.bitsPerPixel) {
        case 8: m_translate = componentRows<uint8>; break;
        case 16:
            m_translate = componentRows<uint16>;
            if (componentsInHalves(input)) {
                fillHalves(m_tables, input);
                m_translate = halfRows;
            }
            break;
        default: m_translate = componentRows<uint32>; break;
        }
        return true;
    }
    // A colour map: the cube's levels, each component weighted by its place in the index.
    const ColourCube cube;
    constexpr int32 kTopLevel = ColourCube::kLevels - 1;
    appendComponent(m_tables.components, input.redMax, kTopLevel, 0, ColourCube::kRedWeight, clientFormat);
    m_tables.greenOffset = int32(m_tables.components.size());
    appendComponent(m_tables.components, input.greenMax, kTopLevel, 0, ColourCube::kGreenWeight, clientFormat);
    m_tables.blueOffset = int32(m_tables.components.size());
    appendComponent(m_tables.components, input.blueMax, kTopLevel, 0, 1, clientFormat);
    m_tables.cubeIndices.assign(cube.indices().begin(), cube.indices().end());
    m_translate = cubeRows;
    if (colourMap)
        colourMap->sendColourMapEntries(0, ColourCube::kEntries, cube);
    return true;
}

bool PixelTranslator::translateRect(void* destination, const Rect& rect, int32 destinationRowLength)
{
    if (!m_translate || !m_framebuffer)
        return false;
    QM_ASSERT(liesWithin(rect, *m_framebuffer), "the rectangle lies within the framebuffer");
    QM_ASSERT(reinterpret_cast<uintptr_t>(destination) % size_t(m_clientFormat.bytesPerPixel()) == 0,
        "the destination is aligned to the client's pixels");
    const IFramebufferPixels::Locked locked = m_framebuffer->lockPixels();
    auto* pixels = static_cast<const uint8*>(locked.first);
    if (!pixels)
        return false;
    const int32 rowLength = locked.rowLength;
    const Rows rows { pixels + (int64(rect.top) * rowLength + rect.left) * m_input.bytesPerPixel(), rowLength,
        static_cast<uint8*>(destination), destinationRowLength > 0 ? destinationRowLength : width(rect), width(rect),
        height(rect) };
    m_translate(m_tables, m_input, m_clientFormat, rows);
    m_framebuffer->unlockPixels();
    return true;
}

} // namespace Quillmark::RFB
