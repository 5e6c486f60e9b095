#include "platform/locale/TextCodec.h"

#include "platform/locale/JapaneseCodec.h"
#include "platform/locale/UnicodeData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

// Text converts through vector instructions chosen at run time by the processor's features.
#if defined(__x86_64__) && defined(__GNUC__)
#define QM_TEXT_VECTORS 1
#include <immintrin.h>
#endif
// GCC's vector extensions permute by lanes given at run time; others go without them.
#if defined(QM_TEXT_VECTORS) && !defined(__clang__)
#define QM_TEXT_VECTOR_EXTENSIONS 1
#endif

namespace platform {
namespace {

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

    // The number of units the out still holds.
    std::size_t spare() const { return m_out && m_count < m_outSize ? m_outSize - m_count : 0; }

    // The answer of a conversion: the count, or 0 when the caller's room did not hold it.
    std::size_t result() const { return m_out && m_count > m_outSize ? 0 : m_count; }

private:
    Unit* m_out;
    std::size_t m_outSize;
    std::size_t m_count = 0;
};

using UnitSink = Sink<char16_t>;
using ByteSink = Sink<char>;

// Finds the first NUL byte of a text that converts, where asked (text is not null): the vector
// code tells of the bytes it converted whether they hold one, and only the others are searched.
class NulSearch {
public:
    NulSearch(const unsigned char* text, std::size_t size)
        : m_text(text)
        , m_size(size)
        , m_first(size)
    {
    }

    // The bytes from from to to hold no NUL.
    void skip(std::size_t from, std::size_t to)
    {
        searchTo(from);
        if (m_first == m_size)
            m_searched = std::max(m_searched, to);
    }

    // The index of the first NUL byte, the size when there is none.
    std::size_t first()
    {
        searchTo(m_size);
        return m_first;
    }

private:
    void searchTo(std::size_t to)
    {
        if (!m_text || m_first != m_size || to <= m_searched)
            return;
        if (const void* nul = std::memchr(m_text + m_searched, 0, to - m_searched))
            m_first = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - m_text);
        m_searched = to;
    }

    const unsigned char* m_text;
    std::size_t m_size;
    std::size_t m_first;
    std::size_t m_searched = 0;
};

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
    unit = kReplacementUnit;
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

#ifdef QM_TEXT_VECTOR_EXTENSIONS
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
// blocks of a chunk are checked together, as the test of a vector is dear. It does not look
// for NUL bytes: mayHoldNul is set.
__attribute__((target("avx512bw"))) std::size_t widenAnsiVectorChunks(const unsigned char* bytes, std::size_t size,
    char16_t* units, bool& mayHoldNul)
{
    mayHoldNul = true;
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
        sink.put(kReplacementUnit);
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

#ifdef QM_TEXT_VECTORS
// Where the processor has 512-bit vectors with byte permutes and compression, UTF-8 made of
// 1- to 3-byte sequences is decoded a chunk of 64 bytes at a time: every byte that ends a
// character gets its unit from itself and the two bytes before it, and those units are
// compressed together. A chunk with anything else goes to the decoder a character at a time.
constexpr std::size_t kUtf8Chunk = 64;

bool hasVectorUtf8Decoding()
{
    // Text may convert in a static constructor, before the processor's features are read.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")
            && __builtin_cpu_supports("avx512vbmi2");
    }();
    return has;
}

#define QM_UTF8_VECTOR_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))

// Byte indexes of a permute of two chunks: 0 to 63 pick from the first, 64 to 127 from the
// second.
using ChunkIndexes = std::array<unsigned char, kUtf8Chunk>;

// Picks the byte shift places before each one, the last bytes of the chunk before (second)
// entering at the start.
constexpr ChunkIndexes bytesBefore(int shift)
{
    ChunkIndexes from {};
    for (std::size_t i = 0; i < kUtf8Chunk; ++i)
        from[i] = static_cast<unsigned char>((static_cast<int>(i) - shift) & 127);
    return from;
}

// Picks, for each 16-bit unit of half of the chunk, a byte of the first chunk as its low byte
// and the byte at the same place of the second as its high byte.
constexpr ChunkIndexes pairsOfHalf(int half)
{
    ChunkIndexes from {};
    for (std::size_t i = 0; i < kUtf8Chunk / 2; ++i) {
        from[2 * i] = static_cast<unsigned char>(32 * half + static_cast<int>(i));
        from[2 * i + 1] = static_cast<unsigned char>(64 + 32 * half + static_cast<int>(i));
    }
    return from;
}

QM_UTF8_VECTOR_TARGET __m512i loadIndexes(const ChunkIndexes& indexes)
{
    return _mm512_loadu_si512(indexes.data());
}

// The units of half of the chunk at the ends of its characters (marked in ends), stored at
// units: the store is 32 units wide, those past the count are written over later. Answers
// their count.
QM_UTF8_VECTOR_TARGET std::size_t storeEnds(__m512i wide, std::uint32_t ends, char16_t* units)
{
    _mm512_storeu_si512(units, _mm512_maskz_compress_epi16(ends, wide));
    return static_cast<std::size_t>(std::popcount(ends));
}

// The units of half of the chunk. Each byte pairs with middle, the 6 bits of the byte before
// a continuation byte, and the pair adds to own bits + 64 * middle (the continuation byte's
// top bit goes with the mask, bit 6 is clear); top holds the 4 bits of a 3-byte lead at the
// character's last byte, moved to the unit's top.
template<int half>
QM_UTF8_VECTOR_TARGET __m512i unitsOfHalf(__m512i bytes, __m512i middle, __m512i top)
{
    static constexpr ChunkIndexes kPairs = pairsOfHalf(half);
    __m512i from = loadIndexes(kPairs);
    __m512i pairs = _mm512_and_si512(_mm512_permutex2var_epi8(bytes, from, middle), _mm512_set1_epi16(0x3F7F));
    __m512i low = _mm512_maddubs_epi16(pairs, _mm512_set1_epi16(0x4001));
    __m512i high = _mm512_slli_epi16(_mm512_permutex2var_epi8(_mm512_setzero_si512(), from, top), 4);
    return _mm512_or_si512(low, high);
}

