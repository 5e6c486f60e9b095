/*
 * Passes input events from several pushing threads to one consumer, under a single mutex. push
 * merges a motion or waits for room in its own thread's queue, while pop takes one event from the
 * front client and moves that client to the back if it has more. A client is listed only while it
 * has events, which lets push and pop use back and front without checking for an empty queue.
 */
#include "extension/rfb/InputQueue.h"

#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <chrono>

namespace Quillmark::RFB {

namespace {

// Both events must be motions with the same mask: a press between two moves keeps them apart, so
// the press still happens where it was made.
bool mergesInto(const InputQueue::Event& newest, const InputQueue::Event& event)
{
    return newest.kind == InputQueue::Event::kPointer && event.kind == InputQueue::Event::kPointer
        && newest.type == UWindow::kMouseMoved && event.type == UWindow::kMouseMoved
        && newest.buttonMask == event.buttonMask;
}

} // namespace

InputQueue::ClientEvents* InputQueue::clientOf(std::thread::id pusher)
{
    const auto found = std::find_if(
        m_clients.begin(), m_clients.end(), [pusher](const ClientEvents& client) { return client.pusher == pusher; });
    return found == m_clients.end() ? nullptr : &*found;
}

size_t InputQueue::waitingOf(std::thread::id pusher)
{
    const ClientEvents* client = clientOf(pusher);
    return client ? client->events.size() : 0;
}

bool InputQueue::push(const Event& event)
{
    const std::thread::id pusher = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_lock);
    // Tried before the wait for room, as a merge adds no entry and so succeeds at once even in a
    // full queue.
    if (ClientEvents* client = clientOf(pusher); client && mergesInto(client->events.back(), event)) {
        client->events.back().point = event.point;
        return true;
    }
    // The wait releases the mutex, so pop can make room meanwhile. The predicate looks the client
    // up afresh each time, because its entry may move or vanish.
    const bool room = m_taken.wait_for(
        lock, std::chrono::milliseconds(kStallMs), [this, pusher] { return waitingOf(pusher) < kCapacity; });
    if (!room)
        return false;
    // The client's queue may have gone while it waited: one that comes anew waits last.
    ClientEvents* client = clientOf(pusher);
    if (!client)
        client = &m_clients.emplace_back(ClientEvents { pusher, {} });
    client->events.push_back(event);
    return true;
}

bool InputQueue::pop(Event& event, bool& more)
{
    std::lock_guard<std::mutex> lock(m_lock);
    more = false;
    if (m_clients.empty())
        return false;
    ClientEvents client = std::move(m_clients.front());
    m_clients.pop_front();
    event = client.events.front();
    client.events.pop_front();
    // A client with more waiting has its next turn after the others'.
    if (!client.events.empty())
        m_clients.push_back(std::move(client));
    // Taken after the client went back in line, so its own remaining events count as well. With
    // a1, a2 from one client and b1 from another, the order is a1, b1, a2, and more is false only
    // for a2.
    more = !m_clients.empty();
    // Wakes all waiters, since each waits for room in a different queue and a single wake-up could
    // reach the wrong one.
    m_taken.notify_all();
    return true;
}

bool InputQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Looked for before the queues are emptied, as the answer depends on what they hold.
    const bool released = std::any_of(m_clients.begin(), m_clients.end(), [](const ClientEvents& client) {
        return std::any_of(client.events.begin(), client.events.end(), [](const Event& event) {
            return event.kind == Event::kPointer && event.type == UWindow::kMouseReleased;
        });
    });
    m_clients.clear();
    m_taken.notify_all();
    return released;
}

size_t InputQueue::count()
{
    std::lock_guard<std::mutex> lock(m_lock);
    size_t waiting = 0;
    for (const ClientEvents& client : m_clients)
        waiting += client.events.size();
    return waiting;
}

} // namespace Quillmark::RFB
