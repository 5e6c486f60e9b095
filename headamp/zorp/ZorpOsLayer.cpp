/*
 * Maps task and semaphore ids to slots in fixed tables, runs each task on a native thread and
 * passes events through a word in its slot. Calls on an existing task go through stepUsedTask,
 * which checks the id and holds the guard; takes and gives go through operateSemaphore, which
 * works outside it. A stop travels as an event bit: stopTask posts it, waitEvents reports it, the
 * entry returns, and the thread's closing code takes the guard to reset the slot. Code that waits
 * for a thread must therefore release the guard first.
 */
#include "headamp/zorp/ZorpOsLayer.h"

#include "platform/system/Assert.h"
#include "platform/system/DebugOutput.h"
#include "platform/loop/SystemClock.h"
#include "platform/process/Thread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace ZORP {

namespace {

constexpr std::uint32_t kSemaphoreMaximum = 0x7fffffff;
constexpr std::uint32_t kDeleteWaitMs = 5000;

// A counting semaphore on a mutex and a condition. The C++ library's own loses a wake-up here:
// a taker that saw the count at 1 before another took it sleeps until the count changes from
// 1, so a give that brings the count back to 1 before the taker sleeps leaves it asleep for
// good.
class CountingSemaphore {
public:
    explicit CountingSemaphore(std::uint32_t count)
        : m_count(std::min(count, kSemaphoreMaximum))
    {
    }
    void acquire()
    {
        std::unique_lock lock(m_lock);
        // The predicate is tested under m_lock, so a release that came before the wait is seen in
        // the count and needs no wake-up.
        m_available.wait(lock, [this] { return m_count > 0; });
        --m_count;
    }
    void release()
    {
        {
            std::lock_guard lock(m_lock);
            // At the maximum the count stays put instead of growing past it.
            if (m_count < kSemaphoreMaximum)
                ++m_count;
        }
        // Notifying after the lock is dropped spares the woken taker from blocking on it straight
        // away.
        m_available.notify_one();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_available;
    std::uint32_t m_count;
};

// A semaphore deleted while a task waits on it lives on for that task.
struct ZorpSemaphoreSlot {
    std::shared_ptr<CountingSemaphore> semaphore;
    char name[kZorpNameLength + 1] {};
};

struct ZorpTaskSlot {
    bool inUse { false };
    bool stopRequested { false };
    ZorpTaskParams params;
    std::uint16_t priority { 0 };
    std::uint32_t state { kZorpTaskFree };
    char name[kZorpNameLength + 1] {};
    std::uint32_t events { 0 };
    // The task's event: auto-reset, waited on with the guard.
    bool signalled { false };
    std::condition_variable wakeup;
    platform::ThreadId threadId { 0 };
    // Stays set after the entry has returned, since the running thread cannot destroy its own
    // object; stopTask or deleteTask does so after waiting for it.
    std::unique_ptr<platform::Thread> thread;
};

struct ZorpForeignThread {
    std::atomic<std::uint32_t> claimed { 0 };
    platform::ThreadId threadId { 0 };
};

// The tables. A thread still held by a slot at unload is joined first.
struct ZorpOsTables {
    std::mutex guard;
    bool ready { false };
    // One element more than there are ids, so that an id indexes its slot directly and 0 can mean
    // "none".
    std::array<ZorpSemaphoreSlot, kZorpSemaphoreIds + 1> semaphores;
    std::array<ZorpTaskSlot, kZorpTaskIds + 1> tasks;
    std::array<ZorpForeignThread, kZorpForeignThreads> foreign;
    std::atomic<std::uint32_t> timeScale { 1 };