// What a chunk's bytes are, one bit per byte, and what its last bytes ask of the next chunk.
struct Utf8ChunkMarks {
    std::uint64_t high = 0;
    // Continuation bytes 0x80 to 0xBF; leads 0xC2 to 0xEF, of three bytes from 0xE0 on.
    std::uint64_t continuation = 0;
    std::uint64_t leads = 0;
    std::uint64_t lead3 = 0;
    // The leads 0xE0 and 0xED, whose next byte has a narrower range; marked only where the
    // chunk or the one before has one of them.
    std::uint64_t e0 = 0;
    std::uint64_t ed = 0;

    // The continuation bytes that leads at the chunk's end expect at the next one's start.
    std::uint64_t carried() const { return leads >> 63 | lead3 >> 62; }
};

QM_UTF8_VECTOR_TARGET Utf8ChunkMarks markUtf8Chunk(__m512i bytes, std::uint64_t high)
{
    Utf8ChunkMarks marks;
    marks.high = high;
    marks.continuation = _mm512_cmplt_epi8_mask(bytes, _mm512_set1_epi8(char(0xC0)));
    marks.leads = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(char(0xC2))), _mm512_set1_epi8(0x2E));
    marks.lead3 = marks.leads & _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(char(0xE0)));
    return marks;
}

// Whether 0xE0 is followed by less than 0xA0 (an overlong form) or 0xED by more than 0x9F (a
// surrogate); marks the two leads.
QM_UTF8_VECTOR_TARGET bool hasNarrowedLeadWrong(__m512i bytes, Utf8ChunkMarks& marks, const Utf8ChunkMarks& before)
{
    marks.e0 = _mm512_mask_cmpeq_epi8_mask(marks.lead3, bytes, _mm512_set1_epi8(char(0xE0)));
    marks.ed = _mm512_mask_cmpeq_epi8_mask(marks.lead3, bytes, _mm512_set1_epi8(char(0xED)));
    if (!(marks.e0 | marks.ed | before.e0 >> 63 | before.ed >> 63))
        return false;
    std::uint64_t belowA0 = _mm512_cmplt_epi8_mask(bytes, _mm512_set1_epi8(char(0xA0)));
    std::uint64_t afterE0 = marks.e0 << 1 | before.e0 >> 63;
    std::uint64_t afterED = marks.ed << 1 | before.ed >> 63;
    return (afterE0 & belowA0) | (afterED & marks.continuation & ~belowA0);
}

// Whether the chunk holds what only the character decoder judges: a byte that is neither
// ASCII nor a continuation nor a 2- or 3-byte lead, a lead not followed by exactly its
// continuation bytes, or a wrong byte after 0xE0 or 0xED. before holds the marks of the chunk
// before.
QM_UTF8_VECTOR_TARGET bool isUtf8ChunkLeftToCharacters(__m512i bytes, Utf8ChunkMarks& marks,
    const Utf8ChunkMarks& before)
{
    std::uint64_t expected = marks.leads << 1 | marks.lead3 << 2 | before.carried();
    std::uint64_t other = marks.high & ~(marks.continuation | marks.leads);
    return other | (expected ^ marks.continuation) || hasNarrowedLeadWrong(bytes, marks, before);
}

// Decodes the characters of the chunk of bytes that end in it (marked in ends) into units
// (room for 64), previous and before holding the chunk before; answers the units written. A
// character's unit is its last byte's 6 (or 7) bits, the byte before's 6 (or 5) bits above
// them, and the 4 bits of a 3-byte lead above those.
QM_UTF8_VECTOR_TARGET std::size_t decodeUtf8Chunk(__m512i bytes, __m512i previous, const Utf8ChunkMarks& marks,
    const Utf8ChunkMarks& before, std::uint64_t ends, char16_t* units)
{
    static constexpr ChunkIndexes kBefore1 = bytesBefore(1);
    static constexpr ChunkIndexes kBefore2 = bytesBefore(2);
    std::uint64_t afterContinuation = marks.continuation << 1 | before.continuation >> 63;
    __m512i middle = _mm512_maskz_permutex2var_epi8(marks.continuation, bytes, loadIndexes(kBefore1), previous);
    __m512i top = _mm512_maskz_permutex2var_epi8(marks.continuation & afterContinuation, bytes, loadIndexes(kBefore2),
        previous);
    std::size_t written = storeEnds(unitsOfHalf<0>(bytes, middle, top), static_cast<std::uint32_t>(ends), units);
    written += storeEnds(unitsOfHalf<1>(bytes, middle, top), static_cast<std::uint32_t>(ends >> 32), units + written);
    return written;
}

// Decodes chunks, from the start of a character, while the out has room for one and each
// holds only what the vectors decode; answers the bytes decoded, up to the end of the last
// character written. The chunks follow one another at a fixed step, so that the next one is
// read while this one is decoded: a character cut by a chunk's end is written with the chunk
// that holds its last byte. It does not look for NUL bytes: mayHoldNul is set.
QM_UTF8_VECTOR_TARGET std::size_t decodeUtf8Chunks(const unsigned char* text, std::size_t size, UnitSink& sink,
    bool& mayHoldNul)
{
    mayHoldNul = true;
    std::size_t spare = sink.spare();
    char16_t* units = sink.room(spare);
    if (!units)
        return 0;
    __m512i previous = _mm512_setzero_si512();
    Utf8ChunkMarks before;
    // The bytes after the last character written in the chunk before: its ends' leading zeros.
    std::uint64_t lastEnds = ~std::uint64_t(0);
    std::size_t written = 0;
    std::size_t i = 0;
    // Each chunk has a byte after it, which tells whether its last byte ends a character.
    for (; size - i > kUtf8Chunk && spare - written >= kUtf8Chunk; i += kUtf8Chunk) {
        __m512i bytes = _mm512_loadu_si512(text + i);
        Utf8ChunkMarks marks = markUtf8Chunk(bytes, _mm512_movepi8_mask(bytes));
        if (isUtf8ChunkLeftToCharacters(bytes, marks, before))
            break;
        // A byte ends its character unless a continuation byte follows it; the last one, also
        // unless its character asks for more.
        std::uint64_t continued = marks.carried() | std::uint64_t(isContinuation(text[i + kUtf8Chunk]));
        std::uint64_t ends = ~(marks.continuation >> 1 | continued << 63);
        written += decodeUtf8Chunk(bytes, previous, marks, before, ends, units + written);
        previous = bytes;
        before = marks;
        lastEnds = ends;
    }
    sink.advance(written);
    return i - static_cast<std::size_t>(std::countl_zero(lastEnds));
}
#endif

