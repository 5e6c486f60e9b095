/*
 * Watches descriptors and timers in one wait and calls their callbacks on the thread that calls
 * runOnce. A pass asks waitTime for the time to the nearest due timer, waits on the descriptors
 * for at most that long, then serves descriptors before timers. Both serving steps walk a copy of
 * the list of shared entries, so callbacks may add or remove entries meanwhile; removal clears the
 * entry's active flag, which the pass checks before it calls. No lock guards the lists, so
 * registration belongs on that same thread.
 */
#include "host/runtime/HostRunLoop.h"

#include "platform/loop/DescriptorWait.h"
#include "platform/loop/SystemClock.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kRunLoopEvents = IHostRunLoop::kReadable | IHostRunLoop::kPriorityData;

// Takes the entry that matches out of the list and marks it for a pass that holds it.
template<class List, class Matches>
bool takeOutRunLoopEntry(List& list, Matches matches)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return matches(*entry); });
    if (found == list.end())
        return false;
    (*found)->active = false;
    list.erase(found);
    return true;
}

} // namespace

HostRunLoop::HostRunLoop(Clock clock)
    : m_clock(clock ? std::move(clock) : [] { return platform::monotonicMicroseconds() / 1000; })
{
}

tresult HostRunLoop::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostRunLoop>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostRunLoop::registerDescriptor(int32 descriptor, int32 events, Callback callback, void* context)
{
    // At least one known event bit and no unknown one: kReadable | kPriorityData passes, 0 does
    // not.
    if (descriptor < 0 || !callback || (events & kRunLoopEvents) == 0 || (events & ~kRunLoopEvents) != 0)
        return kInvalidArgument;
    for (const auto& entry : m_descriptors) {
        if (entry->descriptor == descriptor && entry->context == context)
            return kResultFalse;
    }
    auto entry = std::make_shared<Descriptor>();
    *entry = { { callback, context }, descriptor, events };
    m_descriptors.push_back(std::move(entry));
    return kResultOk;
}

tresult HostRunLoop::unregisterDescriptor(int32 descriptor, void* context)
{
    bool removed = takeOutRunLoopEntry(m_descriptors, [&](const Descriptor& entry) {
        return entry.descriptor == descriptor && entry.context == context;
    });
    return removed ? kResultOk : kResultFalse;
}

tresult HostRunLoop::addTimer(int32 milliseconds, Callback callback, void* context)
{
    if (!callback)
        return kInvalidArgument;
    for (const auto& entry : m_timers) {
        if (entry->callback == callback && entry->context == context)
            return kResultFalse;
    }
    // A period of 0 or less becomes 1 ms; a due time that did not move on would make every wait
    // return at once.
    int32 period = std::max<int32>(milliseconds, 1);
    auto entry = std::make_shared<Timer>();
    *entry = { { callback, context }, period, m_clock() + period };
    m_timers.push_back(std::move(entry));
    return kResultOk;
}

tresult HostRunLoop::removeTimer(Callback callback, void* context)
{
    bool removed = takeOutRunLoopEntry(
        m_timers, [&](const Timer& entry) { return entry.callback == callback && entry.context == context; });
    return removed ? kResultOk : kResultFalse;
}

void HostRunLoop::runOnce(int32 milliseconds)
{
    if (milliseconds < 0 && m_descriptors.empty() && m_timers.empty())
        return; // nothing could end the wait
    serveDescriptors(waitTime(milliseconds));
    serveTimers();
}

int32 HostRunLoop::waitTime(int32 milliseconds) const
{
    if (m_timers.empty())
        return milliseconds;
    std::int64_t now = m_clock();
    // Starts at the int32 limit so that the casts below cannot overflow; an overdue timer counts
    // as 0. With timers due in 50 and 120 ms, a limit of 200 or -1 gives 50 and a limit of 20
    // gives 20.
    std::int64_t untilDue = std::numeric_limits<int32>::max();
    for (const auto& timer : m_timers)
        untilDue = std::min(untilDue, std::max<std::int64_t>(timer->due - now, 0));
    return milliseconds < 0 ? static_cast<int32>(untilDue)
                            : static_cast<int32>(std::min<std::int64_t>(milliseconds, untilDue));
}

void HostRunLoop::serveDescriptors(int32 milliseconds)
{
    // waits[i] belongs to watched[i]; the copy keeps that pairing, and the entries alive, when
    // callbacks change m_descriptors.
    std::vector<std::shared_ptr<Descriptor>> watched = m_descriptors;
    std::vector<platform::DescriptorWait> waits(watched.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
        waits[i].descriptor = watched[i]->descriptor;
        waits[i].wantRead = (watched[i]->events & kReadable) != 0;
        waits[i].wantException = (watched[i]->events & kPriorityData) != 0;
    }
    // On a timeout or a failure no descriptor is called, and runOnce still goes on to the timers.
    if (platform::waitForDescriptors(waits.data(), waits.size(), milliseconds) <= 0)
        return;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        // An entry that an earlier callback of this pass removed is not called.
        if ((waits[i].readable || waits[i].exceptional) && watched[i]->active)
            watched[i]->callback(watched[i]->context);
    }
}

void HostRunLoop::serveTimers()
{
    std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& timer : timers) {
        std::int64_t now = m_clock();
        if (!timer->active || timer->due > now)
            continue;
        // Periods missed while the host was busy give this one call.
        timer->due = now + timer->period;
        // due has already moved on, so a nested pass inside the callback does not call this timer
        // again before its period is over: period 100, due 1000, served at 1350, next due 1450.
        timer->callback(timer->context);
    }
}

} // namespace hostsim
