/*
 * Exercises a B-tree container, the key and value pair it can hold, and a dictionary built on
 * both. The tree tests compare its content with a known sequence and pass it to checkTree, which
 * walks all nodes and checks the balance rules that the public calls do not reveal. The dictionary
 * tests share a fixture that compares the number of live test items before and after, so a leaked
 * key or value fails the test even where nothing else checks it.
 */
#include "base/core/tests/TestObjects.h"
#include "base/objects/containers/CmBTree.h"
#include "base/objects/containers/CmBTreeDictionary.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ContainerTestSupport.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace Quillmark;
using Quillmark::Test::countOf;
using Quillmark::Test::tagsOf;
using Quillmark::Test::TestItem;
using Quillmark::Test::valuesOf;

namespace {

// Answers the values in one node, without its children. A null node gives an empty list, so an
// absent child shows up as a failed comparison and not as a crash. Slots from keyCount on are not
// read.
std::vector<int32> keysOf(const CmBTreeNode* node)
{
    std::vector<int32> keys;
    for (int32 i = 0; node && i < node->keyCount; ++i)
        keys.push_back(static_cast<TestItem*>(node->keys[i])->value);
    return keys;
}

// Checks the shape of the subtree: item counts within bounds, parents, items in order
// between the bounds, and every leaf at the same depth. Answers the subtree's item count.
int32 checkNode(const CmBTreeNode* node, const CmBTreeNode* parent, int32 order, int32 minimum,
    int32 depth, int32& leafDepth, const CmObject* low, const CmObject* high)
{
    EXPECT_EQ(node->parent, parent);
    // A node has at most one key fewer than the order, and the root alone may fall below the
    // minimum, down to one key.
    EXPECT_LE(node->keyCount, order - 1);
    EXPECT_GE(node->keyCount, parent ? minimum : 1);
    for (int32 i = 0; i < node->keyCount; ++i) {
        // A null bound means the subtree lies on the outer edge of the tree and is open on that
        // side. The bounds are inclusive because equal items may sit on both sides of a separating
        // key.
        if (low) {
            EXPECT_GE(node->keys[i]->compare(low), 0);
        }
        if (high) {
            EXPECT_LE(node->keys[i]->compare(high), 0);
        }
        if (i > 0) {
            EXPECT_LE(node->keys[i - 1]->compare(node->keys[i]), 0);
        }
    }
    if (node->isLeaf()) {
        // A negative depth means no leaf was met yet: the first leaf sets the depth that the
        // others must share. It is passed by reference so that it carries across sibling subtrees.
        if (leafDepth < 0)
            leafDepth = depth;
        EXPECT_EQ(depth, leafDepth);
        for (int32 i = 0; i <= node->keyCount; ++i)
            EXPECT_EQ(node->children[i], nullptr);
        return node->keyCount;
    }
    // Inner nodes hold items themselves, so their own keys count along with those of the children.
    int32 items = node->keyCount;
    for (int32 i = 0; i <= node->keyCount; ++i) {
        // Child i lies between keys i - 1 and i, and the outermost children inherit the bounds of
        // this node. With keys 10 and 20 inside the bounds 5 and 30, the three children get 5 to
        // 10, 10 to 20 and 20 to 30.
        const CmObject* childLow = i > 0 ? node->keys[i - 1] : low;
        const CmObject* childHigh = i < node->keyCount ? node->keys[i] : high;
        EXPECT_TRUE(node->children[i]);
        // A missing child is reported above; skipping it here lets the rest of the tree still be
        // checked.
        if (node->children[i]) {
            items += checkNode(node->children[i].get(), node, order, minimum, depth + 1,
                leafDepth, childLow, childHigh);
        }
    }
    return items;
}

void checkTree(const CmBTree& tree)
{
    int32 order = tree.order();
    // This is half the order rounded up, less one: orders 3 and 4 give 1, orders 5 and 6 give 2,
    // order 7 gives 3.
    int32 minimum = order % 2 == 0 ? order / 2 - 1 : (order - 1) / 2;
    int32 leafDepth = -1;
    // An empty tree has no root and counts as zero items, which must agree with count as well.
    int32 items = tree.root()
        ? checkNode(tree.root(), nullptr, order, minimum, 0, leafDepth, nullptr, nullptr)
        : 0;
    EXPECT_EQ(items, tree.count());
}

} // namespace