#ifdef QM_TEXT_VECTOR_EXTENSIONS
// Text converts through vectors of width bytes in GCC's vector extensions, written once for
// every width. Each processor's entry function below flattens the code into itself, so that it
// compiles to that processor's instructions: 32-byte vectors where it has AVX2 (and 16-byte
// ones for the rest of the text), 16-byte ones where it has only SSSE3. The operations that the
// extensions do not express (a permute within each 16 bytes, sums that stop at 0xFF, the top
// bits as a mask) are an overload a width, built for the instructions they need and taking
// their vectors by reference, so that they are right even where they are not inlined. GCC
// reports the warning about vectors passed to functions built without them at the end of the
// translation unit, where no push and pop reach, so it stays off to there.
#pragma GCC diagnostic ignored "-Wpsabi"
#define QM_VECTOR_INLINE [[gnu::always_inline]] inline

template<std::size_t width>
struct VectorOf {
    typedef std::uint8_t Bytes __attribute__((vector_size(width)));
    typedef std::int8_t Signed __attribute__((vector_size(width)));
};
template<std::size_t width>
using Bytes = typename VectorOf<width>::Bytes;
template<std::size_t width>
using SignedBytes = typename VectorOf<width>::Signed;

inline void lookUpLanes(const Bytes<16>& table, const Bytes<16>& index, Bytes<16>& found)
    __attribute__((target("ssse3")));
inline void lookUpLanes(const Bytes<32>& table, const Bytes<32>& index, Bytes<32>& found)
    __attribute__((target("avx2")));

// Each byte of found is the byte of table's 16 bytes (the same 16 of index) that the low 4
// bits of index pick; 0 where index has its top bit set.
inline void lookUpLanes(const Bytes<16>& table, const Bytes<16>& index, Bytes<16>& found)
{
    found = Bytes<16>(_mm_shuffle_epi8(__m128i(table), __m128i(index)));
}

inline void lookUpLanes(const Bytes<32>& table, const Bytes<32>& index, Bytes<32>& found)
{
    found = Bytes<32>(_mm256_shuffle_epi8(__m256i(table), __m256i(index)));
}

inline void addSaturated(const Bytes<32>& bytes, const Bytes<32>& added, Bytes<32>& sum)
    __attribute__((target("avx2")));

// Byte sums that stop at 0xFF.
inline void addSaturated(const Bytes<16>& bytes, const Bytes<16>& added, Bytes<16>& sum)
{
    sum = Bytes<16>(_mm_adds_epu8(__m128i(bytes), __m128i(added)));
}

inline void addSaturated(const Bytes<32>& bytes, const Bytes<32>& added, Bytes<32>& sum)
{
    sum = Bytes<32>(_mm256_adds_epu8(__m256i(bytes), __m256i(added)));
}

inline void subtractSaturated(const Bytes<32>& bytes, const Bytes<32>& taken, Bytes<32>& difference)
    __attribute__((target("avx2")));

// Byte differences that stop at 0.
inline void subtractSaturated(const Bytes<16>& bytes, const Bytes<16>& taken, Bytes<16>& difference)
{
    difference = Bytes<16>(_mm_subs_epu8(__m128i(bytes), __m128i(taken)));
}

inline void subtractSaturated(const Bytes<32>& bytes, const Bytes<32>& taken, Bytes<32>& difference)
{
    difference = Bytes<32>(_mm256_subs_epu8(__m256i(bytes), __m256i(taken)));
}

inline std::uint32_t topBits(const Bytes<32>& bytes) __attribute__((target("avx2")));

// One bit for the top bit of each byte, the first byte's lowest.
inline std::uint32_t topBits(const Bytes<16>& bytes)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(__m128i(bytes)));
}

inline std::uint32_t topBits(const Bytes<32>& bytes)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(__m256i(bytes)));
}

inline bool anyByteSet(const Bytes<32>& bytes) __attribute__((target("avx2")));

// Whether any byte is not 0.
inline bool anyByteSet(const Bytes<16>& bytes)
{
    return topBits(Bytes<16>(bytes == 0)) != 0xFFFF;
}

inline bool anyByteSet(const Bytes<32>& bytes)
{
    return !_mm256_testz_si256(__m256i(bytes), __m256i(bytes));
}

template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> lookedUp(const Bytes<width>& table, const Bytes<width>& index)
{
    Bytes<width> found;
    lookUpLanes(table, index, found);
    return found;
}

template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> saturatedSum(const Bytes<width>& bytes, const Bytes<width>& added)
{
    Bytes<width> sum;
    addSaturated(bytes, added, sum);
    return sum;
}

template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> saturatedDifference(const Bytes<width>& bytes, const Bytes<width>& taken)
{
    Bytes<width> difference;
    subtractSaturated(bytes, taken, difference);
    return difference;
}

template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> loadBytes(const void* from)
{
    Bytes<width> bytes;
    std::memcpy(&bytes, from, width);
    return bytes;
}

template<std::size_t width>
QM_VECTOR_INLINE void storeBytes(void* to, const Bytes<width>& bytes)
{
    std::memcpy(to, &bytes, width);
}

// A 16-byte table in each 16 bytes of a vector.
template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> inEachLane(const std::array<std::uint8_t, 16>& table)
{
    Bytes<width> lanes;
    for (std::size_t at = 0; at < width; at += 16)
        std::memcpy(reinterpret_cast<char*>(&lanes) + at, table.data(), 16);
    return lanes;
}

