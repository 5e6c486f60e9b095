#include "platform/TextCodec.h"

#include "platform/UnicodeData.h"

#include <array>
#include <bit>
#include <cstring>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kUndefined = 0;

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page is ISO 8859-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC,
    kUndefined,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    kUndefined,
    0x017D,
    kUndefined,
    kUndefined,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    kUndefined,
    0x017E,
    0x0178,
};

bool isUtf8(std::uint32_t codePage)
{
    return codePage == kCodePageUtf8;
}

bool isAnsi(std::uint32_t codePage)
{
    return codePage == kCodePageAnsi || codePage == kCodePageWindows1252;
}

// Writes into out while there is room and counts what is written or needed.
template<typename Unit>
class Sink {
public:
    Sink(Unit* out, std::size_t outSize)
        : m_out(out)
        , m_outSize(outSize)
    {
    }

    void put(Unit unit)
    {
        if (m_out && m_count < m_outSize)
            m_out[m_count] = unit;
        ++m_count;
    }

    // The room for the next count units, null when there is no out or it cannot hold them.
    // Units written there count once advance counts them.
    Unit* room(std::size_t count) const
    {
        if (!m_out || m_count > m_outSize || m_outSize - m_count < count)
            return nullptr;
        return m_out + m_count;
    }

    void advance(std::size_t count) { m_count += count; }

    // The answer of a conversion: the count, or 0 when the caller's room did not hold it.
    std::size_t result() const { return m_out && m_count > m_outSize ? 0 : m_count; }

private:
    Unit* m_out;
    std::size_t m_outSize;
    std::size_t m_count = 0;
};

using UnitSink = Sink<char16_t>;
using ByteSink = Sink<char>;

// Text converts a block of bytes at a time where it can: a loop over a block of fixed size
// compiles to vector instructions, and a block is tested through two 64-bit words.
constexpr std::size_t kBlock = 16;
constexpr std::uint64_t kTopBits = 0x8080808080808080;
static_assert(std::endian::native == std::endian::little, "a block's first byte is its words' lowest");

std::array<std::uint64_t, 2> loadBlock(const unsigned char* bytes)
{
    std::array<std::uint64_t, 2> words;
    std::memcpy(words.data(), bytes, kBlock);
    return words;
}

// The number of ASCII bytes at the block's start.
std::size_t asciiPrefix(const unsigned char* bytes)
{
    std::array<std::uint64_t, 2> words = loadBlock(bytes);
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (std::uint64_t marks = words[w] & kTopBits)
            return w * 8 + std::countr_zero(marks) / 8;
    }
    return kBlock;
}

// Each byte from 0x80 to 0x9F of word marked by its top bit: bit 7 set, bits 6 and 5 clear.
std::uint64_t cp1252HighBytes(std::uint64_t word)
{
    return word & ~(word << 1) & ~(word << 2) & kTopBits;
}

// The bytes are copied first: units written through the pointer might otherwise change
// them, which keeps the compiler from widening the block at once.
void widenBlock(const unsigned char* bytes, char16_t* units)
{
    std::array<unsigned char, kBlock> block;
    std::memcpy(block.data(), bytes, kBlock);
    for (std::size_t i = 0; i < kBlock; ++i)
        units[i] = block[i];
}

// The unit of one ANSI byte, U+FFFD for an undefined one; false when that must fail.
bool ansiUnit(bool failOnInvalid, unsigned char byte, char16_t& unit)
{
    if (ansiCharToWide(static_cast<char>(byte), unit))
        return true;
    unit = kReplacement;
    return !failOnInvalid;
}

// ANSI text is widened a run of four blocks at a time, and the bytes 0x80 to 0x9F of the
// run, the only ones whose unit is not the byte's value, are then mapped through their table
// in one walk over a mask of the run: the walk's end is then mispredicted once a run rather
// than once a word.
constexpr std::size_t kRun = 4 * kBlock;

// One bit per byte of the size bytes (a block or a run), set for the bytes 0x80 to 0x9F.
std::uint64_t cp1252HighMask(const unsigned char* bytes, std::size_t size)
{
    std::uint64_t mask = 0;
    for (std::size_t w = 0; w < size / 8; ++w) {
        std::uint64_t word;
        std::memcpy(&word, bytes + w * 8, 8);
        // The marks sit in bits 7, 15, ... 63; the product gathers them into the top byte.
        std::uint64_t marks = cp1252HighBytes(word) >> 7;
        mask |= ((marks * 0x0102040810204080ull) >> 56) << (w * 8);
    }
    return mask;
}

// Maps the bytes 0x80 to 0x9F of a widened block or run straight through their table; an
// undefined one goes through ansiUnit.
bool mapCp1252HighBytes(bool failOnInvalid, const unsigned char* bytes, std::size_t size, char16_t* units)
{
    for (std::uint64_t mask = cp1252HighMask(bytes, size); mask; mask &= mask - 1) {
        std::size_t at = static_cast<std::size_t>(std::countr_zero(mask));
        char16_t unit = kCp1252High[bytes[at] - 0x80];
        if (unit == kUndefined && !ansiUnit(failOnInvalid, bytes[at], unit))
            return false;
        units[at] = unit;
    }
    return true;
}

