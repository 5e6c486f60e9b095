#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

// A growable set of bits kept in 32-bit words: bit n is bit n % 32 of word n / 32.
// Setting, clearing or toggling a bit past the size grows the set to hold it. Bits of the
// last word past the size are always clear, so growing brings in clear bits and equal
// sets have equal words. Each modifying operation, except the word-wise AND, OR and
// exclusive OR, ends with the changed hook.
class BitSet {
public:
    BitSet() = default;
    explicit BitSet(uint32 bitCount);
    BitSet(const BitSet& other);
    BitSet& operator=(const BitSet& other);
    virtual ~BitSet() = default;

    int32 getSize() const { return m_size; }
    uint32 getWordCount() const { return m_wordCount; }
    // Resizes to n bits, keeping the bits below min(old size, n).
    void setSize(int32 n);

    bool isSet(int32 bit) const;
    void set(int32 bit);
    void clear(int32 bit);
    void toggle(int32 bit);
    void clearAll();
    void setAll();

    bool isEmpty() const;
    // The number of set bits among the first n bits; -1 counts them all.
    int32 countSet(int32 n = -1) const;
    // The lowest set (clear) or highest set bit; -1 when there is none, -2 when the size is 0.
    int32 getFirstSet() const;
    int32 getFirstClear() const;
    int32 getLastSet() const;

    // One word; 0 and ignored out of range.
    uint32 getWord(uint32 index) const;
    void setWord(uint32 index, uint32 value);

    bool operator==(const BitSet& other) const;
    bool operator!=(const BitSet& other) const { return !(*this == other); }
    // Word by word, only with a set of the same size; otherwise nothing changes.
    BitSet& operator&=(const BitSet& other);
    BitSet& operator|=(const BitSet& other);
    BitSet& operator^=(const BitSet& other);

protected:
    virtual void changed() { }

private:
    static uint32 wordsFor(int32 bitCount);
    // The bits of the last word that lie below the size.
    uint32 lastWordMask() const;
    // Makes room for bit, growing the set; false when the bit is negative or the
    // memory cannot be had.
    bool reach(int32 bit);
    void clearTail();

    int32 m_size = 0;
    uint32 m_wordCount = 0;
    std::unique_ptr<uint32[]> m_words;
};

} // namespace Quillmark