// The bytes of a comparison: 0xFF where it holds, 0 elsewhere.
template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> holds(const SignedBytes<width>& comparison)
{
    return Bytes<width>(comparison);
}

template<std::size_t width>
QM_VECTOR_INLINE SignedBytes<width> signedBytes(const Bytes<width>& bytes)
{
    return SignedBytes<width>(bytes);
}

// Constant indexes of a permute, from pick(position).
template<std::size_t width, typename Pick, std::size_t... at>
constexpr Bytes<width> pickedIndexes(Pick pick, std::index_sequence<at...>)
{
    return Bytes<width> { static_cast<std::uint8_t>(pick(at))... };
}

template<std::size_t width, typename Pick>
constexpr Bytes<width> indexes(Pick pick)
{
    return pickedIndexes<width>(pick, std::make_index_sequence<width>());
}

// Units of low and high bytes, interleaved within each 16 bytes: part 0 of the first 8 bytes of
// each 16, part 1 of the last 8.
template<std::size_t part, std::size_t width>
QM_VECTOR_INLINE Bytes<width> interleaved(const Bytes<width>& low, const Bytes<width>& high)
{
    constexpr Bytes<width> from
        = indexes<width>([](std::size_t at) { return at / 16 * 16 + part * 8 + at % 16 / 2 + (at % 2 ? width : 0); });
    return __builtin_shuffle(low, high, from);
}

// The bytes in the order that makes interleaving within each 16 bytes come out in order: the
// 16 bytes at 16 * k hold bytes 8 * k on of each half of the vector.
template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> spread(const Bytes<width>& bytes)
{
    constexpr Bytes<width> from
        = indexes<width>([](std::size_t at) { return at % 16 / 8 * width / 2 + at / 16 * 8 + at % 8; });
    return __builtin_shuffle(bytes, from);
}

// Stores the width units whose low and high bytes the spread vectors hold.
template<std::size_t width>
QM_VECTOR_INLINE void storeSpreadUnits(char16_t* units, const Bytes<width>& low, const Bytes<width>& high)
{
    storeBytes<width>(units, interleaved<0, width>(low, high));
    storeBytes<width>(units + width / 2, interleaved<1, width>(low, high));
}

// The table of 0x80 to 0x9F as permute tables of 16 bytes, the unit's byte at shift for the
// bytes 0x80 + 16 * half on. Low bytes are kept XORed with their byte, so that XOR with the
// byte gives the unit's low byte, and leaves the bytes that no table has as they are.
constexpr std::array<std::uint8_t, 16> cp1252Lane(std::size_t half, int shift)
{
    std::array<std::uint8_t, 16> lane {};
    for (std::size_t i = 0; i < lane.size(); ++i) {
        auto byte = static_cast<std::uint8_t>(0x80 + 16 * half + i);
        auto unitByte = static_cast<std::uint8_t>(kCp1252High[16 * half + i] >> shift);
        lane[i] = shift == 0 ? unitByte ^ byte : unitByte;
    }
    return lane;
}

constexpr std::array<std::uint8_t, 16> kCp1252LowLanes[2] = { cp1252Lane(0, 0), cp1252Lane(1, 0) };
constexpr std::array<std::uint8_t, 16> kCp1252HighLanes[2] = { cp1252Lane(0, 8), cp1252Lane(1, 8) };

// An undefined byte so becomes the unit 0, which no defined byte of the table gives.
constexpr bool definedUnitsHaveLowBytes()
{
    for (char16_t unit : kCp1252High) {
        if (unit != kUndefined && (unit & 0xFF) == 0)
            return false;
    }
    return true;
}
static_assert(definedUnitsHaveLowBytes());

// Widens width ANSI bytes into units, the bytes 0x80 to 0x9F through their table; answers
// the bytes that became the unit 0, marked: undefined bytes and NUL bytes.
template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> widenAnsiVector(const unsigned char* bytes, char16_t* units)
{
    Bytes<width> text = spread<width>(loadBytes<width>(bytes));
    // The index into each half of the table, the byte less 0x80 or 0x90 and 0x70 added that
    // stops at 0xFF: a byte of the other half or of none gets its top bit set, which permutes
    // to 0.
    const Bytes<width> bias = Bytes<width> {} + 0x70;
    Bytes<width> first = saturatedSum<width>(text ^ 0x80, bias);
    Bytes<width> second = saturatedSum<width>(text + bias, bias);
    Bytes<width> low = text ^ lookedUp<width>(inEachLane<width>(kCp1252LowLanes[0]), first)
        ^ lookedUp<width>(inEachLane<width>(kCp1252LowLanes[1]), second);
    Bytes<width> high = lookedUp<width>(inEachLane<width>(kCp1252HighLanes[0]), first)
        | lookedUp<width>(inEachLane<width>(kCp1252HighLanes[1]), second);
    storeSpreadUnits<width>(units, low, high);
    // Besides undefined bytes only NUL gives a low byte of 0, and a high byte of 0 with it.
    return holds<width>(low == 0);
}

// Widens whole chunks of four vectors of the size bytes up to the first chunk that holds an
// undefined or a NUL byte, whose units are then left half written, and goes on with narrower
// vectors where fewer bytes than a chunk are left; answers the number of bytes converted,
// which hold no NUL byte.
template<std::size_t width>
QM_VECTOR_INLINE std::size_t widenAnsiVectors(const unsigned char* bytes, std::size_t size, char16_t* units)
{
    constexpr std::size_t chunk = 4 * width;
    std::size_t done = 0;
    for (; size - done >= chunk; done += chunk) {
        Bytes<width> zeros {};
        for (std::size_t at = done; at < done + chunk; at += width)
            zeros |= widenAnsiVector<width>(bytes + at, units + at);
        if (topBits(zeros))
            return done;
    }
    if constexpr (width > 16)
        done += widenAnsiVectors<width / 2>(bytes + done, size - done, units + done);
    return done;
}

