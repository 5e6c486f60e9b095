/*
 * Drives CmHashDictionary through its public calls, with CmString keys that are equal in text but
 * differ in address, so a lookup by equality can be told from one by pointer. Reference counts
 * read with countOf show who holds a key or value after each step. The cases share no state. Those
 * that choose an ownership mode first call addRef on what they put, because the dictionary takes
 * over that reference and gives it back on removal, replacement or destruction.
 */
#include "base/core/tests/TestObjects.h"
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/containers/CmHashDictionary.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quillmark;
using Quillmark::Test::countOf;

TEST(CmHashDictionaryTest, FindsByEqualKeysAndKeepsTheFirstPair)
{
    // a and sameA are two objects with the same text, so the pointer checks below can tell which
    // of them the dictionary stored.
    OPtr<CmString> a(adoptRef(new CmString("a"))), sameA(adoptRef(new CmString("a"))), b(adoptRef(new CmString("b")));
    OPtr<CmString> one(adoptRef(new CmString("1"))), two(adoptRef(new CmString("2")));
    CmHashDictionary dictionary(5);
    EXPECT_TRUE(dictionary.put(a, one));
    // An equal key is refused and the stored pair stays whole: getValue still gives one and find
    // still gives a, not sameA.
    EXPECT_FALSE(dictionary.put(sameA, two));
    EXPECT_FALSE(dictionary.put(nullptr, two));
    EXPECT_EQ(dictionary.count(), 1);
    EXPECT_EQ(dictionary.getValue(sameA), one.get());
    EXPECT_EQ(dictionary.find(sameA), a.get());
    EXPECT_TRUE(dictionary.containsKey(sameA));
    EXPECT_EQ(dictionary.countEqual(sameA), 1);
    EXPECT_EQ(dictionary.getAssociation(sameA)->key(), a.get());
    EXPECT_EQ(dictionary.getValue(b), nullptr);
    EXPECT_FALSE(dictionary.remove(b));
    // replaceValue does not insert: without a pair for b it returns false and the dictionary stays
    // as it was.
    EXPECT_FALSE(dictionary.replaceValue(b, two));
    EXPECT_TRUE(dictionary.replaceValue(sameA, two));
    EXPECT_EQ(dictionary.getValue(a), two.get());
    EXPECT_TRUE(dictionary.remove(sameA));
    EXPECT_TRUE(dictionary.isEmpty());
}

TEST(CmHashDictionaryTest, AddTakesOnlyAssociationsOfNewKeys)
{
    OPtr<CmString> a(adoptRef(new CmString("a"))), sameA(adoptRef(new CmString("a")));
    CmHashDictionary dictionary;
    // add expects a CmAssociation, so a bare string is refused, as is an association without a
    // key. A null value is accepted.
    EXPECT_FALSE(dictionary.add(a));
    OPtr<CmAssociation> keyless = adoptRef(new CmAssociation(nullptr, a));
    EXPECT_FALSE(dictionary.add(keyless));
    EXPECT_TRUE(dictionary.add(new CmAssociation(a, nullptr)));
    OPtr<CmAssociation> duplicate = adoptRef(new CmAssociation(sameA, nullptr));
    EXPECT_FALSE(dictionary.add(duplicate));
    // A refused add leaves the association's reference with the caller, so the count is still 1
    // and the OPtr frees it.
    EXPECT_EQ(countOf(duplicate), 1u);
    EXPECT_EQ(dictionary.count(), 1);
}