// Widens the size bytes (whole blocks) and maps their bytes 0x80 to 0x9F after.
bool widenAnsiBlocks(bool failOnInvalid, const unsigned char* bytes, std::size_t size, char16_t* units)
{
    for (std::size_t block = 0; block < size; block += kBlock)
        widenBlock(bytes + block, units + block);
    return mapCp1252HighBytes(failOnInvalid, bytes, size, units);
}

// GCC's vector extensions permute by lanes given at run time; others go by the table alone.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QM_ANSI_VECTOR_CHUNKS 1
// Where the processor has 512-bit vectors of 16-bit lanes, a block of 32 bytes is widened
// and each of its bytes looks its unit up in the table of 0x80 to 0x9F in one permute of
// the whole table, so text with many such bytes converts as fast as ASCII.
constexpr std::size_t kVectorBlock = 32;
constexpr std::size_t kVectorChunk = 4 * kVectorBlock;
using VectorBytes = std::uint8_t __attribute__((vector_size(kVectorBlock)));
using VectorUnits = std::uint16_t __attribute__((vector_size(kVectorBlock * 2)));
static_assert(sizeof(kCp1252High) == sizeof(VectorUnits));

bool hasVectorTableLookup()
{
    // Text may convert in a static constructor, before the processor's features are read.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw");
    }();
    return has;
}

// Converts whole chunks of the size bytes up to the first that holds an undefined byte,
// whose units are then left half written; answers the number of bytes converted. The
// blocks of a chunk are checked together, as the test of a vector is dear.
__attribute__((target("avx512bw"))) std::size_t widenAnsiVectorChunks(const unsigned char* bytes, std::size_t size,
    char16_t* units)
{
    VectorUnits table;
    std::memcpy(&table, kCp1252High, sizeof(table));
    std::size_t done = 0;
    for (; size - done >= kVectorChunk; done += kVectorChunk) {
        VectorUnits undefined = {};
        for (std::size_t at = done; at < done + kVectorChunk; at += kVectorBlock) {
            VectorBytes block;
            std::memcpy(&block, bytes + at, sizeof(block));
            VectorUnits wide = __builtin_convertvector(block, VectorUnits);
            VectorUnits mapped = __builtin_shuffle(table, wide & 0x1F);
            auto high = (wide >= 0x80) & (wide < 0xA0);
            undefined |= VectorUnits(high & (mapped == kUndefined));
            VectorUnits result = high ? mapped : wide;
            std::memcpy(units + at, &result, sizeof(result));
        }
        std::uint64_t words[sizeof(undefined) / 8];
        std::memcpy(words, &undefined, sizeof(words));
        std::uint64_t any = 0;
        for (std::uint64_t word : words)
            any |= word;
        if (any)
            break;
    }
    return done;
}

// Where the processor has the vectors and the out holds all of it, the text goes a chunk at
// a time from i, moving i on; a chunk with an undefined byte goes through the table on its
// own. False when an undefined byte must fail.
bool widenAnsiChunks(bool failOnInvalid, const unsigned char* text, std::size_t size, std::size_t& i, UnitSink& sink)
{
    while (hasVectorTableLookup() && size - i >= kVectorChunk) {
        std::size_t whole = (size - i) / kVectorChunk * kVectorChunk;
        char16_t* units = sink.room(whole);
        if (!units)
            return true;
        std::size_t done = widenAnsiVectorChunks(text + i, whole, units);
        sink.advance(done);
        i += done;
        if (done == whole)
            return true;
        for (std::size_t run = 0; run < kVectorChunk; run += kRun) {
            if (!widenAnsiBlocks(failOnInvalid, text + i + run, kRun, units + done + run))
                return false;
        }
        sink.advance(kVectorChunk);
        i += kVectorChunk;
    }
    return true;
}
#endif