TEST(CmBTree, ASplitRaisesTheMiddleItemAndARemovalMergesBack)
{
    OPtr<CmBTree> tree = adoptRef(new CmBTree(2));
    // An order of 2 is raised to 3, the smallest the tree works with.
    EXPECT_EQ(tree->order(), 3);
    tree->setOwnership(CmContainer::kOwned);
    // At order 3 a node holds two keys, so the third item splits the root: 2 moves up and 1 and 3
    // become its children.
    for (int32 value : { 1, 2, 3 })
        tree->add(new TestItem(value));
    const CmBTreeNode* root = tree->root();
    EXPECT_EQ(keysOf(root), std::vector<int32> { 2 });
    EXPECT_EQ(keysOf(root->children[0].get()), std::vector<int32> { 1 });
    EXPECT_EQ(keysOf(root->children[1].get()), std::vector<int32> { 3 });

    TestItem one(1);
    ASSERT_TRUE(tree->remove(&one));
    // Taking out 1 empties its leaf, and the sibling with just the 3 has none to spare, so both
    // merge with the separating 2. The root is fetched again because the merge may have replaced
    // the node.
    EXPECT_EQ(keysOf(tree->root()), (std::vector<int32> { 2, 3 }));
    EXPECT_TRUE(tree->root()->isLeaf());
}

TEST(CmBTree, StaysBalancedAndSortedThroughRandomChanges)
{
    int32 aliveBefore = TestItem::alive();
    for (int32 order : { 3, 4, 5, 6, 7 }) {
        SCOPED_TRACE(order);
        // Seeding with the order makes each run repeat the same changes, so a failure can be
        // reproduced.
        std::mt19937 random(static_cast<uint32>(order));
        OPtr<CmBTree> tree = adoptRef(new CmBTree(order));
        tree->setOwnership(CmContainer::kOwned);
        std::multiset<int32> expected;
        for (int32 step = 0; step < 600; ++step) {
            // Drawing from 60 values over 600 steps makes duplicates frequent, which is why the
            // expected content is a multiset.
            int32 value = static_cast<int32>(random() % 60);
            // The first 200 steps just add, to build up some depth; after that adds and removals
            // are about equally likely.
            if (step < 200 || random() % 2 == 0) {
                ASSERT_TRUE(tree->add(new TestItem(value)));
                expected.insert(value);
            } else {
                // By value, by position and by an iterator, in turn.
                TestItem probe(value);
                bool present = expected.count(value) > 0;
                // Removal by value is also tried for absent values and must then answer false. The
                // other two ways need a position, so they are skipped when the value is absent.
                if (step % 3 == 0) {
                    EXPECT_EQ(tree->remove(&probe), present);
                } else if (present) {
                    // The position falls somewhere in the run of equal values. With 3, 5, 5, 9
                    // held, value 5 gives index 1 or 2, and removing either leaves the same
                    // values.
                    int32 index = static_cast<int32>(
                        std::distance(expected.begin(), expected.find(value)));
                    if (step % 3 == 1) {
                        EXPECT_TRUE(tree->removeAt(index));
                    } else {
                        auto it = tree->newIterator();
                        it->forward(index);
                        EXPECT_TRUE(tree->removeCurrent(*it));
                    }
                }
                // Erasing through an iterator drops one entry, as the tree did; erasing by value
                // would drop all the equal ones.
                if (present)
                    expected.erase(expected.find(value));
            }
            // The check visits the whole tree, so it runs at intervals here and once more after
            // the last step.
            if (step % 50 == 0)
                checkTree(*tree);
        }
        checkTree(*tree);
        EXPECT_EQ(valuesOf(*tree), std::vector<int32>(expected.begin(), expected.end()));
        TestItem probe(17);
        EXPECT_EQ(tree->countEqual(&probe), static_cast<int32>(expected.count(17)));

        // Walking back from the last item meets them all in reverse.
        std::vector<int32> backwards;
        auto it = tree->newIterator();
        // Each call answers the current item and then steps back, so the loop ends after the first
        // item was taken.
        for (it->last(); !it->done();)
            backwards.push_back(static_cast<TestItem*>(it->previous())->value);
        EXPECT_EQ(backwards, std::vector<int32>(expected.rbegin(), expected.rend()));

        // Draining from the middle forces merges at all levels until even the root is gone.
        while (!tree->isEmpty())
            ASSERT_TRUE(tree->removeAt(tree->count() / 2));
        EXPECT_EQ(tree->root(), nullptr);
    }
    // The trees have been destroyed by now, so a higher number means that one of them failed to
    // release an item.
    EXPECT_EQ(TestItem::alive(), aliveBefore);
}

