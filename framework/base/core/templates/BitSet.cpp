#include "base/core/templates/BitSet.h"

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
    if (m_wordCount != other.m_wordCount) {
        std::unique_ptr<uint32[]> copy(other.m_wordCount ? new (std::nothrow) uint32[other.m_wordCount] : nullptr);
        if (other.m_wordCount && !copy)
            return *this;
        m_words = std::move(copy);
        m_wordCount = other.m_wordCount;
    }
    std::copy_n(other.m_words.get(), m_wordCount, m_words.get());
    m_size = other.m_size;
    return *this;
}

uint32 BitSet::wordsFor(int32 bitCount)
{
    return bitCount > 0 ? uint32(bitCount - 1) / 32 + 1 : 0;
}

uint32 BitSet::lastWordMask() const
{
    int32 used = m_size % 32;
    return used == 0 ? kAllOnes : (1u << used) - 1;
}

void BitSet::clearTail()
{
    if (m_wordCount)
        m_words[m_wordCount - 1] &= lastWordMask();
}

void BitSet::setSize(int32 n)
{
    if (n <= 0) {
        m_words.reset();
        m_size = 0;
        m_wordCount = 0;
        return;
    }
    uint32 needed = wordsFor(n);
    if (needed != m_wordCount) {
        std::unique_ptr<uint32[]> grown(new (std::nothrow) uint32[needed]());
        if (!grown)
            return;
        std::copy_n(m_words.get(), std::min(needed, m_wordCount), grown.get());
        m_words = std::move(grown);
        m_wordCount = needed;
    }
    m_size = n;
    clearTail();
}

bool BitSet::reach(int32 bit)
{
    if (bit < 0)
        return false;
    if (bit >= m_size && bit < INT32_MAX)
        setSize(bit + 1);
    return bit < m_size;
}

bool BitSet::isSet(int32 bit) const
{
    if (bit < 0 || bit >= m_size)
        return false;
    return (m_words[bit / 32] & bitMask(bit)) != 0;
}

void BitSet::set(int32 bit)
{
    if (!reach(bit))
        return;
    m_words[bit / 32] |= bitMask(bit);
    changed();
}

void BitSet::clear(int32 bit)
{
    if (!reach(bit))
        return;
    m_words[bit / 32] &= ~bitMask(bit);
    changed();
}

void BitSet::toggle(int32 bit)
{
    if (!reach(bit))
        return;
    m_words[bit / 32] ^= bitMask(bit);
    changed();
}

void BitSet::clearAll()
{
    std::fill_n(m_words.get(), m_wordCount, 0u);
    changed();
}

void BitSet::setAll()
{
    std::fill_n(m_words.get(), m_wordCount, kAllOnes);
    clearTail();
    changed();
}

bool BitSet::isEmpty() const
{
    return std::all_of(m_words.get(), m_words.get() + m_wordCount, [](uint32 word) { return word == 0; });
}

int32 BitSet::countSet(int32 n) const
{
    if (n < 0 || n > m_size)
        n = m_size;
    int32 counted = 0;
    int32 fullWords = n / 32;
    for (int32 i = 0; i < fullWords; ++i)
        counted += std::popcount(m_words[i]);
    if (n % 32)
        counted += std::popcount(m_words[fullWords] & ((1u << (n % 32)) - 1));
    return counted;
}

int32 BitSet::getFirstSet() const
{
    if (m_size == 0)
        return -2;
    for (uint32 i = 0; i < m_wordCount; ++i) {
        if (m_words[i])
            return int32(i * 32) + std::countr_zero(m_words[i]);
    }
    return -1;
}

int32 BitSet::getFirstClear() const
{
    if (m_size == 0)
        return -2;
    for (uint32 i = 0; i < m_wordCount; ++i) {
        if (m_words[i] != kAllOnes) {
            int32 bit = int32(i * 32) + std::countr_one(m_words[i]);
            return bit < m_size ? bit : -1;
        }
    }
    return -1;
}

int32 BitSet::getLastSet() const
{
    if (m_size == 0)
        return -2;
    for (uint32 i = m_wordCount; i-- > 0;) {
        if (m_words[i])
            return int32(i * 32) + 31 - std::countl_zero(m_words[i]);
    }
    return -1;
}

uint32 BitSet::getWord(uint32 index) const
{
    return index < m_wordCount ? m_words[index] : 0;
}

void BitSet::setWord(uint32 index, uint32 value)
{
    if (index >= m_wordCount)
        return;
    m_words[index] = value;
    clearTail();
    changed();
}

bool BitSet::operator==(const BitSet& other) const
{
    return m_size == other.m_size && std::equal(m_words.get(), m_words.get() + m_wordCount, other.m_words.get());
}

BitSet& BitSet::operator&=(const BitSet& other)
{
    if (m_size == other.m_size)
        std::transform(m_words.get(), m_words.get() + m_wordCount, other.m_words.get(), m_words.get(), std::bit_and<>());
    return *this;
}

BitSet& BitSet::operator|=(const BitSet& other)
{
    if (m_size == other.m_size)
        std::transform(m_words.get(), m_words.get() + m_wordCount, other.m_words.get(), m_words.get(), std::bit_or<>());
    return *this;
}

BitSet& BitSet::operator^=(const BitSet& other)
{
    if (m_size == other.m_size)
        std::transform(m_words.get(), m_words.get() + m_wordCount, other.m_words.get(), m_words.get(), std::bit_xor<>());
    return *this;
}

} // namespace Quillmark