// Each pair of bytes shifted as 16 bits, left by a positive count and right by a negative one:
// a shift of each byte where no bit crosses into the other byte of the pair, or where what
// crosses is masked off after.
template<int count, std::size_t width>
QM_VECTOR_INLINE Bytes<width> pairsShifted(const Bytes<width>& bytes)
{
    typedef std::uint16_t Pairs __attribute__((vector_size(width)));
    if constexpr (count > 0)
        return Bytes<width>(Pairs(bytes) << count);
    else
        return Bytes<width>(Pairs(bytes) >> -count);
}

// UTF-8 of ASCII and 2- and 3-byte sequences decodes a chunk of width bytes at a time, checked
// apart from its decoding. Each byte and the one before it look up the faults that such a pair
// may be in three tables of 16, by the byte before's high and low 4 bits and by its own high 4
// bits: a fault that all three give is there. A continuation byte after a continuation byte is
// wrong unless the byte two before is a 3-byte lead; there, a continuation byte is expected.
enum Utf8PairFault : std::uint8_t {
    kUtf8LeadCut = 1 << 0, // a lead followed by no continuation byte
    kUtf8AsciiContinued = 1 << 1, // a continuation byte after ASCII
    kUtf8Overlong3 = 1 << 2, // 0xE0 before 0x80 to 0x9F
    kUtf8FourByteLead = 1 << 3, // 0xF0 to 0xFF before a continuation byte, left to the character decoder
    kUtf8Surrogate = 1 << 4, // 0xED before 0xA0 to 0xBF
    kUtf8Overlong2 = 1 << 5, // 0xC0 or 0xC1 before a continuation byte
    kUtf8TwoContinuations = 1 << 7, // a continuation byte after one; the top bit, which the third byte of three turns off
};

// The faults whose byte before may have any low 4 bits.
constexpr std::uint8_t kUtf8AnyLow = kUtf8LeadCut | kUtf8AsciiContinued | kUtf8FourByteLead | kUtf8TwoContinuations;

constexpr std::array<std::uint8_t, 16> kUtf8BeforeHigh = {
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8AsciiContinued,
    kUtf8TwoContinuations,
    kUtf8TwoContinuations,
    kUtf8TwoContinuations,
    kUtf8TwoContinuations,
    kUtf8LeadCut | kUtf8Overlong2,
    kUtf8LeadCut,
    kUtf8LeadCut | kUtf8Overlong3 | kUtf8Surrogate,
    kUtf8LeadCut | kUtf8FourByteLead,
};

constexpr std::array<std::uint8_t, 16> kUtf8BeforeLow = {
    kUtf8AnyLow | kUtf8Overlong3 | kUtf8Overlong2,
    kUtf8AnyLow | kUtf8Overlong2,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow,
    kUtf8AnyLow | kUtf8Surrogate,
    kUtf8AnyLow,
    kUtf8AnyLow,
};

constexpr std::uint8_t kUtf8AfterContinuation
    = kUtf8AsciiContinued | kUtf8FourByteLead | kUtf8Overlong2 | kUtf8TwoContinuations;

constexpr std::array<std::uint8_t, 16> kUtf8OwnHigh = {
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8AfterContinuation | kUtf8Overlong3,
    kUtf8AfterContinuation | kUtf8Overlong3,
    kUtf8AfterContinuation | kUtf8Surrogate,
    kUtf8AfterContinuation | kUtf8Surrogate,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
    kUtf8LeadCut,
};

inline void hideValue(Bytes<32>& value) __attribute__((target("avx2")));

// Makes the compiler take value as unknown: a constant so hidden is built once, before the
// chunks, and then kept in a register or read from memory where it is used, instead of being
// built anew in each chunk (as GCC does with a vector of one repeated byte when registers are
// short).
inline void hideValue(Bytes<16>& value)
{
    asm(""
        : "+x"(value));
}

inline void hideValue(Bytes<32>& value)
{
    asm(""
        : "+x"(value));
}

template<typename Value>
QM_VECTOR_INLINE Value opaque(const Value& value)
{
    Value hidden = value;
    hideValue(hidden);
    return hidden;
}

// The constants of UTF-8 decoding: the tables of the faults of a pair, the bytes that the chunks
// mask with, compare with and subtract.
template<std::size_t width>
struct Utf8Constants {
    Bytes<width> beforeHigh = opaque(inEachLane<width>(kUtf8BeforeHigh));
    Bytes<width> beforeLow = opaque(inEachLane<width>(kUtf8BeforeLow));
    Bytes<width> ownHigh = opaque(inEachLane<width>(kUtf8OwnHigh));
    Bytes<width> low4 = opaque(Bytes<width> {} + 0x0F);
    Bytes<width> x02 = opaque(Bytes<width> {} + 0x02);
    Bytes<width> x80 = opaque(Bytes<width> {} + 0x80);
    // Continuation bytes are those below 0xC0 as signed bytes; the others those above 0xBF.
    Bytes<width> xBF = opaque(Bytes<width> {} + 0xBF);
    Bytes<width> xC0 = opaque(Bytes<width> {} + 0xC0);
    Bytes<width> x60 = opaque(Bytes<width> {} + (0xE0 - 0x80));
    Bytes<width> xE0 = opaque(Bytes<width> {} + 0xE0);
};

// The faults of each byte of a chunk with the byte before it; third holds the bytes two before
// less 0x60, from 0x80 on where they are 3-byte leads.
template<std::size_t width>
QM_VECTOR_INLINE Bytes<width> utf8Faults(const Bytes<width>& bytes, const Bytes<width>& before, const Bytes<width>& third,
    const Utf8Constants<width>& k)
{
    Bytes<width> pairs = lookedUp<width>(k.beforeHigh, pairsShifted<-4, width>(before) & k.low4)
        & lookedUp<width>(k.beforeLow, before & k.low4)
        & lookedUp<width>(k.ownHigh, pairsShifted<-4, width>(bytes) & k.low4);
    return pairs ^ (third & k.x80);
}

// For each mask of 8 units, the byte indexes that move the marked units to the front.
constexpr std::array<std::array<std::uint8_t, 16>, 256> packIndexes()
{
    std::array<std::array<std::uint8_t, 16>, 256> all {};
    for (std::size_t mask = 0; mask < all.size(); ++mask) {
        int to = 0;
        for (std::uint8_t unit = 0; unit < 8; ++unit) {
            if (mask >> unit & 1) {
                all[mask][to++] = static_cast<std::uint8_t>(2 * unit);
                all[mask][to++] = static_cast<std::uint8_t>(2 * unit + 1);
            }
        }
    }
    return all;
}