TEST(CmBTree, KeepsEqualItemsAndRemovesOnePerCall)
{
    OPtr<CmBTree> tree = adoptRef(new CmBTree);
    TestItem first(5, 0);
    TestItem second(5, 1);
    TestItem probe(5, 2);
    ASSERT_TRUE(tree->add(&first));
    ASSERT_TRUE(tree->add(&second));
    EXPECT_EQ(tree->countEqual(&probe), 2);
    // The later of two equal items comes second in the walk.
    EXPECT_EQ(tagsOf(*tree), (std::vector<int32> { 0, 1 }));
    EXPECT_TRUE(tree->remove(&probe));
    EXPECT_EQ(tree->count(), 1);
    EXPECT_TRUE(tree->remove(&probe));
    EXPECT_FALSE(tree->remove(&probe));
    EXPECT_TRUE(tree->isEmpty());
}

TEST(CmBTree, RemovesTheVeryPointerAmongEqualItems)
{
    OPtr<CmBTree> tree = adoptRef(new CmBTree);
    std::vector<std::unique_ptr<TestItem>> items;
    for (int32 tag = 0; tag < 12; ++tag) {
        // Twelve tags modulo 3 give four items for each of the values 0, 1 and 2. The vector owns
        // them and the tree just refers to them.
        items.push_back(std::make_unique<TestItem>(tag % 3, tag));
        tree->add(items.back().get());
    }
    for (int32 tag : { 7, 0, 11, 4 }) {
        auto it = tree->newIterator();
        // Seeking must stop at the given object and not at an equal one: tag 7 has value 1, as do
        // tags 1, 4 and 10. Otherwise the removal would take another item and the identity check
        // below would fail.
        it->seek(items[static_cast<size_t>(tag)].get());
        ASSERT_TRUE(tree->removeCurrent(*it));
        EXPECT_FALSE(tree->containsIdentical(items[static_cast<size_t>(tag)].get()));
    }
    EXPECT_EQ(tree->count(), 8);
    checkTree(*tree);
}

TEST(CmAssociation, ComparesAndMatchesByKey)
{
    TestItem key(3);
    TestItem otherKey(5);
    TestItem value(0);
    CmAssociation association(&key, &value);
    CmAssociation larger(&otherKey, nullptr);
    CmAssociation keyless(nullptr, &value);
    EXPECT_LT(association.compare(&larger), 0);
    EXPECT_GT(larger.compare(&association), 0);
    // A missing key on the left, or an argument that is not an association, makes compare answer
    // -1.
    EXPECT_EQ(keyless.compare(&association), -1);
    EXPECT_EQ(association.compare(&key), -1);
    EXPECT_FALSE(keyless.isEqual(&association));
    EXPECT_FALSE(association.isEqual(&key));
    CmAssociation sameKey(&key, nullptr);
    // The values differ here, one being null, yet the pairs are equal because the key alone
    // decides. The hash must follow the key too, so that equal pairs hash alike.
    EXPECT_TRUE(association.isEqual(&sameKey));
    EXPECT_EQ(association.hash(50), key.hash(50));
}

TEST(CmAssociation, CopiesHoldClones)
{
    OPtr<TestItem> key = adoptRef(new TestItem(1));
    OPtr<TestItem> value = adoptRef(new TestItem(2));
    CmAssociation association(key, value);
    OPtr<CmAssociation> copy = adoptRef(static_cast<CmAssociation*>(association.clone()));
    EXPECT_NE(copy->key(), key.get());
    EXPECT_TRUE(copy->key()->isEqual(key));
    EXPECT_TRUE(copy->value()->isEqual(value));
    // The association does not release the clones it holds, so the test does it, while the copy is
    // still there to reach them through.
    copy->key()->release();
    copy->value()->release();
}

