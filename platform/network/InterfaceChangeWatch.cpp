/*
 * Turns the kernel's multicast notices about links and IPv6 addresses into callbacks on a worker
 * thread. The socket is bound before that thread starts, so a change during the first callback is
 * already queued. The thread waits for the socket and a wake-up event together, and the destructor
 * signals the event to end it.
 */
#include "platform/network/InterfaceChangeWatch.h"

#include "platform/loop/DescriptorWait.h"
#include "platform/loop/WakeupEvent.h"

#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace platform {

ErrorOr<std::unique_ptr<InterfaceChangeWatch>> InterfaceChangeWatch::start(Callback callback, bool initialNotification)
{
    int handle = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (handle < 0)
        return SystemError::last();
    sockaddr_nl local {};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV6_IFADDR;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        // Taken before close(), which may overwrite errno.
        SystemError error = SystemError::last();
        close(handle);
        return error;
    }
    std::unique_ptr<InterfaceChangeWatch> watch(new InterfaceChangeWatch(handle, std::move(callback)));
    // The watch owns the socket by now, so returning here closes it through the destructor, which
    // finds no thread to join.
    if (watch->m_stop->descriptor() < 0)
        return SystemError::last();
    watch->m_thread = std::thread([raw = watch.get(), initialNotification] { raw->run(initialNotification); });
    return watch;
}

InterfaceChangeWatch::InterfaceChangeWatch(int socket, Callback callback)
    : m_socket(socket)
    , m_callback(std::move(callback))
    , m_stop(std::make_unique<WakeupEvent>())
{
}

InterfaceChangeWatch::~InterfaceChangeWatch()
{
    // Set before the signal, so that the woken thread sees it. The event is never cleared, so a
    // signal sent before the thread waits still counts.
    m_stopping = true;
    m_stop->signal();
    if (m_thread.joinable())
        m_thread.join();
    close(m_socket);
}

void InterfaceChangeWatch::run(bool initialNotification)
{
    if (initialNotification)
        m_callback();
    while (!m_stopping) {
        DescriptorWait waits[2];
        waits[0].descriptor = m_socket;
        waits[0].wantRead = true;
        waits[1].descriptor = m_stop->descriptor();
        waits[1].wantRead = true;
        if (waitForDescriptors(waits, 2, -1) < 0 || m_stopping)
            return;
        if (!waits[0].readable)
            continue;
        // Emptied before the callback: a change made while the callback runs queues a new notice
        // and so brings another call.
        if (!drainNotices())
            return;
        m_callback();
    }
}

bool InterfaceChangeWatch::drainNotices()
{
    // The notices only say that something changed: the callback reads the new state.
    std::vector<char> buffer(16384);
    // An interrupted read ends the batch early, but notices still queued keep the socket readable
    // for the next round.
    for (;;) {
        ssize_t received = recv(m_socket, buffer.data(), buffer.size(), 0);
        if (received > 0)
            continue;
        // An overrun lost notices, which the callback's fresh read makes good.
        return received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS || errno == EINTR);
    }
}

} // namespace platform