constexpr std::array<std::array<std::uint8_t, 16>, 256> kPackIndexes = packIndexes();

// The 16 bytes of v from 16 * part on.
template<std::size_t part, std::size_t width, std::size_t... at>
QM_VECTOR_INLINE Bytes<16> sixteenOf(const Bytes<width>& v, std::index_sequence<at...>)
{
    return __builtin_shufflevector(v, v, (16 * part + at)...);
}

// Moves the units of 16 bytes marked in a mask of 8 bits to the front and stores the 16 bytes;
// entry is the mask times 16, the offset of its indexes in their table.
QM_VECTOR_INLINE std::size_t storeMarkedUnits(const Bytes<16>& units, std::size_t entry, char16_t* to)
{
    storeBytes<16>(to, lookedUp<16>(units, loadBytes<16>(kPackIndexes.data()->data() + entry)));
    return static_cast<std::size_t>(std::popcount(entry));
}

// Stores the units (low and high bytes) marked in ends one after the other, each 8 units of
// them with the marks of their 8 bits: the stores reach width units past units, those past the
// count are written over later. Answers their count.
template<std::size_t width, std::size_t... eight>
QM_VECTOR_INLINE std::size_t storeEnds(const Bytes<width>& low, const Bytes<width>& high, std::uint32_t ends, char16_t* units,
    std::index_sequence<eight...>)
{
    // Eight units 8 * n on are part n % 2 of the 16 bytes n / 2 of the interleaved vectors.
    Bytes<width> parts[2] = { interleaved<0, width>(low, high), interleaved<1, width>(low, high) };
    std::uint64_t marks = ends;
    std::size_t written = 0;
    ((written += storeMarkedUnits(sixteenOf<eight / 2, width>(parts[eight % 2], std::make_index_sequence<16>()),
          (marks >> (8 * eight) & 0xFF) << 4, units + written)),
        ...);
    return written;
}

// What decoding has reached: the bytes read and the units written, and the ends of characters in
// the last chunk, whose bytes after its last end belong to a character that the next completes.
struct Utf8Reach {
    std::size_t bytes = 0;
    std::size_t units = 0;
    std::uint32_t ends = ~std::uint32_t(0);
};

// The bytes count places before each byte of the chunk at chunk: zeros before the text, which
// starts with a character.
template<std::size_t count, bool atStart, std::size_t width>
QM_VECTOR_INLINE Bytes<width> bytesBefore(const unsigned char* chunk, const Bytes<width>& bytes)
{
    if constexpr (!atStart)
        return loadBytes<width>(chunk - count);
    constexpr Bytes<width> from = indexes<width>([](std::size_t at) { return width - count + at; });
    return __builtin_shuffle(Bytes<width> {}, bytes, from);
}

// The ends of the characters of the chunk at chunk, one bit for each byte: a byte ends its
// character unless a continuation byte 0x80 to 0xBF follows.
template<std::size_t width>
QM_VECTOR_INLINE std::uint32_t utf8Ends(const unsigned char* chunk, const Utf8Constants<width>& k)
{
    return topBits(holds<width>(signedBytes<width>(loadBytes<width>(chunk + 1)) > signedBytes<width>(k.xBF)));
}

// Decodes the chunk at chunk (at the text's start where atStart holds) into the units at out
// and moves out past them; adds its faults to faults and keeps the lowest byte of each place in
// lowest, where a NUL byte shows as 0. A character's unit is written with its last byte, from it
// and the two bytes before. The chunk vouches for the pairs of bytes that end one byte on, the
// byte after it included: so whether its last byte ends a character is known from the byte
// after, and a chunk that follows takes the ASCII way without looking back.
template<bool atStart, std::size_t width>
QM_VECTOR_INLINE void decodeUtf8Chunk(const unsigned char* chunk, char16_t*& out, Bytes<width>& faults,
    Bytes<width>& lowest, const Utf8Constants<width>& k)
{
    using Vector = Bytes<width>;
    Vector bytes = loadBytes<width>(chunk);
    Vector next = loadBytes<width>(chunk + 1);
    lowest = bytes < lowest ? bytes : lowest;
    // ASCII followed by ASCII is widened as it is.
    if (topBits(bytes | next) == 0) {
        storeSpreadUnits<width>(out, spread<width>(bytes), Vector {});
        out += width;
        return;
    }
    Vector before1 = bytesBefore<1, atStart, width>(chunk, bytes);
    Vector before2 = bytesBefore<2, atStart, width>(chunk, bytes);
    faults |= utf8Faults<width>(next, bytes, saturatedDifference<width>(before1, k.x60), k);
    // A character's unit: its last byte's 6 (or 7) bits, the byte before's 6 (or 5) bits above
    // them, and the 4 bits of a 3-byte lead above those (the lead less 0xE0). The byte before's
    // lowest 2 bits go to the top of a continuation byte 10xxxxxx, by XOR once the second of
    // them is turned.
    Vector continuation = holds<width>(signedBytes<width>(bytes) < signedBytes<width>(k.xC0));
    Vector middle = continuation & (before1 ^ k.x02);
    Vector low = bytes ^ (pairsShifted<6, width>(middle) & k.xC0);
    Vector high = (pairsShifted<-2, width>(middle) & k.low4)
        | pairsShifted<4, width>(saturatedDifference<width>(before2, k.xE0));
    out += storeEnds<width>(low, high, utf8Ends<width>(chunk, k), out, std::make_index_sequence<width / 8>());
}