// Every way out of the dictionary releases the key and the value in the owning modes and
// leaves them alone in mode kNotOwned; the mode itself stays.
TEST(CmHashDictionaryTest, RemovalReleasesKeysAndValuesPerMode)
{
    using Removal = std::function<void(CmHashDictionary&, CmObject * key)>;
    // The four ways of removal share one signature so that one loop can run them; just the first
    // uses the key. The dictionary holds a single pair when they run, so index 0 and a new
    // iterator both name it.
    const std::pair<const char*, Removal> removals[] = {
        { "by key", [](CmHashDictionary& d, CmObject* key) { EXPECT_TRUE(d.remove(key)); } },
        { "at index", [](CmHashDictionary& d, CmObject*) { EXPECT_TRUE(d.removeAt(0)); } },
        { "by iterator", [](CmHashDictionary& d, CmObject*) { EXPECT_TRUE(d.removeCurrent(*d.newIterator())); } },
        { "all", [](CmHashDictionary& d, CmObject*) { d.removeAll(); } },
    };
    for (int16 mode : { CmContainer::kNotOwned, CmContainer::kOwned, CmContainer::kShared }) {
        for (const auto& [name, removal] : removals) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << name);
            OPtr<CmString> key(adoptRef(new CmString("k"))), value(adoptRef(new CmString("v"))), other(adoptRef(new CmString("o")));
            OPtr<CmHashDictionary> dictionary = adoptRef(new CmHashDictionary);
            dictionary->setOwnership(mode);
            // The dictionary gets a reference to each from the caller.
            key->addRef();
            value->addRef();
            ASSERT_TRUE(dictionary->put(key, value));
            removal(*dictionary, key);
            // Before the removal each count is 2, one for the OPtr and one handed to the
            // dictionary. Put adds none of its own, even in mode kShared, so an owning removal
            // leaves 1 and kNotOwned leaves 2.
            uint32 expected = mode == CmContainer::kNotOwned ? 2 : 1;
            EXPECT_EQ(countOf(key), expected);
            EXPECT_EQ(countOf(value), expected);
            EXPECT_EQ(dictionary->getOwnership(), mode);
            // Nobody else gives back the handed reference in this mode. Releasing it here brings
            // value to 1 again, which the second half counts from.
            if (mode == CmContainer::kNotOwned) {
                key->release();
                value->release();
            }

            // And after the removal the mode still holds for new pairs, up to destruction.
            other->addRef();
            value->addRef();
            ASSERT_TRUE(dictionary->put(other, value));
            // Dropping the single reference destroys the dictionary while it still holds a pair,
            // so this covers release by the destructor.
            dictionary = nullptr;
            EXPECT_EQ(countOf(other), expected);
            EXPECT_EQ(countOf(value), expected);
            if (mode == CmContainer::kNotOwned) {
                other->release();
                value->release();
            }
        }
    }
}

TEST(CmHashDictionaryTest, ReplaceValueReleasesTheOldValuePerMode)
{
    OPtr<CmString> key(adoptRef(new CmString("k"))), first(adoptRef(new CmString("1"))), second(adoptRef(new CmString("2")));
    CmHashDictionary dictionary;
    dictionary.setOwnership(CmContainer::kOwned);
    key->addRef();
    first->addRef();
    second->addRef();
    ASSERT_TRUE(dictionary.put(key, first));
    EXPECT_TRUE(dictionary.replaceValue(key, second));
    // The old value falls from 2 to 1 as the dictionary lets go of it. The new one stays at 2,
    // since its handed reference was taken over and not added to.
    EXPECT_EQ(countOf(first), 1u);
    EXPECT_EQ(countOf(second), 2u);
    EXPECT_EQ(dictionary.getValue(key), second.get());
}

TEST(CmHashDictionaryTest, CopiesCloneOrShareByMode)
{
    OPtr<CmString> key(adoptRef(new CmString("k"))), value(adoptRef(new CmString("v")));
    for (int16 mode : { CmContainer::kOwned, CmContainer::kShared }) {
        SCOPED_TRACE(mode);
        CmHashDictionary dictionary(7);
        dictionary.setOwnership(mode);
        key->addRef();
        value->addRef();
        ASSERT_TRUE(dictionary.put(key, value));
        OPtr<CmHashDictionary> copy(adoptRef(static_cast<CmHashDictionary*>(dictionary.clone())));
        EXPECT_EQ(copy->capacity(), 7);
        EXPECT_EQ(copy->getOwnership(), mode);
        ASSERT_EQ(copy->count(), 1);
        // The original key finds the pair in the copy even where the copy has cloned its keys,
        // because lookup goes by equality.
        CmObject* copiedValue = copy->getValue(key);
        ASSERT_NE(copiedValue, nullptr);
        EXPECT_TRUE(copiedValue->isEqual(value));
        bool shares = mode == CmContainer::kShared;
        EXPECT_EQ(copiedValue == value.get(), shares);
        // A shared copy takes one more reference to the same value, 2 + 1 = 3. An owned copy holds
        // its own clone, so the original stays at 2.
        EXPECT_EQ(countOf(value), shares ? 3u : 2u);
        copy = nullptr;
        EXPECT_EQ(countOf(value), 2u);
        // Removing the pair brings key and value back to 1, so the next mode starts from the same
        // counts.
        EXPECT_TRUE(dictionary.remove(key));
        EXPECT_EQ(countOf(key), 1u);
    }
}

TEST(CmHashDictionaryTest, CreatedByName)
{
    FUnknown* created = ClassFactory::instance()->createObject("CmHashDictionary");
    ASSERT_NE(created, nullptr);
    // The factory returns an FUnknown pointer, so the cast goes down through FObject first. No
    // OPtr holds the object, hence the release at the end.
    auto* dictionary = static_cast<CmHashDictionary*>(static_cast<FObject*>(created));
    EXPECT_TRUE(dictionary->isTypeOf("CmHashTable", true));
    EXPECT_EQ(dictionary->capacity(), 10);
    dictionary->release();
}
