/*
 * Runs one set of checks over two linked list templates, then tests a stack and a dictionary. The
 * typed suite makes both lists answer alike, walking backwards and removing through an iterator
 * included, so a difference in how they link their nodes must not show. Several tests remove an
 * element and then add or walk again, because a link left stale by the removal would only show
 * then.
 */
#include "TemplateTestSupport.h"

#include "base/core/templates/TDLinkedList.h"
#include "base/core/templates/TDictionary.h"
#include "base/core/templates/TLinkedList.h"
#include "base/core/templates/TStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::Test::contents;

namespace {

template<typename List>
class ValueList : public testing::Test {
};

using ListKinds = testing::Types<TLinkedList<std::string>, TDLinkedList<std::string>>;
// Each TYPED_TEST below is instantiated once for each list type, with TypeParam as that type.
TYPED_TEST_SUITE(ValueList, ListKinds);

} // namespace

TYPED_TEST(ValueList, AddsAtTheTailAndRemovesTheFirstEqual)
{
    TypeParam list;
    for (const char* s : { "a", "b", "c", "b" })
        list.add(s);
    EXPECT_EQ(list.at(2), "c");
    EXPECT_EQ(list.countEqual("b"), 2);
    // A list reports no spare room: its capacity is the number of elements it holds.
    EXPECT_EQ(list.capacity(), 4);

    EXPECT_TRUE(list.remove("b"));
    EXPECT_EQ(contents(list), (std::vector<std::string> { "a", "c", "b" }));
    // This takes the last element, so the tail must fall back to "c" for the later add of "d" to
    // be linked in.
    EXPECT_TRUE(list.removeAt(2));
    EXPECT_FALSE(list.removeAt(2));
    EXPECT_TRUE(list.add("d"));
    EXPECT_EQ(contents(list), (std::vector<std::string> { "a", "c", "d" }));
}

#ifdef NDEBUG
// Release answers an index out of range quietly with the empty value.
TYPED_TEST(ValueList, IndexOutOfRangeAnswersTheEmptyValue)
{
    TypeParam list;
    list.add("a");
    EXPECT_EQ(list.at(1), "");
    EXPECT_EQ(list.at(-1), "");
}
#else
// An index out of range is a programmer error, stopped in Debug builds.
TYPED_TEST(ValueList, IndexOutOfRangeAssertsInDebug)
{
    TypeParam list;
    list.add("a");
    EXPECT_DEATH(list.at(1), "assertion failed: node");
}
#endif

TYPED_TEST(ValueList, RangeForWalksFromTheHead)
{
    TypeParam list;
    std::vector<std::string> seen;
    for (const std::string& value : list)
        seen.push_back(value);
    EXPECT_TRUE(seen.empty());
    for (const char* s : { "a", "b", "c" })
        list.add(s);
    for (std::string& value : list)
        value += "!";
    for (const std::string& value : list)
        seen.push_back(value);
    EXPECT_EQ(seen, (std::vector<std::string> { "a!", "b!", "c!" }));
}

TYPED_TEST(ValueList, RemovingTheOnlyElementEmptiesTheChain)
{
    TypeParam list;
    list.add("only");
    EXPECT_TRUE(list.remove("only"));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.newIterator()->done());

    // Adding after the chain ran empty shows that neither end still refers to the removed element.
    list.add("x");
    list.add("y");
    EXPECT_EQ(contents(list), (std::vector<std::string> { "x", "y" }));
}

TYPED_TEST(ValueList, IteratorWalksBothWays)
{
    TypeParam list;
    for (const char* s : { "a", "b", "c" })
        list.add(s);
    auto it = list.newIterator();
    it->last();
    EXPECT_EQ(it->previous(), "c");
    EXPECT_EQ(it->current(), "b");
    EXPECT_EQ(it->previous(), "b");
    EXPECT_EQ(it->previous(), "a");
    EXPECT_TRUE(it->done());
    // Having walked off the front, the iterator is done in both directions, so next() does not
    // start again at "a".
    EXPECT_EQ(it->next(), "");

    // With "b" gone, the way back from "c" must lead straight to "a".
    list.removeAt(1);
    it->last();
    EXPECT_EQ(it->previous(), "c");
    EXPECT_EQ(it->current(), "a");
}

TYPED_TEST(ValueList, RemoveCurrentMovesTheIteratorOn)
{
    TypeParam list;
    for (const char* s : { "keep", "drop", "drop", "keep", "drop" })
        list.add(s);
    auto it = list.newIterator();
    while (!it->done()) {
        // removeCurrent() already moves on to the following element; a next() after it would skip
        // the second of two neighbouring "drop" entries.
        if (it->current() == "drop")
            EXPECT_TRUE(list.removeCurrent(*it));
        else
            it->next();
    }
    EXPECT_EQ(contents(list), (std::vector<std::string> { "keep", "keep" }));
    EXPECT_FALSE(list.removeCurrent(*it));
}

TYPED_TEST(ValueList, DestroysLongListsWithoutRecursing)
{
    TypeParam list;
    // If each node's destructor destroyed the next one, this length would nest 200000 calls and
    // could exhaust the stack when the list goes out of scope.
    for (int i = 0; i < 200000; ++i)
        list.add("x");
    EXPECT_EQ(list.count(), 200000);
}

TEST(TStack, PopsInReverseOrder)
{
    TStack<std::string> stack;
    stack.push("a");
    stack.push("b");
    stack.add("c"); // at the bottom
    // Pushes go on top and add() goes below them, so "c", though added last, comes out last.
    EXPECT_EQ(stack.pop(), "b");
    EXPECT_EQ(stack.pop(), "a");
    EXPECT_EQ(stack.pop(), "c");
    EXPECT_EQ(stack.pop(), "");
    EXPECT_TRUE(stack.isEmpty());
    stack.push("d");
    EXPECT_EQ(contents(stack), (std::vector<std::string> { "d" }));
}

TEST(TDictionary, LooksUpByKeyOnly)
{
    TDictionary<int32, std::string> dictionary;
    dictionary.add(1, "one");
    dictionary.add(2, "two");
    dictionary.add(1, "uno");

    EXPECT_TRUE(dictionary.contains(2));
    EXPECT_FALSE(dictionary.contains(3));
    // Key 1 is held twice, and a lookup answers the one added first.
    EXPECT_EQ(dictionary.lookup(1).value, "one");
    EXPECT_EQ(dictionary.lookup(3).value, "");
    EXPECT_EQ(dictionary.countEqual(TAssociation<int32, std::string>(1, "anything")), 2);

    // The lookup gives access to the stored association itself, so the new value shows at index 1.
    dictionary.lookup(2).value = "deux";
    EXPECT_EQ(dictionary.at(1).value, "deux");

    // The value is ignored here too: the first entry with key 1 goes, although it holds "one", and
    // "uno" comes into view.
    EXPECT_TRUE(dictionary.remove(TAssociation<int32, std::string>(1, "anything")));
    EXPECT_EQ(dictionary.lookup(1).value, "uno");
    EXPECT_TRUE(dictionary.remove(1));
    EXPECT_FALSE(dictionary.remove(1));

    auto it = dictionary.newIterator();
    EXPECT_EQ(it->next().key, 2);
    EXPECT_TRUE(it->done());
    using Dictionary = TDictionary<int32, std::string>;
    EXPECT_NE(dynamic_cast<Dictionary*>(dictionary.newInstance().get()), nullptr);
}