// Decodes a block of count chunks of text from reach on; false, with reach as it was, when one
// holds a fault.
template<bool atStart, std::size_t width>
QM_VECTOR_INLINE bool decodeUtf8Block(const unsigned char* text, std::size_t count, char16_t* units,
    Utf8Reach& reach, Bytes<width>& lowest, const Utf8Constants<width>& k)
{
    const unsigned char* chunk = text + reach.bytes;
    const unsigned char* end = chunk + count * width;
    char16_t* out = units + reach.units;
    Bytes<width> faults {};
    for (; chunk != end; chunk += width)
        decodeUtf8Chunk<atStart, width>(chunk, out, faults, lowest, k);
    if (anyByteSet(faults))
        return false;
    reach = { static_cast<std::size_t>(end - text), static_cast<std::size_t>(out - units),
        utf8Ends<width>(end - width, k) };
    return true;
}

// The most chunks whose faults are tested at once.
constexpr std::size_t kMostBlockChunks = 16;

// Decodes chunks of width bytes, from the start of a character, while the out has room for one
// and each holds only ASCII and well-formed 2- and 3-byte sequences; goes on with narrower
// vectors after; answers the bytes decoded, up to the end of the last character written. The
// chunks' faults are tested once a block of them, the blocks growing from one chunk, so that a
// fault costs no more than the chunks decoded before; a block with any is decoded again a chunk
// at a time up to the chunk with the fault.
template<std::size_t width>
QM_VECTOR_INLINE std::size_t decodeUtf8Vectors(const unsigned char* text, std::size_t size, UnitSink& sink,
    bool& mayHoldNul)
{
    std::size_t spare = sink.spare();
    char16_t* units = sink.room(spare);
    Utf8Reach reach;
    Bytes<width> lowest = ~Bytes<width> {};
    const Utf8Constants<width> k;
    // Each chunk reads the byte after it; the text's first byte is vouched for here.
    auto chunksFor = [&](std::size_t count) {
        std::size_t after = size - reach.bytes;
        return units && after ? std::min({ count, (after - 1) / width, (spare - reach.units) / width }) : 0;
    };
    if (chunksFor(1) && !isContinuation(text[0]) && decodeUtf8Block<true, width>(text, 1, units, reach, lowest, k)) {
        for (std::size_t count = 1; std::size_t chunks = chunksFor(count);
             count = std::min(2 * count, kMostBlockChunks)) {
            if (!decodeUtf8Block<false, width>(text, chunks, units, reach, lowest, k)) {
                while (chunks > 1 && decodeUtf8Block<false, width>(text, 1, units, reach, lowest, k)) {
                }
                break;
            }
        }
    }
    sink.advance(reach.units);
    mayHoldNul = mayHoldNul || topBits(holds<width>(lowest == 0));
    std::size_t done = reach.bytes - static_cast<std::size_t>(std::countl_zero(reach.ends << (32 - width)));
    if constexpr (width > 16)
        done += decodeUtf8Vectors<width / 2>(text + done, size - done, sink, mayHoldNul);
    return done;
}

#define QM_AVX2_ENTRY __attribute__((target("avx2,popcnt"), flatten))
#define QM_SSSE3_ENTRY __attribute__((target("ssse3"), flatten))

QM_AVX2_ENTRY std::size_t widenAnsiAvx2(const unsigned char* bytes, std::size_t size, char16_t* units,
    bool& mayHoldNul)
{
    mayHoldNul = false;
    return widenAnsiVectors<32>(bytes, size, units);
}

QM_SSSE3_ENTRY std::size_t widenAnsiSsse3(const unsigned char* bytes, std::size_t size, char16_t* units,
    bool& mayHoldNul)
{
    mayHoldNul = false;
    return widenAnsiVectors<16>(bytes, size, units);
}

QM_AVX2_ENTRY std::size_t decodeUtf8Avx2(const unsigned char* text, std::size_t size, UnitSink& sink,
    bool& mayHoldNul)
{
    mayHoldNul = false;
    return decodeUtf8Vectors<32>(text, size, sink, mayHoldNul);
}

QM_SSSE3_ENTRY std::size_t decodeUtf8Ssse3(const unsigned char* text, std::size_t size, UnitSink& sink,
    bool& mayHoldNul)
{
    mayHoldNul = false;
    return decodeUtf8Vectors<16>(text, size, sink, mayHoldNul);
}
#endif

#ifdef QM_TEXT_VECTORS
// The vector code of this processor for each conversion, null where it has none. Each sets
// mayHoldNul unless the bytes it converted hold no NUL byte.
struct TextVectors {
    // Widens whole chunks of ansiChunk bytes, a multiple of kRun, up to the first chunk that
    // holds an undefined byte (or, for some, a NUL byte); answers the bytes widened.
    std::size_t (*widenAnsi)(const unsigned char* bytes, std::size_t size, char16_t* units, bool& mayHoldNul)
        = nullptr;
    std::size_t ansiChunk = 0;
    // Decodes UTF-8 from the start of a character as far as it goes; answers the bytes decoded.
    std::size_t (*decodeUtf8)(const unsigned char* text, std::size_t size, UnitSink& sink, bool& mayHoldNul)
        = nullptr;
};

const TextVectors& textVectors()
{
    // Text may convert in a static constructor, before the processor's features are read.
    static const TextVectors vectors = [] {
        __builtin_cpu_init();
        TextVectors chosen;
#ifdef QM_TEXT_VECTOR_EXTENSIONS
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
            chosen = { widenAnsiAvx2, 4 * 16, decodeUtf8Avx2 };
        } else if (__builtin_cpu_supports("ssse3")) {
            chosen = { widenAnsiSsse3, 4 * 16, decodeUtf8Ssse3 };
        }
        if (hasVectorTableLookup()) {
            chosen.widenAnsi = widenAnsiVectorChunks;
            chosen.ansiChunk = kVectorChunk;
        }
#endif
        if (hasVectorUtf8Decoding())
            chosen.decodeUtf8 = decodeUtf8Chunks;
        return chosen;
    }();
    return vectors;
}

