/*
 * Stress-tests deferring changes from several threads while the main thread delivers them. Workers
 * only call deferUpdates; registration and delivery stay on the main thread, so dependents keep
 * plain counters and vectors. The first test compares what the watchers last saw with the final
 * counts, even though a dependent is removed in mid-pass. The second makes two threads alternate
 * strictly and checks that deliveries keep that order. Both join the threads and run another
 * delivery pass before checking.
 */
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kObjects = 64;
constexpr int32 kMessages = 4;
constexpr int32 kWorkers = 4;
constexpr int32 kChangesPerWorker = 250000;

// An object whose workers count each change before they defer it.
class Source : public FObject {
public:
    std::atomic<int32> generation[kMessages] {};
};

// Remembers the newest generation of each message it was told about, on the main thread.
class Watcher : public FObject {
public:
    explicit Watcher(Source& source)
        : m_source(source)
    {
    }
    void update(FUnknown* changed, int32 message) override
    {
        if (changed != static_cast<FUnknown*>(&m_source))
            ++strays;
        // The count is read at delivery, not carried by the message, so one delivery standing for
        // several changes still records the newest.
        seen[message] = m_source.generation[message].load();
        ++deliveries;
    }

    int32 seen[kMessages] {};
    int32 deliveries = 0;
    int32 strays = 0;

private:
    Source& m_source;
};

// Must not be told anything once it is removed.
class Victim : public FObject {
public:
    void update(FUnknown*, int32) override { calledAfterRemoval += removed ? 1 : 0; }
    bool removed = false;
    int32 calledAfterRemoval = 0;
};

// On its hundredth call, removes the victim that follows it in the same pass.
class Remover : public FObject {
public:
    Remover(UpdateHandler& handler, Source& source, Victim& victim)
        : m_handler(handler)
        , m_source(source)
        , m_victim(victim)
    {
    }
    void update(FUnknown*, int32) override
    {
        if (++m_calls != 100)
            return;
        // The flag goes up before the removal, so a call to the victim later in this same pass is
        // already counted.
        m_victim.removed = true;
        m_handler.removeDependent(&m_source, &m_victim);
    }

private:
    UpdateHandler& m_handler;
    Source& m_source;
    Victim& m_victim;
    int32 m_calls = 0;
};

struct Watch {
    Source source;
    Remover remover;
    Victim victim;
    Watcher watcher;

    explicit Watch(UpdateHandler& handler)
        : remover(handler, source, victim)
        , watcher(source)
    {
        // The remover is registered ahead of the victim, so the victim is still to come when it is
        // removed; the watcher behind them must be told all the same.
        handler.addDependent(&source, &remover);
        handler.addDependent(&source, &victim);
        handler.addDependent(&source, &watcher);
    }
};

TEST(UpdateHandlerThreadTest, MainThreadDeliversChangesDeferedByFourWorkers)
{
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    std::vector<std::unique_ptr<Watch>> watches;
    for (int32 i = 0; i < kObjects; ++i)
        watches.push_back(std::make_unique<Watch>(*handler));

    std::atomic<int32> running { kWorkers };
    std::vector<std::thread> workers;
    for (int32 w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int32 i = 0; i < kChangesPerWorker; ++i) {
                // 7 shares no factor with 64, so 64 steps touch each object once before the
                // message moves on: worker 1 starts with objects 1, 8 and 15, and i = 64 is its
                // first change of message 1.
                Source& source = watches[(i * 7 + w) % kObjects]->source;
                int32 message = (i / kObjects) % kMessages;
                // Counting comes first because the final check relies on it: a delivery of this
                // change then reads a count that includes it.
                source.generation[message].fetch_add(1);
                handler->deferUpdates(&source, message);
            }
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0)
        handler->triggerDeferedUpdates(nullptr);
    for (std::thread& worker : workers)
        worker.join();
    // Picks up changes deferred after the loop's last pass had gone by, just before running
    // dropped to 0.
    handler->triggerDeferedUpdates(nullptr);

    int64 deliveries = 0;
    for (const auto& watch : watches) {
        for (int32 m = 0; m < kMessages; ++m)
            EXPECT_EQ(watch->watcher.seen[m], watch->source.generation[m].load());
        EXPECT_EQ(watch->watcher.strays, 0);
        EXPECT_EQ(watch->victim.calledAfterRemoval, 0);
        deliveries += watch->watcher.deliveries;
    }
    // Changes may be merged but not multiplied: at most one delivery for each of the 4 * 250000 =
    // 1000000 changes.
    EXPECT_LE(deliveries, int64(kWorkers) * kChangesPerWorker);

    // Everything was delivered.
    handler->triggerDeferedUpdates(nullptr);
    int64 after = 0;
    for (const auto& watch : watches)
        after += watch->watcher.deliveries;
    EXPECT_EQ(after, deliveries);

    for (const auto& watch : watches)
        handler->removeDependent(&watch->source, nullptr);
}

// Two threads take turns deferring changes of their own objects, each after seeing the
// other's last one; the main thread, delivering meanwhile, sees the turns in order.
TEST(UpdateHandlerThreadTest, ChangesDeferedOneAfterAnotherOnTwoThreadsArriveInThatOrder)
{
    constexpr int32 kTurns = 20000;
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    struct Turns : FObject {
        void update(FUnknown* changed, int32 message) override { order.emplace_back(changed, message); }
        std::vector<std::pair<FUnknown*, int32>> order;
    } turns;
    FObject objects[2];
    for (FObject& object : objects)
        handler->addDependent(&object, &turns);

    std::atomic<int32> turn { 0 };
    std::vector<std::thread> players;
    for (int32 player = 0; player < 2; ++player) {
        players.emplace_back([&, player] {
            for (int32 t = player; t < kTurns; t += 2) {
                // The acquire pairs with the release below, so deferring turn t - 1 has finished
                // before turn t is deferred.
                while (turn.load(std::memory_order_acquire) != t)
                    std::this_thread::yield();
                handler->deferUpdates(&objects[player], t);
                turn.store(t + 1, std::memory_order_release);
            }
        });
    }
    while (turn.load() < kTurns)
        handler->triggerDeferedUpdates(nullptr);
    for (std::thread& player : players)
        player.join();
    handler->triggerDeferedUpdates(nullptr);

    // Each turn number is a message of its own, so no two changes can merge and all 20000 must
    // arrive.
    ASSERT_EQ(turns.order.size(), std::size_t(kTurns));
    for (int32 t = 0; t < kTurns; ++t) {
        ASSERT_EQ(turns.order[t].first, static_cast<FUnknown*>(&objects[t % 2])) << t;
        ASSERT_EQ(turns.order[t].second, t);
    }
    for (FObject& object : objects)
        handler->removeDependent(&object, nullptr);
}

} // namespace
