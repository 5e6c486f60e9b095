/*
 * Stores bits in 32-bit words, bit i being bit i % 32 of word i / 32. Unused bits above size in
 * the last word must stay zero: setSize, setAll and setWord restore this with clearTail, and the
 * scans, the comparison and the combining operators rely on it. Setting, clearing or toggling a
 * bit past the end first grows the set through reach. A failed allocation leaves the contents as
 * they were.
 */
#include "base/core/BitSet.h"

#include <algorithm>
#include <bit>
#include <new>

namespace Quillmark {

namespace {

constexpr uint32 kAllOnes = 0xFFFFFFFFu;

uint32 bitMask(int32 bit)
{
    return 1u << (bit % 32);
}

} // namespace

BitSet::BitSet(uint32 bitCount)
{
    setSize(static_cast<int32>(std::min<uint32>(bitCount, INT32_MAX)));
}

BitSet::BitSet(const BitSet& other)
{
    *this = other;
}

BitSet& BitSet::operator=(const BitSet& other)
{
    if (this == &other)
        return *this;
    if (wordCount != other.wordCount) {
        // Allocated before anything is replaced, so a failure keeps the old contents.
        std::unique_ptr<uint32[]> copy(other.wordCount ? new (std::nothrow) uint32[other.wordCount] : nullptr);
        if (other.wordCount && !copy)
            return *this;
        words = std::move(copy);
        wordCount = other.wordCount;
    }
    std::copy_n(other.words.get(), wordCount, words.get());
    size = other.size;
    return *this;
}

uint32 BitSet::wordsFor(int32 bitCount)
{
    // Subtracting first avoids overflow near INT32_MAX: 32 bits give 31 / 32 + 1 = 1 word, 33 give
    // 2.
    return bitCount > 0 ? uint32(bitCount - 1) / 32 + 1 : 0;
}

uint32 BitSet::lastWordMask() const
{
    int32 used = size % 32;
    // Size 40 uses 8 bits of its last word, giving 0xFF. Size 64 fills it, and the formula would
    // then give 0 and wipe the word.
    return used == 0 ? kAllOnes : (1u << used) - 1;
}

void BitSet::clearTail()
{
    if (wordCount)
        words[wordCount - 1] &= lastWordMask();
}

void BitSet::setSize(int32 n)
{
    if (n <= 0) {
        words.reset();
        size = 0;
        wordCount = 0;
        return;
    }
    uint32 needed = wordsFor(n);
    if (needed != wordCount) {
        // The trailing parentheses zero the new words, so added bits read as clear.
        std::unique_ptr<uint32[]> grown(new (std::nothrow) uint32[needed]());
        if (!grown)
            return;
        std::copy_n(words.get(), std::min(needed, wordCount), grown.get());
        words = std::move(grown);
        wordCount = needed;
    }
    size = n;
    // Needed when shrinking within a word: going from 40 to 35 clears bits 35 to 39, which would
    // otherwise reappear on growth.
    clearTail();
}

bool BitSet::reach(int32 bit)
{
    if (bit < 0)
        return false;
    // Bit INT32_MAX is not grown to, since bit + 1 would overflow.
    if (bit >= size && bit < INT32_MAX)
        setSize(bit + 1);
    // Also false when setSize could not allocate, so the callers then write nothing.
    return bit < size;
}

bool BitSet::isSet(int32 bit) const
{
    if (bit < 0 || bit >= size)
        return false;
    return (words[bit / 32] & bitMask(bit)) != 0;
}

void BitSet::set(int32 bit)
{
    if (!reach(bit))
        return;
    words[bit / 32] |= bitMask(bit);
    changed();
}

void BitSet::clear(int32 bit)
{
    if (!reach(bit))
        return;
    words[bit / 32] &= ~bitMask(bit);
    changed();
}

void BitSet::toggle(int32 bit)
{
    if (!reach(bit))
        return;
    words[bit / 32] ^= bitMask(bit);
    changed();
}

void BitSet::clearAll()
{
    std::fill_n(words.get(), wordCount, 0u);
    changed();
}

void BitSet::setAll()
{
    std::fill_n(words.get(), wordCount, kAllOnes);
    clearTail();
    changed();
}

bool BitSet::isEmpty() const
{
    return std::all_of(words.get(), words.get() + wordCount, [](uint32 word) { return word == 0; });
}

int32 BitSet::countSet(int32 n) const
{
    if (n < 0 || n > size)
        n = size;
    int32 counted = 0;
    int32 fullWords = n / 32;
    for (int32 i = 0; i < fullWords; ++i)
        counted += std::popcount(words[i]);
    // For n = 40, word 0 is counted whole and the low 8 bits of word 1 are added. With n = 64 and
    // size 64 this test also prevents a read past the last word.
    if (n % 32)
        counted += std::popcount(words[fullWords] & ((1u << (n % 32)) - 1));
    return counted;
}

int32 BitSet::getFirstSet() const
{
    // -2 means a set of size 0, as distinct from -1 for one in which no bit is set.
    if (size == 0)
        return -2;
    for (uint32 i = 0; i < wordCount; ++i) {
        if (words[i])
            return int32(i * 32) + std::countr_zero(words[i]);
    }
    return -1;
}

int32 BitSet::getFirstClear() const
{
    if (size == 0)
        return -2;
    for (uint32 i = 0; i < wordCount; ++i) {
        if (words[i] != kAllOnes) {
            int32 bit = int32(i * 32) + std::countr_one(words[i]);
            // The zero tail looks clear: with size 40 and 40 set bits, word 1 is 0xFF and the bit
            // found is 40, which lies outside the set.
            return bit < size ? bit : -1;
        }
    }
    return -1;
}

int32 BitSet::getLastSet() const
{
    if (size == 0)
        return -2;
    // Goes from the highest word down. Word 1 holding 0x5 has 29 leading zeros and gives 32 + 31 -
    // 29 = 34.
    for (uint32 i = wordCount; i-- > 0;) {
        if (words[i])
            return int32(i * 32) + 31 - std::countl_zero(words[i]);
    }
    return -1;
}

uint32 BitSet::getWord(uint32 index) const
{
    return index < wordCount ? words[index] : 0;
}

void BitSet::setWord(uint32 index, uint32 value)
{
    // An index past the end is ignored; unlike set, this does not grow the set.
    if (index >= wordCount)
        return;
    words[index] = value;
    clearTail();
    changed();
}

bool BitSet::operator==(const BitSet& other) const
{
    // Equal sizes imply equal word counts, so other has enough words to compare.
    return size == other.size && std::equal(words.get(), words.get() + wordCount, other.words.get());
}

BitSet& BitSet::operator&=(const BitSet& other)
{
    // With different sizes this set is left as it is. Zero tails on both sides stay zero under
    // and, or and exclusive or, so the three operators need no clearTail.
    if (size == other.size)
        std::transform(words.get(), words.get() + wordCount, other.words.get(), words.get(), std::bit_and<>());
    return *this;
}

BitSet& BitSet::operator|=(const BitSet& other)
{
    if (size == other.size)
        std::transform(words.get(), words.get() + wordCount, other.words.get(), words.get(), std::bit_or<>());
    return *this;
}

BitSet& BitSet::operator^=(const BitSet& other)
{
    if (size == other.size)
        std::transform(words.get(), words.get() + wordCount, other.words.get(), words.get(), std::bit_xor<>());
    return *this;
}

} // namespace Quillmark