    // The guard is not taken here: a thread that is ending needs it for endTaskSlot, and holding
    // it would block the wait forever.
    ~ZorpOsTables()
    {
        for (auto& task : tasks) {
            if (task.thread)
                task.thread->waitDone(-1);
        }
    }
};

ZorpOsTables& tables()
{
    static ZorpOsTables instance;
    return instance;
}

// Zero-filling all 9 bytes keeps the name terminated even when 8 characters are copied:
// "ZORPMAINLOCK" is stored as "ZORPMAIN". A null name clears the target.
void copyName(char (&target)[kZorpNameLength + 1], const char* name)
{
    std::memset(target, 0, sizeof target);
    if (name)
        std::memcpy(target, name, strnlen(name, kZorpNameLength));
}

bool validSemaphore(std::uint16_t id) { return id >= 1 && id <= kZorpSemaphoreIds; }
bool validTask(std::uint16_t id) { return id >= 1 && id <= kZorpTaskIds; }

std::shared_ptr<CountingSemaphore> semaphoreOf(std::uint16_t id)
{
    auto& os = tables();
    std::lock_guard lock(os.guard);
    // The copy made under the guard keeps the semaphore alive for the caller even if its slot is
    // emptied meanwhile. The id must already have been checked.
    return os.semaphores[id].semaphore;
}

// Takes or gives the semaphore, outside the guard, so that a taker blocks no other call.
template<class Operation>
ZorpResult operateSemaphore(std::uint16_t id, Operation operation)
{
    if (!validSemaphore(id))
        return kZorpBadArgument;
    auto semaphore = semaphoreOf(id);
    if (!semaphore)
        return kZorpSystemFailure;
    operation(*semaphore);
    return kZorpOk;
}

// Runs the step on the slot of a task in use, under the guard, which the step may release
// and take again; kZorpBadArgument for an id out of range, kZorpNotInUse for a free slot.
template<class Step>
ZorpResult stepUsedTask(std::uint16_t id, Step step)
{
    if (!validTask(id))
        return kZorpBadArgument;
    auto& os = tables();
    std::unique_lock lock(os.guard);
    // The reference stays valid while a step has the guard released, because the slots sit in a
    // fixed array and never move.
    auto& slot = os.tasks[id];
    if (!slot.inUse)
        return kZorpNotInUse;
    return step(slot, lock);
}

// The id of the task whose thread is the calling one, or 0; under the guard.
std::uint16_t ownTaskId(ZorpOsTables& os)
{
    auto self = platform::currentThreadId();
    for (std::uint16_t id = 1; id <= kZorpTaskIds; ++id) {
        if (os.tasks[id].inUse && os.tasks[id].threadId == self)
            return id;
    }
    return 0;
}

// The flag stays set when nobody is waiting, so a signal sent before the task reaches its wait is
// not lost.
void signal(ZorpTaskSlot& slot)
{
    slot.signalled = true;
    slot.wakeup.notify_all();
}

// What exitTask does to a slot; under the guard.
void endTaskSlot(ZorpTaskSlot& slot)
{
    slot.state = kZorpTaskCreated;
    slot.threadId = 0;
    slot.events = 0;
    slot.stopRequested = false;
}

// The caller holds the guard and has made sure that the thread, if there was one, has ended,
// because its object is destroyed here.
void freeTaskSlot(ZorpTaskSlot& slot)
{
    slot.thread.reset();
    slot.threadId = 0;
    std::memset(slot.name, 0, sizeof slot.name);
    slot.params = {};
    slot.state = kZorpTaskFree;
    slot.stopRequested = false;
    slot.events = 0;
    slot.signalled = false;
    slot.inUse = false;
}

} // namespace

ZorpResult initOsLayer()
{
    auto& os = tables();
    std::lock_guard lock(os.guard);
    // Returning before the loops keeps a repeated call from wiping semaphores and tasks already in
    // use.
    if (os.ready)
        return kZorpAlreadyDone;
    for (auto& semaphore : os.semaphores) {
        semaphore.semaphore.reset();
        copyName(semaphore.name, nullptr);
    }
    for (auto& task : os.tasks)
        freeTaskSlot(task);
    os.ready = true;
    return kZorpOk;
}

ZorpResult createSemaphore(std::uint16_t* id, const ZorpSemaphoreParams* params)
{
    if (!id || !params)
        return kZorpBadArgument;
    auto& os = tables();
    std::lock_guard lock(os.guard);
    QM_ASSERT(os.ready, "the OS layer is not initialised");
    // The first semaphore gets id 100, the next 99; with 50 as the floor, at most 51 exist at once
    // and the unsigned counter cannot wrap.
    for (std::uint16_t candidate = kZorpSemaphoreIds; candidate >= kZorpLowestLibrarySemaphore;
         --candidate) {
        auto& slot = os.semaphores[candidate];
        if (slot.semaphore)
            continue;
        slot.semaphore = std::make_shared<CountingSemaphore>(params->initialCount);
        copyName(slot.name, params->name);
        *id = candidate;
        return kZorpOk;
    }
    return kZorpNoFreeId;
}

ZorpResult takeSemaphore(std::uint16_t id)
{
    return operateSemaphore(id, [](CountingSemaphore& semaphore) { semaphore.acquire(); });
}

ZorpResult giveSemaphore(std::uint16_t id)
{
    return operateSemaphore(id, [](CountingSemaphore& semaphore) { semaphore.release(); });
}

ZorpResult deleteSemaphore(std::uint16_t id)
{
    if (!validSemaphore(id))
        return kZorpBadArgument;
    auto& os = tables();
    std::lock_guard lock(os.guard);
    auto& slot = os.semaphores[id];
    if (!slot.semaphore)
        return kZorpNotInUse;
    // Only the table's reference goes. A thread still waiting keeps the object, but a later give
    // finds the slot empty and cannot wake it, which is why nobody may be waiting.
    slot.semaphore.reset();
    copyName(slot.name, nullptr);
    return kZorpOk;
}

std::string semaphoreName(std::uint16_t id)
{
    if (!validSemaphore(id))
        return {};
    auto& os = tables();
    std::lock_guard lock(os.guard);
    return os.semaphores[id].name;
}

std::uint16_t freeTaskId()
{
    auto& os = tables();
    std::lock_guard lock(os.guard);
    // The slot found is not reserved. If two threads get the same id, the second createTask
    // answers kZorpAlreadyDone.
    for (std::uint16_t id = kZorpTaskIds; id >= kZorpLowestLibraryTask; --id) {
        if (!os.tasks[id].inUse)
            return id;
    }
    return 0;
}

ZorpResult createTask(std::uint16_t id, const ZorpTaskParams* params)
{
    if (!validTask(id) || !params || !params->entry)
        return kZorpBadArgument;
    auto& os = tables();
    std::lock_guard lock(os.guard);
    QM_ASSERT(os.ready, "the OS layer is not initialised");
    auto& slot = os.tasks[id];
    if (slot.inUse)
        return kZorpAlreadyDone;
    slot.params = *params;
    copyName(slot.name, params->name);
    // Points the copied parameters at the slot's own name, so the caller's string need not outlive
    // this call.
    slot.params.name = slot.name;
    slot.state = kZorpTaskCreated;
    slot.signalled = false;
    slot.events = 0;
    slot.inUse = true;
    return kZorpOk;
}

ZorpResult startTask(std::uint16_t id)
{
    return stepUsedTask(id, [](ZorpTaskSlot& slot, std::unique_lock<std::mutex>&) {
        if (slot.thread)
            return kZorpAlreadyDone;
        auto entry = slot.params.entry;
        // Created suspended, so that the id and state are recorded before the entry runs and a
        // very short task cannot have its end overwritten by the running state.
        auto thread = platform::Thread::createSuspended(slot.name, [entry, &slot] {
            entry();
            auto& os = tables();
            std::lock_guard lock(os.guard);
            endTaskSlot(slot);
        });
        // Nothing in the slot has changed yet, so the start can be tried again.
        if (!thread)
            return kZorpSystemFailure;
        slot.threadId = thread->id();
        slot.priority = slot.params.priority;
        slot.state = kZorpTaskRunning;
        slot.thread = std::move(thread);
        slot.thread->resume();
        return kZorpOk;
    });
}

ZorpResult stopTask(std::uint16_t id)
{
    return stepUsedTask(id, [](ZorpTaskSlot& slot, std::unique_lock<std::mutex>& lock) {
        // The created state covers both a task never started and one that ended by itself; in the
        // second case the thread object remains for deleteTask.
        if (slot.state == kZorpTaskCreated || !slot.thread)
            return kZorpAlreadyDone;
        slot.stopRequested = true;
        slot.events |= kZorpStopEvent;
        signal(slot);
        auto* thread = slot.thread.get();
        // The ending thread needs the guard to leave waitEvents and to reset its slot. A task must
        // not stop itself, as it would wait for its own end.
        lock.unlock();
        thread->waitDone(-1);
        lock.lock();
        slot.thread.reset();
        endTaskSlot(slot);
        return kZorpOk;
    });
}

ZorpResult deleteTask(std::uint16_t id)
{
    return stepUsedTask(id, [](ZorpTaskSlot& slot, std::unique_lock<std::mutex>& lock) {
        if (slot.thread) {
            auto* thread = slot.thread.get();
            lock.unlock();
            // The limit follows the time scale: with a factor of 10 the 5000 ms become 500 real
            // ones.
            bool ended = thread->waitDone(realMilliseconds(kDeleteWaitMs));
            lock.lock();
            if (!ended) {
                platform::debugOutput("ZORP: a task's thread did not end; its slot stays in use\n");
                // The thread may still use the slot through the reference it captured, so neither
                // is released; a later deleteTask can try again.
                return kZorpTimedOut;
            }
        }
        freeTaskSlot(slot);
        return kZorpOk;
    });
}

ZorpResult exitTask()
{
    auto& os = tables();
    std::lock_guard lock(os.guard);
    auto id = ownTaskId(os);
    if (id == 0)
        return kZorpNotInUse;
    // With the thread id cleared, ownTaskId no longer recognises this thread. The same reset runs
    // again when the entry returns, to no further effect.
    endTaskSlot(os.tasks[id]);
    return kZorpOk;
}

ZorpResult postEvents(std::uint16_t id, std::uint32_t bits)
{
    return stepUsedTask(id, [bits](ZorpTaskSlot& slot, std::unique_lock<std::mutex>&) {
        // Bits add up until a wait collects them; the same bit posted twice before that is seen
        // once.
        slot.events |= bits;
        signal(slot);
        return kZorpOk;
    });
}

ZorpResult waitEvents(std::uint16_t id, std::uint32_t mask, std::uint32_t timeoutMs,
    std::uint32_t* bits)
{
    if (!validTask(id) || !bits)
        return kZorpBadArgument;
    *bits = 0;
    return stepUsedTask(id, [mask, timeoutMs, bits](ZorpTaskSlot& slot, std::unique_lock<std::mutex>& lock) {
        // The mask is tested again after each signal, since the flag may be left from events
        // already collected or stand for bits outside the mask. Each pass waits the full timeout
        // anew. A mask without kZorpStopEvent does not end the wait on a stop request.
        while (!(slot.events & mask)) {
            auto timeout = std::chrono::milliseconds(realMilliseconds(timeoutMs));
            if (!slot.wakeup.wait_for(lock, timeout, [&slot] { return slot.signalled; }))
                return kZorpTimedOut;
            slot.signalled = false;
        }
        *bits = slot.events;
        slot.events = 0;
        // With the word at 0x00010003 the caller gets bits 0x3 and kZorpStopRequested, so ordinary
        // events that arrive with a stop are still delivered.
        if (!(*bits & kZorpStopEvent))
            return kZorpOk;
        *bits &= ~kZorpStopEvent;
        return kZorpStopRequested;
    });
}

ZorpResult currentTaskId(std::uint16_t* id)
{
    if (!id)
        return kZorpBadArgument;
    auto& os = tables();
    std::lock_guard lock(os.guard);
    *id = ownTaskId(os);
    if (*id != 0)
        return kZorpOk;
    auto self = platform::currentThreadId();
    // Claimed entries are not given back, so a thread's own entry comes before any unclaimed one
    // and it gets the same id on every call; entry 3 gives 0x8003.
    for (std::uint16_t index = 0; index < kZorpForeignThreads; ++index) {
        auto& entry = os.foreign[index];
        std::uint32_t unclaimed = 0;
        // A failed exchange overwrites unclaimed with the value found, so it is set to 0 anew for
        // each entry.
        if (entry.claimed.compare_exchange_strong(unclaimed, 1))
            entry.threadId = self;
        else if (entry.threadId != self)
            continue;
        *id = static_cast<std::uint16_t>(kZorpForeignTaskBit + index);
        return kZorpOk;
    }
    *id = 0;
    return kZorpNoTaskIdWarning;
}

std::uint32_t taskState(std::uint16_t id)
{
    if (!validTask(id))
        return kZorpTaskFree;
    auto& os = tables();
    std::lock_guard lock(os.guard);
    return os.tasks[id].state;
}

std::uint32_t nowMs()
{
    auto milliseconds = platform::monotonicMicroseconds() / 1000;
    // Differences survive the wrap: from 0xFFFFFFF0 to 0x00000010 unsigned subtraction gives 32
    // ms.
    return static_cast<std::uint32_t>(milliseconds * tables().timeScale.load());
}

void setTimeScale(std::uint32_t factor)
{
    QM_ASSERT(factor > 0, "a time scale of 0");
    // The factor multiplies the whole clock, not just the time from now on: at 5000 ms a change
    // from 1 to 10 makes nowMs jump to about 50000, so set it before times are recorded.
    tables().timeScale.store(factor);
}

int realMilliseconds(std::uint32_t layerMilliseconds)
{
    if (layerMilliseconds == 0)
        return 0;
    // At a factor of 10, 3 ms divide to 0 and are raised to 1, so that a short wait does not turn
    // into a mere poll; 0 itself stays a poll.
    auto real = layerMilliseconds / tables().timeScale.load();
    return static_cast<int>(real > 0 ? real : 1);
}

} // namespace ZORP
