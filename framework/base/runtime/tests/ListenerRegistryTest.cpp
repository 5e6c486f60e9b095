/*
 * Checks that a listener's lifetime is its registration: constructing one puts it on its shared
 * list and destroying it takes it off, without any call by the test. Both lists come from static
 * functions, so the refresh test counts relative to what is already there.
 */
#include "base/runtime/listeners/ListenerRegistry.h"
#include "base/runtime/listeners/RegisteredListener.h"
#include "base/runtime/listeners/RegisteredListener2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Quillmark;

namespace {

struct Refreshing : RegisteredListener {
    explicit Refreshing(std::vector<int>& log, int id)
        : log(log)
        , id(id)
    {
    }
    void refresh() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

struct Named : RegisteredListener2 {
    explicit Named(const char8* text)
        : text(text)
    {
    }
    const char8* name() const override { return text; }
    bool receive(void* argument) override
    {
        received = argument;
        return true;
    }
    // Only the pointer is kept, so the text must outlive the listener; the string literals used
    // here do.
    const char8* text;
    void* received = nullptr;
};

} // namespace

TEST(ListenerRegistry, RefreshReachesLivingListenersInOrder)
{
    std::vector<int> log;
    ListenerRegistry* list = ListenerRegistry::refreshList();
    ASSERT_NE(list, nullptr);
    int before = list->count();
    {
        Refreshing first(log, 1);
        auto second = std::make_unique<Refreshing>(log, 2);
        Refreshing third(log, 3);
        EXPECT_EQ(list->count(), before + 3);
        // Destroying the middle listener must leave the order of the others intact, giving 1, 3.
        second.reset();
        list->refreshAll();
    }
    EXPECT_EQ(log, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(list->count(), before);
}

TEST(ListenerRegistry, FindAndSendByName)
{
    int payload = 0;
    ListenerRegistry* list = ListenerRegistry::nameList();
    ASSERT_NE(list, nullptr);
    {
        Named mixer("mixer");
        Named meter("meter");
        EXPECT_EQ(list->findByName("meter"), &meter);
        // The whole name has to match; a prefix finds nothing.
        EXPECT_EQ(list->findByName("mete"), nullptr);
        EXPECT_TRUE(list->sendByName("mixer", &payload));
        EXPECT_EQ(mixer.received, &payload);
        EXPECT_FALSE(list->sendByName("absent", &payload));
    }
    // The listener died with the block above, so its name is gone too.
    EXPECT_EQ(list->findByName("mixer"), nullptr);
}