namespace {

// Each test gets a new fixture, so the count is taken before the test body creates its first item.
class Dictionary : public testing::Test {
protected:
    // Runs after the body has returned and its local objects are gone, when the number of live
    // items must be back at the start.
    void TearDown() override { EXPECT_EQ(TestItem::alive(), m_aliveBefore); }
    int32 m_aliveBefore = TestItem::alive();
};

} // namespace

TEST_F(Dictionary, KeepsKeysUniqueAndFindsThemByOrder)
{
    OPtr<CmBTreeDictionary> dictionary = adoptRef(new CmBTreeDictionary);
    dictionary->setOwnership(CmContainer::kOwned);
    auto* key = new TestItem(1);
    auto* value = new TestItem(10);
    ASSERT_TRUE(dictionary->put(key, value));
    ASSERT_TRUE(dictionary->put(new TestItem(2), new TestItem(20)));

    TestItem sameKey(1);
    TestItem otherValue(11);
    // A refused put must leave both arguments alone, as they live on the stack, and keep the
    // earlier value in place.
    EXPECT_FALSE(dictionary->put(&sameKey, &otherValue));
    EXPECT_EQ(dictionary->getValue(&sameKey), value);
    // The lookup answers the stored key object, not the equal one passed in.
    EXPECT_EQ(dictionary->find(&sameKey), key);
    EXPECT_TRUE(dictionary->contains(&sameKey));
    EXPECT_EQ(dictionary->countEqual(&sameKey), 1);
    EXPECT_EQ(dictionary->findAssociation(&sameKey)->key(), key);

    TestItem absent(3);
    EXPECT_EQ(dictionary->getValue(&absent), nullptr);
    EXPECT_FALSE(dictionary->remove(&absent));
    EXPECT_FALSE(dictionary->replaceValue(&absent, nullptr));
    // The dictionary has to release the value it replaces; nothing in this test does so, and the
    // fixture would notice the item left over.
    ASSERT_TRUE(dictionary->replaceValue(&sameKey, new TestItem(12)));
    EXPECT_EQ(static_cast<TestItem*>(dictionary->getValue(&sameKey))->value, 12);
    ASSERT_TRUE(dictionary->remove(&sameKey));
    EXPECT_EQ(dictionary->count(), 1);
}

TEST_F(Dictionary, AddTakesOnlyAssociationsWithANewKey)
{
    OPtr<CmBTreeDictionary> dictionary = adoptRef(new CmBTreeDictionary);
    TestItem key(1);
    TestItem equalKey(1);
    // Three kinds of argument are turned away: an object that is not an association, an
    // association without a key, and one whose key is already present.
    EXPECT_FALSE(dictionary->add(&key));
    OPtr<CmAssociation> keyless = adoptRef(new CmAssociation(nullptr, &key));
    EXPECT_FALSE(dictionary->add(keyless));
    ASSERT_TRUE(dictionary->add(new CmAssociation(&key, nullptr)));
    OPtr<CmAssociation> duplicate = adoptRef(new CmAssociation(&equalKey, nullptr));
    EXPECT_FALSE(dictionary->add(duplicate));
    // The refusal must not leave a reference behind, so the test's own is the single one.
    EXPECT_EQ(countOf(duplicate), 1u);
}

