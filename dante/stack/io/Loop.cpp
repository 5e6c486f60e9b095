#include "dante/stack/io/Loop.h"

#include "platform/loop/DescriptorWait.h"
#include "platform/loop/WakeupEvent.h"
#include "platform/system/SystemError.h"

#include <algorithm>
#include <climits>
#include <new>

namespace dante {
namespace {

constexpr std::uint32_t kTimerTag = 0x54494D52; // "TIMR"
constexpr std::uint32_t kSecondQueue = 0x80000000u;

bool isTimer(const aud_timer* timer)
{
    return timer && timer->tag == kTimerTag;
}

bool isArmedState(int state)
{
    return state == AUD_TIMER_ARMED || state == AUD_TIMER_ARMED_PERIODIC_IN_DISPATCH
        || state == AUD_TIMER_ARMED_IN_DISPATCH;
}

aud_timer* timerOf(aud_list_node* node)
{
    return static_cast<aud_timer*>(node->element);
}

aud_watch* watchOf(aud_list_node* node)
{
    return static_cast<aud_watch*>(node->element);
}

// Keeps the queue in due-time order; equal times keep their arming order.
void enqueue(aud_loop* loop, aud_timer* timer)
{
    aud_list_node* position = loop->timers.head;
    while (position && aud_utime_compare(timerOf(position)->due, timer->due) <= 0)
        position = position->next;
    aud_list_insert_before(&loop->timers, position, &timer->link);
}

// Arms a timer for due: straight into the queue, or aside while the loop dispatches.
void arm(aud_timer* timer, aud_utime_t due, aud_utime_t period)
{
    if (timer->state == AUD_TIMER_FREE_AFTER_DISPATCH)
        return;
    aud_list_remove(&timer->link);
    timer->due = due;
    timer->period = period;
    aud_loop* loop = timer->loop;
    if (loop->dispatching) {
        timer->state = AUD_TIMER_ARMED_IN_DISPATCH;
        aud_list_push_back(&loop->armedInDispatch, &timer->link);
    } else {
        timer->state = AUD_TIMER_ARMED;
        enqueue(loop, timer);
    }
    aud_loop_wake(loop);
}

void freeTimer(aud_timer* timer)
{
    aud_list_remove(&timer->link);
    timer->tag = 0;
    delete timer;
}

void serveWatches(aud_loop* loop, const std::vector<platform::DescriptorWait>& waits)
{
    for (int kind = 0; kind < AUD_WATCH_KINDS; ++kind) {
        for (aud_list_node* node = loop->registry.watches[kind].head; node; node = node->next) {
            aud_watch* watch = watchOf(node);
            if (watch->state != 0)
                continue;
            int descriptor = aud_socket_descriptor(watch->socket);
            auto found = std::find_if(waits.begin(), waits.end(),
                [&](const platform::DescriptorWait& wait) { return wait.descriptor == descriptor; });
            if (found == waits.end())
                continue;
            bool ready = kind == AUD_WATCH_READ ? found->readable
                : kind == AUD_WATCH_WRITE       ? found->writable
                                                : found->exceptional;
            if (ready)
                watch->handler(false, watch->socket, kind, watch->context);
        }
    }
}

void serveTimers(aud_loop* loop)
{
    aud_utime_t now = aud_time_now();
    while (loop->timers.head && aud_utime_compare(timerOf(loop->timers.head)->due, now) <= 0) {
        aud_timer* timer = timerOf(loop->timers.head);
        aud_list_remove(&timer->link);
        if (aud_utime_is_positive(timer->period)) {
            // The next expiry follows the last one; expiries missed while the loop was
            // busy are not made up.
            aud_utime_t next = aud_utime_add(timer->due, timer->period);
            if (aud_utime_compare(next, now) <= 0)
                next = aud_utime_add(now, timer->period);
            timer->due = next;
            timer->state = AUD_TIMER_ARMED_PERIODIC_IN_DISPATCH;
            aud_list_push_back(&loop->armedInDispatch, &timer->link);
        } else {
            timer->state = AUD_TIMER_IDLE;
        }
        timer->callback(timer, timer->context);
        if (timer->freeAfterFiring && timer->state == AUD_TIMER_IDLE) {
            timer->state = AUD_TIMER_FREE_AFTER_DISPATCH;
            loop->freeAfterPass.push_back(timer);
        }
    }
}

void servePosted(aud_loop* loop)
{
    // Posts made meanwhile go to the other queue and wait for the next pass.
    int queue = loop->postQueue;
    loop->postQueue = 1 - queue;
    for (std::size_t i = 0; i < loop->posted[queue].size(); ++i) {
        aud_posted entry = loop->posted[queue][i];
        if (entry.callback)
            entry.callback(entry.context);
    }
    loop->posted[queue].clear();
}

void dropWatch(aud_loop* loop, aud_watch* watch)
{
    aud_list_remove(&watch->link);
    aud_socket_set_remove(&loop->registry.sockets[watch->kind], watch->socket);
    delete watch;
}

// What the pass left: watches removed or added meanwhile, timers armed or freed meanwhile.
void settle(aud_loop* loop)
{
    for (int kind = 0; kind < AUD_WATCH_KINDS; ++kind) {
        for (aud_list_node* node = loop->registry.watches[kind].head; node;) {
            aud_watch* watch = watchOf(node);
            node = node->next;
            if (watch->state == 2)
                dropWatch(loop, watch);
            else
                watch->state = 0;
        }
    }
    while (aud_list_node* node = loop->armedInDispatch.head) {
        aud_timer* timer = timerOf(node);
        aud_list_remove(node);
        timer->state = AUD_TIMER_ARMED;
        enqueue(loop, timer);
    }
    for (aud_timer* timer : loop->freeAfterPass)
        freeTimer(timer);
    loop->freeAfterPass.clear();
}

aud_watch* findWatch(aud_loop* loop, aud_socket_t socket, int kind)
{
    for (aud_list_node* node = loop->registry.watches[kind].head; node; node = node->next) {
        if (watchOf(node)->socket == socket)
            return watchOf(node);
    }
    return nullptr;
}

} // namespace

aud_loop::aud_loop() = default;
aud_loop::~aud_loop() = default;

aud_loop* aud_loop_create()
{
    auto* loop = new (std::nothrow) aud_loop;
    if (!loop)
        return nullptr;
    loop->wakeup = std::make_unique<platform::WakeupEvent>();
    if (loop->wakeup->descriptor() < 0) {
        delete loop;
        return nullptr;
    }
    return loop;
}

aud_error_t aud_loop_destroy(aud_loop* loop)
{
    if (!loop)
        return AUD_ERR_INVALIDPARAMETER;
    if (loop->dispatching)
        return AUD_ERR_INVALIDSTATE;
    loop->tearingDown = true;
    aud_socket_watch_remove_all(loop);
    for (aud_list* list : { &loop->timers, &loop->armedInDispatch }) {
        while (list->head)
            freeTimer(timerOf(list->head));
    }
    delete loop;
    return AUD_SUCCESS;
}

void aud_loop_wake(aud_loop* loop)
{
    if (loop && loop->wakeup)
        loop->wakeup->signal();
}

bool aud_loop_next_due(const aud_loop* loop, aud_utime_t* due)
{
    if (!loop || !loop->timers.head)
        return false;
    if (due)
        *due = timerOf(loop->timers.head)->due;
    return true;
}

aud_error_t aud_loop_run_once(aud_loop* loop, const aud_utime_t* maxWait)
{
    if (!loop)
        return AUD_ERR_INVALIDPARAMETER;
    if (loop->dispatching)
        return AUD_ERR_INVALIDSTATE;

    // The wait ends at the first timer, at once when posts are waiting.
    long long waitMilliseconds = -1;
    if (maxWait)
        waitMilliseconds = maxWait->tv_sec * 1000LL + (maxWait->tv_usec + 999) / 1000;
    aud_utime_t due;
    if (aud_loop_next_due(loop, &due)) {
        aud_utime_t left = aud_utime_sub(due, aud_time_now());
        long long untilDue = std::max(0LL, left.tv_sec * 1000LL + (left.tv_usec + 999) / 1000);
        waitMilliseconds = waitMilliseconds < 0 ? untilDue : std::min(waitMilliseconds, untilDue);
    }
    if (!loop->posted[loop->postQueue].empty())
        waitMilliseconds = 0;

    std::vector<platform::DescriptorWait> waits;
    waits.push_back({ loop->wakeup->descriptor(), true });
    for (int kind = 0; kind < AUD_WATCH_KINDS; ++kind) {
        const aud_socket_set& set = loop->registry.sockets[kind];
        for (std::size_t i = 0; i < set.count; ++i) {
            int descriptor = aud_socket_descriptor(set.sockets[i]);
            auto found = std::find_if(waits.begin(), waits.end(),
                [&](const platform::DescriptorWait& wait) { return wait.descriptor == descriptor; });
            if (found == waits.end()) {
                waits.push_back({ descriptor });
                found = waits.end() - 1;
            }
            (kind == AUD_WATCH_READ ? found->wantRead : kind == AUD_WATCH_WRITE ? found->wantWrite
                                                                                : found->wantException)
                = true;
        }
    }
    int milliseconds = static_cast<int>(std::min<long long>(waitMilliseconds, INT_MAX));
    if (platform::waitForDescriptors(waits.data(), waits.size(), milliseconds) < 0)
        return aud_error_from_system(platform::SystemError::last().code());
    if (waits[0].readable)
        loop->wakeup->clear();

    loop->dispatching = true;
    loop->registry.changed = 0;
    serveWatches(loop, waits);
    serveTimers(loop);
    servePosted(loop);
    loop->dispatching = false;

    settle(loop);
    return AUD_SUCCESS;
}

aud_error_t aud_timer_create(aud_loop* loop, aud_timer_callback callback, void* context, aud_timer** out)
{
    if (!loop || !callback || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* timer = new (std::nothrow) aud_timer {};
    if (!timer)
        return AUD_ERR_NOMEMORY;
    timer->tag = kTimerTag;
    timer->loop = loop;
    timer->callback = callback;
    timer->context = context;
    timer->state = AUD_TIMER_IDLE;
    timer->link.element = timer;
    *out = timer;
    return AUD_SUCCESS;
}

aud_error_t aud_timer_start_periodic(aud_timer* timer, const aud_utime_t* due, const aud_utime_t* period)
{
    if (!isTimer(timer) || !period || !aud_utime_is_positive(*period))
        return AUD_ERR_INVALIDPARAMETER;
    arm(timer, due ? *due : aud_utime_add(aud_time_now(), *period), *period);
    return AUD_SUCCESS;
}

aud_error_t aud_timer_start_oneshot(aud_timer* timer, const aud_utime_t* due, const aud_utime_t* delay)
{
    if (!isTimer(timer) || (!due && !delay))
        return AUD_ERR_INVALIDPARAMETER;
    aud_utime_t at = due ? *due : aud_time_now();
    if (delay)
        at = aud_utime_add(at, *delay);
    arm(timer, at, { 0, 0 });
    return AUD_SUCCESS;
}

aud_error_t aud_loop_schedule(aud_loop* loop, aud_timer_callback callback, const aud_utime_t* due,
    const aud_utime_t* delay, const aud_utime_t* period, void* context, aud_timer** out)
{
    aud_timer* timer = nullptr;
    aud_error_t result = aud_timer_create(loop, callback, context, &timer);
    if (result != AUD_SUCCESS)
        return result;
    if (period) {
        aud_utime_t first = due ? *due : aud_utime_add(aud_time_now(), *period);
        if (due && delay)
            first = aud_utime_add(first, *delay);
        result = aud_timer_start_periodic(timer, &first, period);
    } else {
        timer->freeAfterFiring = true;
        result = aud_timer_start_oneshot(timer, due, delay);
    }
    if (result != AUD_SUCCESS) {
        freeTimer(timer);
        return result;
    }
    if (out)
        *out = timer;
    return AUD_SUCCESS;
}

aud_error_t aud_timer_cancel(aud_timer* timer)
{
    if (!isTimer(timer))
        return AUD_ERR_INVALIDPARAMETER;
    if (timer->state == AUD_TIMER_IDLE || timer->state == AUD_TIMER_FREE_AFTER_DISPATCH)
        return AUD_SUCCESS;
    aud_list_remove(&timer->link);
    timer->state = AUD_TIMER_IDLE;
    return AUD_SUCCESS;
}

aud_error_t aud_timer_free(aud_timer* timer)
{
    if (!isTimer(timer))
        return AUD_ERR_INVALIDPARAMETER;
    if (timer->state == AUD_TIMER_FREE_AFTER_DISPATCH)
        return AUD_SUCCESS;
    if (timer->loop->dispatching) {
        // Its callback may be the one running: the record stays until the pass ends.
        aud_list_remove(&timer->link);
        timer->state = AUD_TIMER_FREE_AFTER_DISPATCH;
        timer->loop->freeAfterPass.push_back(timer);
        return AUD_SUCCESS;
    }
    freeTimer(timer);
    return AUD_SUCCESS;
}

const aud_utime_t* aud_timer_due(const aud_timer* timer)
{
    return aud_timer_is_active(timer) ? &timer->due : nullptr;
}

bool aud_timer_is_active(const aud_timer* timer)
{
    return isTimer(timer) && isArmedState(timer->state);
}

aud_error_t aud_loop_post(aud_loop* loop, aud_post_callback callback, void* context, std::uint32_t* slot)
{
    if (!loop)
        return AUD_ERR_NOTINITIALISED;
    if (!callback)
        return AUD_ERR_INVALIDPARAMETER;
    std::vector<aud_posted>& queue = loop->posted[loop->postQueue];
    queue.push_back({ callback, context });
    if (slot)
        *slot = static_cast<std::uint32_t>(queue.size()) | (loop->postQueue ? kSecondQueue : 0);
    aud_loop_wake(loop);
    return AUD_SUCCESS;
}

aud_error_t aud_loop_cancel_post(aud_loop* loop, std::uint32_t slot, aud_post_callback callback, void* context)
{
    if (!loop)
        return AUD_ERR_NOTINITIALISED;
    std::vector<aud_posted>& queue = loop->posted[(slot & kSecondQueue) ? 1 : 0];
    std::uint32_t position = slot & ~kSecondQueue;
    if (position == 0 || position > queue.size())
        return AUD_ERR_NOTFOUND;
    aud_posted& entry = queue[position - 1];
    if (entry.callback != callback || entry.context != context)
        return AUD_ERR_NOTFOUND;
    entry.callback = nullptr;
    return AUD_SUCCESS;
}

aud_error_t aud_socket_watch(aud_loop* loop, aud_socket_t socket, int kind, aud_watch_handler handler,
    void* context, int mode)
{
    if (!loop || kind < 0 || kind >= AUD_WATCH_KINDS || socket == AUD_SOCKET_INVALID)
        return AUD_ERR_INVALIDPARAMETER;
    if (loop->tearingDown)
        return AUD_ERR_INVALIDSTATE;
    aud_watch_registry& registry = loop->registry;
    aud_watch* watch = findWatch(loop, socket, kind);

    if (watch && watch->state == 2) {
        if (mode == AUD_WATCH_MODE_MUST_EXIST)
            return AUD_ERR_NOTFOUND;
        if (handler) {
            watch->state = 1;
            watch->handler = handler;
            watch->context = context;
            registry.changed |= 1u << kind;
            aud_loop_wake(loop);
        }
        return AUD_SUCCESS;
    }
    if (watch) {
        if (mode == AUD_WATCH_MODE_MUST_NOT_EXIST)
            return AUD_ERR_ALREADY;
        if (handler) {
            watch->handler = handler;
            watch->context = context;
        } else if (loop->dispatching) {
            watch->state = 2;
        } else {
            dropWatch(loop, watch);
        }
        registry.changed |= 1u << kind;
        aud_loop_wake(loop);
        return AUD_SUCCESS;
    }
    if (mode == AUD_WATCH_MODE_MUST_EXIST)
        return AUD_ERR_NOTFOUND;
    if (!handler)
        return AUD_SUCCESS;
    if (registry.sockets[kind].count >= AUD_SOCKET_SET_SIZE)
        return AUD_ERR_NOBUFS;
    watch = new (std::nothrow) aud_watch { socket, kind, handler, context, loop->dispatching ? 1 : 0, {} };
    if (!watch)
        return AUD_ERR_NOMEMORY;
    watch->link.element = watch;
    aud_list_push_back(&registry.watches[kind], &watch->link);
    aud_socket_set_add(&registry.sockets[kind], socket);
    registry.changed |= 1u << kind;
    aud_loop_wake(loop);
    return AUD_SUCCESS;
}

aud_error_t aud_socket_watch_remove_all(aud_loop* loop)
{
    if (!loop)
        return AUD_ERR_INVALIDPARAMETER;
    if (loop->dispatching)
        return AUD_ERR_INVALIDSTATE;
    for (int kind = 0; kind < AUD_WATCH_KINDS; ++kind) {
        while (aud_list_node* node = loop->registry.watches[kind].head) {
            aud_watch* watch = watchOf(node);
            aud_watch_handler handler = watch->handler;
            aud_socket_t socket = watch->socket;
            void* context = watch->context;
            bool live = watch->state != 2;
            dropWatch(loop, watch);
            if (live)
                handler(true, socket, kind, context);
        }
    }
    return AUD_SUCCESS;
}

} // namespace dante