// Where the processor has vectors and the out holds all of it, the text goes a chunk at
// a time from i, moving i on; a chunk where the vectors stop goes through the table on its
// own. False when an undefined byte must fail.
bool widenAnsiChunks(bool failOnInvalid, const unsigned char* text, std::size_t size, std::size_t& i, UnitSink& sink,
    NulSearch& nuls)
{
    const TextVectors& vectors = textVectors();
    while (vectors.widenAnsi && size - i >= vectors.ansiChunk) {
        std::size_t whole = (size - i) / vectors.ansiChunk * vectors.ansiChunk;
        char16_t* units = sink.room(whole);
        if (!units)
            return true;
        bool mayHoldNul;
        std::size_t done = vectors.widenAnsi(text + i, whole, units, mayHoldNul);
        if (!mayHoldNul)
            nuls.skip(i, i + done);
        sink.advance(done);
        i += done;
        if (done == whole)
            return true;
        for (std::size_t run = 0; run < vectors.ansiChunk; run += kRun) {
            if (!widenAnsiBlocks(failOnInvalid, text + i + run, kRun, units + done + run))
                return false;
        }
        sink.advance(vectors.ansiChunk);
        i += vectors.ansiChunk;
    }
    return true;
}
#endif

// Decodes from i until i reaches stop, or passes it with the last character, and moves i
// on; false when an invalid sequence must fail. Where the out has room for a block, the
// block is widened and its ASCII start counted; the character after that is decoded on its
// own, a 2- or 3-byte one straight away, and the next block follows at once.
bool decodeUtf8Blocks(bool failOnInvalid, const unsigned char* text, std::size_t size, std::size_t stop,
    std::size_t& i, UnitSink& sink)
{
    while (i < stop) {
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
            return false;
    }
    return true;
}

std::size_t utf8ToWide(bool failOnInvalid, const unsigned char* text, std::size_t size, UnitSink& sink,
    [[maybe_unused]] NulSearch& nuls)
{
    std::size_t i = 0;
#ifdef QM_TEXT_VECTORS
    // Vector chunks as far as they go, then one chunk's length by blocks, in turn.
    if (auto decodeVectors = textVectors().decodeUtf8) {
        while (i < size) {
            bool mayHoldNul;
            std::size_t done = decodeVectors(text + i, size - i, sink, mayHoldNul);
            if (!mayHoldNul)
                nuls.skip(i, i + done);
            i += done;
            if (!decodeUtf8Blocks(failOnInvalid, text, size, std::min(size, i + kUtf8Chunk), i, sink))
                return 0;
        }
        return sink.result();
    }
#endif
    if (!decodeUtf8Blocks(failOnInvalid, text, size, size, i, sink))
        return 0;
    return sink.result();
}

// Vector chunks where there are, then whole runs and whole blocks are widened and their
// bytes 0x80 to 0x9F mapped after; the rest goes a byte at a time.
std::size_t ansiToWide(bool failOnInvalid, const unsigned char* text, std::size_t size, UnitSink& sink,
    [[maybe_unused]] NulSearch& nuls)
{
    std::size_t i = 0;
#ifdef QM_TEXT_VECTORS
    if (!widenAnsiChunks(failOnInvalid, text, size, i, sink, nuls))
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

// Units narrowed at once while a whole block of them is ASCII.
constexpr std::size_t kAsciiBlock = 8;

// From i on, the whole blocks of ASCII units go into the sink as bytes; answers where the
// first block holding another unit (or the tail shorter than a block) starts.
std::size_t narrowAsciiBlocks(const char16_t* text, std::size_t size, std::size_t i, ByteSink& sink)
{
    for (; size - i >= kAsciiBlock; i += kAsciiBlock) {
        char16_t any = 0;
        for (std::size_t k = 0; k < kAsciiBlock; ++k)
            any |= text[i + k];
        if (any >= 0x80)
            break;
        if (char* bytes = sink.room(kAsciiBlock)) {
            for (std::size_t k = 0; k < kAsciiBlock; ++k)
                bytes[k] = static_cast<char>(text[i + k]);
        }
        sink.advance(kAsciiBlock);
    }
    return i;
}

std::size_t wideToUtf8(const char16_t* text, std::size_t size, ByteSink& sink)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] < 0x80) {
            i = narrowAsciiBlocks(text, size, i, sink);
            if (i == size)
                break;
        }
        char32_t codePoint = text[i];
        bool high = codePoint >= 0xD800 && codePoint <= 0xDBFF;
        bool pairs = high && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            codePoint = kReplacementUnit;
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

// Text of at most this many bytes that is all ASCII converts in one plain loop: the vector
// paths' setup costs more than such a text, which both code pages keep unit for byte.
constexpr std::size_t kShortText = 64;

// The units of short ASCII text, as multiByteToWide answers them; false, having written
// nothing, for text with any other byte.
bool widenShortAscii(const unsigned char* text, std::size_t size, char16_t* out, std::size_t outSize,
    std::size_t& converted, std::size_t* firstNul)
{
    unsigned char any = 0;
    for (std::size_t i = 0; i < size; ++i)
        any |= text[i];
    if (any >= 0x80)
        return false;
    converted = out && outSize < size ? 0 : size;
    if (out && converted) {
        for (std::size_t i = 0; i < size; ++i)
            out[i] = text[i];
    }
    if (firstNul && converted) {
        const void* nul = std::memchr(text, 0, size);
        *firstNul = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - text) : size;
    }
    return true;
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
    std::size_t size, char16_t* out, std::size_t outSize, std::size_t* firstNul)
{
    if (codePage == kCodePageJapanese) {
        const std::size_t converted = japaneseToWide(failOnInvalid, text, size, out, outSize);
        if (firstNul && converted) {
            const void* nul = std::memchr(text, 0, size);
            *firstNul = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size;
        }
        return converted;
    }
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t shortConverted = 0;
    if (size <= kShortText && (isUtf8(codePage) || isAnsi(codePage))
        && widenShortAscii(bytes, size, out, outSize, shortConverted, firstNul))
        return shortConverted;
    UnitSink sink(out, outSize);
    NulSearch nuls(firstNul ? bytes : nullptr, size);
    std::size_t converted = 0;
    if (isUtf8(codePage))
        converted = utf8ToWide(failOnInvalid, bytes, size, sink, nuls);
    else if (isAnsi(codePage))
        converted = ansiToWide(failOnInvalid, bytes, size, sink, nuls);
    if (firstNul && converted)
        *firstNul = nuls.first();
    return converted;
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
