/*
 * Checks a dictionary that stores key and value pairs as associations in the order they were
 * added. Lookups compare keys by equality, so the tests search with separate probe items. The main
 * concern is who holds the references: each ownership mode is followed through adding, removing,
 * copying and destruction. The fixture adds a check that no test leaves an item alive.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmAssociation.h"
#include "AttributeTestSupport.h"
#include "ContainerTestSupport.h"
#include "base/objects/containers/CmDictionary.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Test::referencesOf;
using Test::TestItem;

namespace {

// The number alive is taken when the fixture is built and compared after the test's locals are
// gone, so a missing or surplus release in the body shows up here.
class CmDictionaryTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TestItem::alive(), m_aliveBefore); }

    int32 m_aliveBefore = TestItem::alive();
};

} // namespace

TEST_F(CmDictionaryTest, KeepsPairsInOrderAndRefusesADuplicateKey)
{
    CmDictionary dictionary;
    dictionary.setOwnership(CmContainer::kOwned);
    EXPECT_TRUE(dictionary.add(new TestItem(2), new TestItem(20)));
    EXPECT_TRUE(dictionary.add(new TestItem(1), new TestItem(10)));
    // Equal to the first key but with tag 7, so it can be told apart. After the refusal both
    // references still belong to the caller.
    OPtr<TestItem> duplicate = adoptRef(new TestItem(2, 7));
    OPtr<TestItem> other = adoptRef(new TestItem(99));
    EXPECT_FALSE(dictionary.add(duplicate, other));
    EXPECT_EQ(referencesOf(duplicate), 1u);
    EXPECT_EQ(dictionary.count(), 2);

    TestItem probe(2);
    EXPECT_EQ(static_cast<TestItem*>(dictionary.getValue(&probe))->value, 20);
    // find answers the stored key, not the association: tag 0 shows that it is the first one and
    // not the duplicate.
    EXPECT_EQ(static_cast<TestItem*>(dictionary.find(&probe))->tag, 0);
    EXPECT_EQ(dictionary.countEqual(&probe), 1);
    TestItem ten(10);
    EXPECT_EQ(static_cast<TestItem*>(dictionary.getKey(&ten))->value, 1);
    auto keyAt = [&](int32 index) {
        return static_cast<TestItem*>(static_cast<CmAssociation*>(dictionary.at(index))->key());
    };
    EXPECT_EQ(keyAt(0)->value, 2);
    EXPECT_EQ(keyAt(1)->value, 1);

    // Only associations with new keys enter through the container face.
    EXPECT_FALSE(dictionary.add(static_cast<CmObject*>(other)));
    EXPECT_FALSE(dictionary.add(static_cast<CmObject*>(nullptr)));
    EXPECT_EQ(dictionary.count(), 2);

    // The old value 20 has to be released by the replacement, or the fixture would count it as
    // left over.
    EXPECT_TRUE(dictionary.setValue(&probe, new TestItem(21)));
    EXPECT_EQ(static_cast<TestItem*>(dictionary.getValue(&probe))->value, 21);
    TestItem missing(5);
    EXPECT_FALSE(dictionary.setValue(&missing, nullptr));
    EXPECT_EQ(dictionary.getValue(&missing), nullptr);
    EXPECT_EQ(dictionary.getValue(nullptr), nullptr);
}

TEST_F(CmDictionaryTest, RemovalReleasesWhatTheModeOwns)
{
    // Owning: association, key and value each released once.
    {
        CmDictionary dictionary;
        dictionary.setOwnership(CmContainer::kOwned);
        dictionary.add(new TestItem(1), new TestItem(10));
        TestItem probe(1);
        // The probe is already counted, so the drop of 2 is exactly the stored key and value.
        int32 alive = TestItem::alive();
        EXPECT_TRUE(dictionary.remove(&probe));
        EXPECT_FALSE(dictionary.remove(&probe));
        EXPECT_EQ(TestItem::alive(), alive - 2);
        EXPECT_TRUE(dictionary.isEmpty());
    }
    // Reference only: the caller's key and value stay alive.
    OPtr<TestItem> key = adoptRef(new TestItem(1));
    OPtr<TestItem> value = adoptRef(new TestItem(10));
    {
        CmDictionary dictionary;
        EXPECT_TRUE(dictionary.add(key, value));
        TestItem probe(1);
        EXPECT_TRUE(dictionary.remove(&probe));
        EXPECT_EQ(referencesOf(key), 1u);
        EXPECT_EQ(referencesOf(value), 1u);
        // The pair goes in again so that the destructor, too, is seen to leave the caller's
        // references alone.
        dictionary.add(key, value);
    }
    EXPECT_EQ(referencesOf(key), 1u);
}

TEST_F(CmDictionaryTest, RemoveAllKeepsTheModeAndCopiesHoldTheirOwnReferences)
{
    for (int16 mode : { CmContainer::kNotOwned, CmContainer::kOwned, CmContainer::kShared }) {
        OPtr<TestItem> key = adoptRef(new TestItem(1));
        OPtr<TestItem> value = adoptRef(new TestItem(10));
        CmDictionary dictionary;
        dictionary.setOwnership(mode);
        // In the other two modes the dictionary releases one reference to each item on removal;
        // these extra ones are for it, so that the test's own survive.
        if (mode != CmContainer::kNotOwned) {
            key->addRef();
            value->addRef();
        }
        ASSERT_TRUE(dictionary.add(key, value));
        {
            // The copy is gone before the counts are read, so anything it took and did not return
            // would show.
            OPtr<CmDictionary> copy(adoptRef(static_cast<CmDictionary*>(dictionary.clone())));
            EXPECT_EQ(copy->count(), 1);
            EXPECT_EQ(copy->getOwnership(), mode);
        }
        dictionary.removeAll();
        EXPECT_EQ(dictionary.getOwnership(), mode);
        EXPECT_TRUE(dictionary.isEmpty());
        EXPECT_EQ(referencesOf(key), 1u) << mode;
        EXPECT_EQ(referencesOf(value), 1u) << mode;
    }
}

TEST_F(CmDictionaryTest, IsCreatedByName)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject("CmDictionary"));
    ASSERT_NE(made.get(), nullptr);
}