// Length of the well-formed UTF-8 sequence at text (and its code point), 0 when the bytes
// there are not one: overlong forms, surrogates, values past U+10FFFF and cut sequences.
std::size_t decodeUtf8(const unsigned char* text, std::size_t size, char32_t& codePoint)
{
    unsigned char lead = text[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (size < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Converts the sequence at text[i], or its first byte when it is not one, and moves i past
// what it converted; false when an invalid sequence must fail.
bool putUtf8Character(bool failOnInvalid, const unsigned char* text, std::size_t size,
    std::size_t& i, UnitSink& sink)
{
    char32_t codePoint;
    std::size_t length = decodeUtf8(text + i, size - i, codePoint);
    if (length == 0) {
        sink.put(kReplacement);
        ++i;
        return !failOnInvalid;
    }
    i += length;
    if (codePoint < 0x10000) {
        sink.put(static_cast<char16_t>(codePoint));
        return true;
    }
    codePoint -= 0x10000;
    sink.put(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    sink.put(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    return true;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed 2- or 3-byte sequence at text, with its unit in unit; 0 for
// any other bytes, which decodeUtf8 then judges. This is the common case of text that is
// not ASCII, decoded here without the general decoder's loop.
std::size_t decodeShortUtf8(const unsigned char* text, std::size_t size, char16_t& unit)
{
    unsigned char lead = text[0];
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (size < 2 || !isContinuation(text[1]))
            return 0;
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (text[1] & 0x3F));
        return 2;
    }
    if (lead < 0xE0 || lead > 0xEF || size < 3 || !isContinuation(text[1]) || !isContinuation(text[2]))
        return 0;
    unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F));
    bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    return unit < 0x800 || surrogate ? 0 : 3;
}

// Where the out has room for a block, the block is widened and its ASCII start counted;
// the character after that is decoded on its own, a 2- or 3-byte one straight away, and the
// next block follows at once.
std::size_t utf8ToWide(bool failOnInvalid, const unsigned char* text, std::size_t size, UnitSink& sink)
{
    std::size_t i = 0;
    while (i < size) {
        char16_t* units = size - i >= kBlock ? sink.room(kBlock) : nullptr;
        if (units) {
            widenBlock(text + i, units);
            std::size_t ascii = asciiPrefix(text + i);
            sink.advance(ascii);
            i += ascii;
            if (ascii == kBlock)
                continue;
            char16_t unit;
            if (std::size_t length = decodeShortUtf8(text + i, size - i, unit)) {
                units[ascii] = unit;
                sink.advance(1);
                i += length;
                continue;
            }
        }
        if (!putUtf8Character(failOnInvalid, text, size, i, sink))
            return 0;
    }
    return sink.result();
}

// Vector chunks where there are, then whole runs and whole blocks are widened and their
// bytes 0x80 to 0x9F mapped after; the rest goes a byte at a time.
std::size_t ansiToWide(bool failOnInvalid, const unsigned char* text, std::size_t size, UnitSink& sink)
{
    std::size_t i = 0;
#ifdef QM_ANSI_VECTOR_CHUNKS
    if (!widenAnsiChunks(failOnInvalid, text, size, i, sink))
        return 0;
#endif
    for (std::size_t step : { kRun, kBlock }) {
        for (char16_t* units; size - i >= step && (units = sink.room(step)); i += step) {
            if (!widenAnsiBlocks(failOnInvalid, text + i, step, units))
                return 0;
            sink.advance(step);
        }
    }
    for (; i < size; ++i) {
        char16_t unit;
        if (!ansiUnit(failOnInvalid, text[i], unit))
            return 0;
        sink.put(unit);
    }
    return sink.result();
}

std::size_t wideToUtf8(const char16_t* text, std::size_t size, ByteSink& sink)
{
    for (std::size_t i = 0; i < size; ++i) {
        char32_t codePoint = text[i];
        bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
        bool pairs = high && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            codePoint = kReplacement;
        }
        if (codePoint < 0x80) {
            sink.put(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            sink.put(static_cast<char>(0xC0 | (codePoint >> 6)));
            sink.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            sink.put(static_cast<char>(0xE0 | (codePoint >> 12)));
            sink.put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            sink.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            sink.put(static_cast<char>(0xF0 | (codePoint >> 18)));
            sink.put(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            sink.put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            sink.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
    }
    return sink.result();
}

std::size_t wideToAnsi(const char16_t* text, std::size_t size, ByteSink& sink)
{
    for (std::size_t i = 0; i < size; ++i) {
        char c;
        if (!wideCharToAnsi(text[i], c))
            c = kDefaultChar;
        sink.put(c);
    }
    return sink.result();
}

} // namespace

bool ansiCharToWide(char c, char16_t& unit)
{
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 || byte >= 0xA0) {
        unit = byte;
        return true;
    }
    char16_t mapped = kCp1252High[byte - 0x80];
    if (mapped == kUndefined)
        return false;
    unit = mapped;
    return true;
}

bool wideCharToAnsi(char16_t unit, char& c)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        c = static_cast<char>(unit);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == unit) {
            c = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

char lowerAnsiChar(char c)
{
    char16_t unit;
    char mapped;
    if (!ansiCharToWide(c, unit) || !wideCharToAnsi(lowerUnit(unit), mapped))
        return c;
    return mapped;
}

char upperAnsiChar(char c)
{
    char16_t unit;
    char mapped;
    if (!ansiCharToWide(c, unit) || !wideCharToAnsi(upperUnit(unit), mapped))
        return c;
    return mapped;
}

std::size_t multiByteToWide(std::uint32_t codePage, bool failOnInvalid, const char* text,
    std::size_t size, char16_t* out, std::size_t outSize)
{
    UnitSink sink(out, outSize);
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    if (isUtf8(codePage))
        return utf8ToWide(failOnInvalid, bytes, size, sink);
    if (isAnsi(codePage))
        return ansiToWide(failOnInvalid, bytes, size, sink);
    return 0;
}

std::size_t wideToMultiByte(std::uint32_t codePage, const char16_t* text, std::size_t size,
    char* out, std::size_t outSize)
{
    ByteSink sink(out, outSize);
    if (isUtf8(codePage))
        return wideToUtf8(text, size, sink);
    if (isAnsi(codePage))
        return wideToAnsi(text, size, sink);
    return 0;
}

} // namespace platform