TEST_F(Dictionary, SharedEntriesReleaseKeysAndValuesOnce)
{
    // The first pass lets destruction release all three entries; the second removes two
    // beforehand, so destruction must release the remaining one without touching the removed ones
    // again.
    for (bool byRemoval : { false, true }) {
        SCOPED_TRACE(byRemoval);
        OPtr<TestItem> keys[] = { adoptRef(new TestItem(1)), adoptRef(new TestItem(2)), adoptRef(new TestItem(3)) };
        OPtr<TestItem> values[] = { adoptRef(new TestItem(4)), adoptRef(new TestItem(5)), adoptRef(new TestItem(6)) };
        OPtr<CmBTreeDictionary> dictionary = adoptRef(new CmBTreeDictionary);
        dictionary->setOwnership(CmContainer::kShared);
        for (int32 i = 0; i < 3; ++i)
            ASSERT_TRUE(dictionary->put(keys[i], values[i]));
        EXPECT_EQ(countOf(keys[0]), 2u);
        EXPECT_EQ(countOf(values[2]), 2u);
        if (byRemoval) {
            ASSERT_TRUE(dictionary->removeAt(1));
            EXPECT_EQ(countOf(keys[1]), 1u);
            auto it = dictionary->newIterator();
            // A new iterator stands on the lowest key, so this removes the entry of keys[0] and
            // values[0].
            ASSERT_TRUE(dictionary->removeCurrent(*it));
            EXPECT_EQ(countOf(values[0]), 1u);
        }
        // Drops the last reference and so destroys the dictionary while the test still holds the
        // items whose counts it reads.
        dictionary = nullptr;
        for (int32 i = 0; i < 3; ++i) {
            EXPECT_EQ(countOf(keys[i]), 1u);
            EXPECT_EQ(countOf(values[i]), 1u);
        }
    }
}

TEST_F(Dictionary, CopiesMakeTheirOwnEntries)
{
    OPtr<CmBTreeDictionary> owning = adoptRef(new CmBTreeDictionary(4));
    owning->setOwnership(CmContainer::kOwned);
    owning->put(new TestItem(1), new TestItem(10));
    // An entry may have a null value, and copying must cope with it, since there is nothing to
    // clone.
    owning->put(new TestItem(2), nullptr);
    OPtr<CmBTreeDictionary> copy = adoptRef(new CmBTreeDictionary(*owning));
    EXPECT_EQ(copy->order(), 4);
    EXPECT_EQ(copy->getOwnership(), CmContainer::kOwned);
    TestItem one(1);
    // An owning copy clones its keys and values, so they are equal but distinct objects.
    EXPECT_NE(copy->find(&one), owning->find(&one));
    EXPECT_TRUE(copy->getValue(&one)->isEqual(owning->getValue(&one)));

    OPtr<CmBTreeDictionary> sharing = adoptRef(new CmBTreeDictionary);
    sharing->setOwnership(CmContainer::kShared);
    OPtr<TestItem> key = adoptRef(new TestItem(3));
    sharing->put(key, key);
    OPtr<CmBTreeDictionary> sharedCopy = adoptRef(static_cast<CmBTreeDictionary*>(sharing->clone()));
    // A sharing copy builds its own associations around the same key and value objects.
    EXPECT_NE(sharedCopy->findAssociation(key), sharing->findAssociation(key));
    EXPECT_EQ(sharedCopy->find(key), key.get());
    // The same item serves as key and value, so each dictionary holds two references; with the
    // test's own that makes 2 + 2 + 1 = 5.
    EXPECT_EQ(countOf(key), 5u);
}

TEST_F(Dictionary, RoundTripsThroughAMemoryStream)
{
    OPtr<CmBTreeDictionary> dictionary = adoptRef(new CmBTreeDictionary);
    dictionary->setOwnership(CmContainer::kOwned);
    // The keys go in from 5 down to 1, so the order of insertion differs from the order of the
    // keys.
    for (int32 i = 5; i > 0; --i)
        dictionary->put(new TestItem(i), new TestItem(i * 10));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    RecordStreamContext writer(stream, 1);
    ASSERT_TRUE(writer.writeObject(dictionary, true));
    stream->rewind();
    RecordStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("CmBTreeDictionary", true));
    ASSERT_TRUE(read);
    auto* copy = static_cast<CmBTreeDictionary*>(read.get());
    EXPECT_EQ(copy->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(copy->count(), 5);
    for (int32 i = 1; i <= 5; ++i) {
        TestItem key(i);
        auto* value = static_cast<TestItem*>(copy->getValue(&key));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->value, i * 10);
        // A count of 1 shows that the dictionary holds the one reference and that reading kept
        // none of its own, which would leak the item.
        EXPECT_EQ(countOf(value), 1u);
    }
}
