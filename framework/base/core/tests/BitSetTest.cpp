/*
 * Checks how a BitSet sizes itself, searches, counts and combines, and how IDSet hands out ids.
 * Sizes count bits while storage comes in words of 32, so many cases use sizes just off a word
 * boundary, where bits left beyond the size would show.
 */
#include "base/core/templates/BitSet.h"
#include "base/core/templates/IDSet.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Counts the calls of the changed hook, so a test can tell how often writes report a change.
class CountingBitSet : public BitSet {
public:
    using BitSet::BitSet;
    int changes = 0;

protected:
    void changed() override { ++changes; }
};

} // namespace

TEST(BitSet, ResizingKeepsBitsBelowTheNewSize)
{
    BitSet bits(40);
    EXPECT_EQ(bits.getWordCount(), 2u);
    for (int32 bit = 30; bit < 40; ++bit)
        bits.set(bit);

    // Of bits 30 to 39 only 30, 31 and 32 lie below 33, so the second word keeps just its lowest
    // bit.
    bits.setSize(33);
    EXPECT_EQ(bits.getWordCount(), 2u);
    EXPECT_EQ(bits.getWord(1), 1u);
    EXPECT_EQ(bits.countSet(), 3);

    bits.setSize(64);
    EXPECT_EQ(bits.getWordCount(), 2u);
    EXPECT_TRUE(bits.isSet(32));
    EXPECT_FALSE(bits.isSet(33));
    EXPECT_EQ(bits.countSet(), 3);

    bits.setSize(31);
    EXPECT_EQ(bits.getWordCount(), 1u);
    bits.setSize(64);
    EXPECT_EQ(bits.countSet(), 1) << "bits dropped by shrinking come back clear";

    bits.setSize(0);
    EXPECT_EQ(bits.getWordCount(), 0u);
    EXPECT_EQ(bits.getFirstSet(), -2);
}

TEST(BitSet, WritingPastTheSizeGrows)
{
    CountingBitSet bits(10);
    bits.set(100);
    // The size becomes the written index plus one, not the next word boundary.
    EXPECT_EQ(bits.getSize(), 101);
    EXPECT_TRUE(bits.isSet(100));
    bits.toggle(101);
    // Clearing past the end grows the set too, although the bit stays clear.
    bits.clear(200);
    EXPECT_EQ(bits.getSize(), 201);
    EXPECT_EQ(bits.countSet(), 2);
    EXPECT_EQ(bits.changes, 3);

    bits.set(-1);
    EXPECT_EQ(bits.getSize(), 201);
    EXPECT_FALSE(bits.isSet(-1));
    EXPECT_FALSE(bits.isSet(500));
}

TEST(BitSet, FindsAndCounts)
{
    // A search answers -2 for a set of size 0 and -1 when nothing matches. count5 is the number of
    // set bits below 5, so 3, 4 and 33 give 2.
    struct Case {
        int32 size;
        std::initializer_list<int32> set;
        int32 firstSet, firstClear, lastSet, count5;
    };
    const Case cases[] = {
        { 0, {}, -2, -2, -2, 0 },
        { 10, {}, -1, 0, -1, 0 },
        { 10, { 0 }, 0, 1, 0, 1 },
        { 40, { 3, 4, 33 }, 3, 0, 33, 2 },
        { 33, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 },
            0, -1, 32, 5 },
    };
    for (const Case& c : cases) {
        BitSet bits(c.size);
        for (int32 bit : c.set)
            bits.set(bit);
        SCOPED_TRACE(c.size);
        EXPECT_EQ(bits.getFirstSet(), c.firstSet);
        EXPECT_EQ(bits.getFirstClear(), c.firstClear);
        EXPECT_EQ(bits.getLastSet(), c.lastSet);
        EXPECT_EQ(bits.countSet(5), c.count5);
        EXPECT_EQ(bits.countSet(-1), int32(c.set.size()));
        EXPECT_EQ(bits.isEmpty(), c.set.size() == 0);
    }
}

TEST(BitSet, SetAllStaysWithinTheSize)
{
    BitSet bits(10);
    bits.setAll();
    EXPECT_EQ(bits.countSet(), 10);
    EXPECT_EQ(bits.getFirstClear(), -1);

    BitSet same(10);
    for (int32 bit = 0; bit < 10; ++bit)
        same.set(bit);
    EXPECT_EQ(bits, same);

    // Growing to 21 brings bits 10 to 20 into range; a count of 11 shows that setAll had left none
    // of them set.
    bits.set(20);
    EXPECT_EQ(bits.countSet(), 11);
    bits.clearAll();
    EXPECT_TRUE(bits.isEmpty());
    EXPECT_EQ(bits.getSize(), 21);
}

TEST(BitSet, WordOperationsNeedEqualSizes)
{
    BitSet a(40);
    BitSet b(40);
    a.set(1);
    a.set(35);
    b.set(35);
    b.set(2);

    BitSet c = a;
    c |= b;
    EXPECT_EQ(c.countSet(), 3);
    c &= b;
    EXPECT_EQ(c, b);
    c ^= a;
    EXPECT_EQ(c.countSet(), 2);
    EXPECT_TRUE(c.isSet(1));
    EXPECT_TRUE(c.isSet(2));

    // 40 and 41 bits both take two words, yet the sizes differ, so the three operations below
    // leave a unchanged.
    BitSet other(41);
    other.set(0);
    BitSet before = a;
    a |= other;
    a &= other;
    a ^= other;
    EXPECT_EQ(a, before);
    EXPECT_NE(a, other);

    // Only 40 - 32 = 8 bits of the second word belong to the set; the rest of the value is
    // dropped.
    a.setWord(1, 0xFFFFFFFFu);
    EXPECT_EQ(a.getWord(1), 0xFFu);
    EXPECT_EQ(a.getWord(2), 0u);
    a = other;
    EXPECT_EQ(a, other);
}

TEST(IDSet, HandsOutTheLowestFreeId)
{
    IDSet ids(1000, 4);
    for (int32 expected = 1000; expected < 1004; ++expected)
        EXPECT_EQ(ids.newID(), expected);
    EXPECT_EQ(ids.getSize(), 4);
    EXPECT_EQ(ids.newID(), 1004);
    EXPECT_EQ(ids.getSize(), 8);

    ids.releaseID(1001);
    EXPECT_EQ(ids.newID(), 1001);
    EXPECT_EQ(ids.newID(), 1005);

    // With a step of 0 the set must still grow to hand out ids.
    IDSet unstepped(0, 0);
    EXPECT_EQ(unstepped.newID(), 0);
    EXPECT_EQ(unstepped.newID(), 1);
}
