/*
 * Exercises a pool of named, versioned value sections: lookup with and without creation, removal,
 * closing, and a round trip through an attribute tree. The pool hands out plain pointers that the
 * tests never release, so a section is used only while its pool still holds it.
 */
#include "base/core/OPtr.h"
#include "base/foundation/FAttributes.h"
#include "ui/application/FDefaultPool.h"
#include "ui/application/FDefaults.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quillmark;

namespace {

TEST(FDefaultPoolTest, SectionsAreFoundByNameAndVersion)
{
    OPtr<FDefaultPool> pool = new FDefaultPool;
    EXPECT_EQ(pool->getDefaults("B", 1, false), nullptr);
    // An empty name gives no section even when creation is asked for.
    EXPECT_EQ(pool->getDefaults("", 1, true), nullptr);
    FDefaults* b = pool->getDefaults("B", 1, true);
    ASSERT_NE(b, nullptr);
    b->setInt("Count", 7);
    EXPECT_EQ(pool->getDefaults("B", 1, false), b);
    EXPECT_EQ(pool->getDefaults("b", 1, false), nullptr);

    // Another version drops the stored section with its values.
    FDefaults* newer = pool->getDefaults("B", 2, true);
    // From here on b is not used again, since the section it pointed to has left the pool.
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->getInt("Count"), 0);
    EXPECT_EQ(pool->countDefaults(), 1);

    // Removal needs the stored version: 1 leaves the section of version 2 in place.
    pool->removeDefaults("B", 1);
    EXPECT_EQ(pool->countDefaults(), 1);
    pool->removeDefaults("B", 2);
    EXPECT_EQ(pool->countDefaults(), 0);

    // Closing is final: it empties the pool, and afterwards even a creating lookup gives null.
    pool->getDefaults("A", 0, true);
    pool->close();
    EXPECT_EQ(pool->countDefaults(), 0);
    EXPECT_EQ(pool->getDefaults("A", 0, true), nullptr);
}

TEST(FDefaultPoolTest, StoresSectionsWithValuesAndRestoresThem)
{
    OPtr<FDefaultPool> pool = new FDefaultPool;
    FDefaults* modules = pool->getDefaults("Components\\Mod", 1, true);
    modules->setInt("LastModified", -5);
    modules->setText8("Vendor", "Maker");
    modules->setString("Name", u"Wide \u00e9");
    // A section without values is not written, so two sections make one entry in the tree.
    pool->getDefaults("Empty", 0, true);

    OPtr<FAttributes> tree = new FAttributes;
    ASSERT_TRUE(pool->storeAttributes(*tree));
    EXPECT_EQ(tree->getListCount("Entries"), 1);

    OPtr<FDefaultPool> restored = new FDefaultPool;
    // Restoring replaces what the pool held, so this section is gone and the count is 1, not 2.
    restored->getDefaults("Stale", 0, true);
    ASSERT_TRUE(restored->restoreAttributes(*tree));
    EXPECT_EQ(restored->countDefaults(), 1);
    FDefaults* section = restored->getDefaults("Components\\Mod", 1, false);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->getInt("LastModified"), -5);
    EXPECT_STREQ(section->getText8("Vendor"), "Maker");
    EXPECT_EQ(std::u16string(section->getString("Name")), u"Wide \u00e9");
    EXPECT_EQ(section->getText8("Missing"), nullptr);
    EXPECT_EQ(section->getInt("Missing"), 0);
}

} // namespace
