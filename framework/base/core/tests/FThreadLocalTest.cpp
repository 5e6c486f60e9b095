/*
 * Checks that a slot holds a reference of its own, one object per thread, and gives it up when the
 * object is replaced, cleared or the slot is freed. TrackedObject counts deletions, which shows
 * the moment the last reference goes.
 */
#include "TestObjects.h"

#include "base/core/object/FObject.h"
#include "base/core/thread/FThreadLocal.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quillmark;

TEST(FThreadLocal, HoldsOneReferencePerThread)
{
    auto slot = FThreadLocal::create();
    ASSERT_TRUE(slot);
    int deletions = 0;
    auto* first = new Quillmark::Test::TrackedObject(&deletions);
    auto* second = new Quillmark::Test::TrackedObject(&deletions);

    ASSERT_TRUE(slot->set(first));
    first->release(); // the slot's reference keeps it
    EXPECT_EQ(slot->get(), first);
    EXPECT_EQ(deletions, 0);

    std::thread other([&] { EXPECT_EQ(slot->get(), nullptr); });
    other.join();

    slot->set(second); // releases first
    EXPECT_EQ(deletions, 1);
    slot->set(second); // the same object again keeps it alive
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(slot->get(), second);

    // Drops the reference from new, so the slot has the last one and setting null deletes the
    // object.
    second->release();
    slot->set(nullptr);
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(slot->get(), nullptr);
}

TEST(FThreadLocal, FreeingTheSlotReleasesTheCallingThreadsObject)
{
    int deletions = 0;
    auto slot = FThreadLocal::create();
    ASSERT_TRUE(slot);
    auto* object = new Quillmark::Test::TrackedObject(&deletions);
    ASSERT_TRUE(slot->set(object));
    object->release();

    // The slot holds the only reference by now, so freeing it has to delete the object.
    slot.reset();
    EXPECT_EQ(deletions, 1);
}
