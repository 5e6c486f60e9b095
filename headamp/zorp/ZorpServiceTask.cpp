#include "headamp/zorp/ZorpServiceTask.h"

#include "headamp/zorp/VsockLayer.h"
#include "headamp/zorp/ZorpCore.h"
#include "headamp/zorp/ZorpCoreContext.h"
#include "headamp/zorp/ZorpMainLock.h"
#include "headamp/zorp/ZorpOsLayer.h"
#include "headamp/zorp/ZorpPacket.h"
#include "headamp/zorp/ZorpTimer.h"

#include "platform/loop/SystemClock.h"

#include <cstring>

namespace ZORP {

namespace {

constexpr std::uint32_t kTransmitChangesPerPass = 100;

// Holds the socket layer's interface lock "VSWSINT" for a scope.
class SocketInterfaceLock {
public:
    SocketInterfaceLock() { vsockInterface()->lock(0, kVsockLockTake); }
    ~SocketInterfaceLock() { vsockInterface()->lock(0, kVsockLockGive); }
    SocketInterfaceLock(const SocketInterfaceLock&) = delete;
    SocketInterfaceLock& operator=(const SocketInterfaceLock&) = delete;
};

// Holds "ZORPVSOCK" of a lock table for a scope.
class SocketEventLock {
public:
    explicit SocketEventLock(const ZorpSocketLockTable* table)
        : m_table(table)
    {
        if (m_table && m_table->take)
            m_table->take(m_table->lockId);
    }
    ~SocketEventLock()
    {
        if (m_table && m_table->give)
            m_table->give(m_table->lockId);
    }
    SocketEventLock(const SocketEventLock&) = delete;
    SocketEventLock& operator=(const SocketEventLock&) = delete;

private:
    const ZorpSocketLockTable* m_table;
};

void resetEvents(ZorpComm& comm, std::int32_t slotId)
{
    if (!comm.events)
        return;
    comm.events->snapshot = {};
    comm.events->snapshot.slotId = slotId;
    SocketEventLock lock(comm.events->table);
    comm.events->live = {};
    comm.events->live.slotId = slotId;
}

void queueTransmit(ZorpComm& comm, ZorpTxData& transmit)
{
    transmit.queued = 1;
    comm.transmitQueue->append(&transmit);
}

bool sameName(const ZorpService& service, const ZorpHostInfo& info)
{
    return service.nameLength == info.nameLength
        && std::memcmp(service.name, info.name, info.nameLength) == 0;
}

// Joins the destination's group on the adapter that holds the socket record's address.
void joinDestinationGroup(ZorpComm& comm, const ZorpAddress& destination)
{
    for (std::int32_t adapter = 0;; ++adapter) {
        auto count = vsockListAddresses(adapter, comm.localAddress.family, comm.addresses,
            kZorpAddressScratch);
        if (count <= 0)
            return;
        for (std::int32_t index = 0; index < count; ++index) {
            if (!sameAddress(comm.addresses[index].address, comm.localAddress))
                continue;
            SocketInterfaceLock lock;
            vsockJoinGroup(vsockInterface(), adapter, &destination);
            return;
        }
    }
}

bool querying(const ZorpService& service) { return service.kind != kZorpAdvertise; }

std::uint32_t startServiceOf(ZorpComm& comm, ZorpService& service)
{
    std::uint32_t bits = 0;
    if (service.kind != kZorpQuery && service.explicitDestination)
        joinDestinationGroup(comm, service.destination);
    if (querying(service) && !service.transmit.queued) {
        queueTransmit(comm, service.transmit);
        service.timer.run(service.intervalMs);
        bits |= kZorpTransmitEvent;
    }
    service.started = 1;
    return bits;
}

std::uint32_t checkServiceTimer(ZorpComm& comm, ZorpService& service)
{
    if (service.timer.state == kZorpTimerRunning && service.timer.reached())
        service.timer.state = kZorpTimerDue;
    if (service.timer.state != kZorpTimerDue || service.transmit.queued)
        return 0;
    queueTransmit(comm, service.transmit);
    service.timer.run(service.intervalMs);
    return kZorpTransmitEvent;
}

std::uint32_t tickNetwork(ZorpNetwork& network)
{
    auto* comm = network.comm;
    if (!comm)
        return 0;
    std::uint32_t bits = 0;
    if (comm->openState == kZorpCommClosed && openComm(comm, &network) == kZorpOk)
        bits |= kZorpReceiveEvent;
    if (comm->openState != kZorpCommOpen)
        return bits;
    auto& services = *network.services;
    for (auto it = services.begin(); it != services.end(); it.advance()) {
        if (!it.current()->started)
            bits |= startServiceOf(*comm, *it.current());
    }
    for (auto it = services.begin(); it != services.end(); it.advance()) {
        if (querying(*it.current()))
            bits |= checkServiceTimer(*comm, *it.current());
    }
    return bits;
}

std::uint32_t tickPass()
{
    auto& core = zorpCore();
    std::uint32_t bits = 0;
    ZorpMainLock lock;
    for (auto it = core.networksInUse->begin(); it != core.networksInUse->end(); it.advance())
        bits |= tickNetwork(*it.current());
    for (auto it = core.hostTable->begin(); it != core.hostTable->end(); it.advance()) {
        auto& host = *it.current();
        if (!host.alive)
            continue;
        bool running = host.ageing.state == kZorpTimerRunning;
        if (running && !host.ageing.reached())
            continue;
        host.ageing.state = kZorpTimerDue;
        host.alive = 0;
        host.changed = 1;
        bits |= kZorpDeliverEvent;
    }
    return bits;
}

std::uint32_t collectSocketEvents()
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    for (auto& events : core.events) {
        SocketEventLock eventLock(events.table);
        events.snapshot = events.live;
        events.live.flags = 0;
        events.live.value = 0;
        events.live.error = 0;
        events.live.count = 0;
    }
    std::uint32_t bits = 0;
    for (auto it = core.commsInUse->begin(); it != core.commsInUse->end(); it.advance()) {
        auto& comm = *it.current();
        if (!comm.events || comm.slotId < 0 || comm.events->snapshot.slotId != comm.slotId)
            continue;
        auto& snapshot = comm.events->snapshot;
        if (snapshot.count) {
            comm.pending += snapshot.count;
            bits |= kZorpReceiveEvent;
        }
        if (snapshot.flags & kZorpSentFlag) {
            comm.transmitState = kZorpTransmitDone;
            comm.lastResult = static_cast<ZorpResult>(snapshot.value);
            bits |= kZorpTransmitEvent;
        }
    }
    return bits;
}

// Reads one pending datagram into a host description; false when nothing usable came.
bool receiveOne(ZorpNetwork& network, ZorpHostInfo& info, ZorpEndpoint& sender, bool& again)
{
    auto& comm = *network.comm;
    if (comm.pending == 0)
        return false;
    auto length = vsockReceiveFrom(vsockInterface(), comm.slotId, comm.buffer, &sender);
    if (length < 0) {
        comm.pending = 0;
        if (static_cast<ZorpResult>(length) != kVsockNothing)
            closeComm(&comm);
        return false;
    }
    --comm.pending;
    again = again || comm.pending > 0;
    if (sameAddress(sender.address, network.localAddress))
        return false;
    if (parsePacket(&comm.view, comm.buffer, static_cast<std::uint32_t>(length)) != kZorpOk)
        return false;
    return toHostInfo(&info, &comm.view, &sender.address, &network.localAddress) == kZorpOk;
}

// The service that takes the datagram: of the first two with its name, the first of a kind
// that takes announcements (querying kinds) or queries (advertising kinds).
ZorpService* takingService(ZorpNetwork& network, const ZorpHostInfo& info)
{
    bool announcement = info.kind == kZorpHostAnnouncement;
    int looked = 0;
    auto& services = *network.services;
    for (auto it = services.begin(); it != services.end() && looked < 2; it.advance()) {
        auto& service = *it.current();
        if (!sameName(service, info))
            continue;
        ++looked;
        bool takes = announcement ? service.kind != kZorpAdvertise : service.kind != kZorpQuery;
        if (takes)
            return &service;
    }
    return nullptr;
}

std::uint32_t receiveNetwork(ZorpNetwork& network, bool& again)
{
    auto& comm = *network.comm;
    if (comm.slotId < 0)
        return 0;
    ZorpHostInfo info;
    ZorpEndpoint sender;
    if (!receiveOne(network, info, sender, again))
        return 0;
    auto* service = takingService(network, info);
    if (!service)
        return 0;
    bool changed = false;
    auto* host = updateHost(info, &changed);
    if (!host)
        return 0;
    std::uint32_t bits = changed ? kZorpDeliverEvent : 0;
    if (info.kind == kZorpHostQuery && service->kind == kZorpAdvertise && !host->reply.queued) {
        host->reply.destination = sender;
        host->reply.datagram = service->datagram;
        host->reply.length = service->datagramLength;
        queueTransmit(comm, host->reply);
        bits |= kZorpTransmitEvent;
    }
    return bits;
}

std::uint32_t receivePass(bool& again)
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    std::uint32_t bits = 0;
    for (auto it = core.networksInUse->begin(); it != core.networksInUse->end(); it.advance()) {
        if (it.current()->comm)
            bits |= receiveNetwork(*it.current(), again);
    }
    return bits;
}

// One step of the transmit machine; false when the state stays.
bool stepTransmit(ZorpComm& comm, ZorpResult& result)
{
    auto* record = comm.transmitQueue->first();
    switch (comm.transmitState) {
    case kZorpTransmitIdle:
        if (!record)
            return false;
        comm.transmitState = kZorpTransmitSending;
        return true;
    case kZorpTransmitSending: {
        comm.transmitState = kZorpTransmitWaiting;
        ZorpResult sent = kVsockBadArgument;
        if (vsockState() != kVsockRunning) {
            sent = kVsockBusy;
        } else if (record && record->datagram) {
            SocketInterfaceLock lock;
            sent = vsockSendTo(vsockInterface(), comm.slotId, record->datagram, record->length,
                &record->destination, 0);
        }
        if (sent != kVsockWouldBlock) {
            comm.lastResult = sent;
            comm.transmitState = kZorpTransmitDone;
        }
        return true;
    }
    case kZorpTransmitDone:
        if (comm.lastResult == kVsockBadArgument) {
            result = kZorpAlreadyDone;
            return false;
        }
        if (record) {
            record->queued = 0;
            comm.transmitQueue->dropFirst();
        }
        comm.transmitState = kZorpTransmitIdle;
        return true;
    default: return false;
    }
}

void runTransmit(ZorpComm& comm, bool& again)
{
    ZorpResult result = kZorpOk;
    std::uint32_t changes = 0;
    while (stepTransmit(comm, result)) {
        if (++changes == kTransmitChangesPerPass) {
            again = true;
            break;
        }
    }
    if (result != kZorpOk)
        closeComm(&comm);
}

void transmitPass(bool& again)
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    for (auto it = core.commsInUse->begin(); it != core.commsInUse->end(); it.advance()) {
        if (it.current()->slotId >= 0)
            runTransmit(*it.current(), again);
    }
}

void forgetHost(ZorpCoreContext& core, ZorpLocalHost& host)
{
    core.hostTable->remove(&host);
    host = {};
    core.freeHosts->append(&host);
}

void deliverHostChanges()
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    auto& table = *core.hostTable;
    for (auto it = table.begin(); it != table.end(); it.advance()) {
        auto& host = *it.current();
        if (!host.changed)
            continue;
        auto& observers = *core.activeObservers;
        for (auto observer = observers.begin(); observer != observers.end(); observer.advance())
            observer.current()->callback(host.info, host.alive != 0);
        host.changed = 0;
        if (host.alive)
            continue;
        forgetHost(core, host);
        it.markRemoved();
    }
}

void stopPass()
{
    auto& core = zorpCore();
    for (auto it = core.commsInUse->begin(); it != core.commsInUse->end(); it.advance())
        closeComm(it.current());
    auto& table = *core.hostTable;
    for (auto it = table.begin(); it != table.end(); it.advance()) {
        forgetHost(core, *it.current());
        it.markRemoved();
    }
    core.state = kZorpCoreReady;
}

// Attaches the task to the core: false when the core is not waiting for it.
bool attachServiceTask(std::uint16_t taskId)
{
    auto& core = zorpCore();
    if (core.state == kZorpCoreNone)
        initService(nullptr, nullptr, 0, 0);
    if (core.state != kZorpCoreInitialised)
        return false;
    core.taskId = taskId;
    ZorpMainLock lock;
    core.notify = notifyService;
    core.lockTable = { core.lock, core.unlock, core.socketLock, notifyService };
    for (std::uint32_t index = 0; index < kZorpNetworks; ++index) {
        core.events[index] = {};
        core.events[index].table = &core.lockTable;
        core.comms[index].events = &core.events[index];
    }
    core.state = kZorpCoreReady;
    return true;
}

// The passes of one wake-up, in their order; each may add bits for the later ones.
void runPasses(std::uint32_t bits)
{
    auto& core = zorpCore();
    bool again = false;
    if (bits & kZorpRequestEvent) {
        ZorpMainLock lock;
        if (core.state == kZorpCoreStopping)
            stopPass();
        else
            bits |= kZorpTickEvent;
    }
    if (bits & kZorpTickEvent)
        bits |= tickPass();
    if (bits & kZorpSocketEvent)
        bits |= collectSocketEvents();
    if (bits & kZorpReceiveEvent)
        bits |= receivePass(again);
    if (bits & kZorpTransmitEvent)
        transmitPass(again);
    if (bits & kZorpDeliverEvent)
        deliverHostChanges();
    if (!again)
        return;
    platform::sleepMilliseconds(0);
    postEvents(core.taskId, kZorpReceiveEvent);
}

} // namespace

std::uint32_t serviceTask()
{
    std::uint16_t self = 0;
    currentTaskId(&self);
    bool attached = attachServiceTask(self);
    // The tick is due by the clock: under a flood of datagrams the wait never times out.
    ZorpTimer tick;
    tick.run(kZorpTickMs);
    for (;;) {
        std::uint32_t bits = 0;
        auto result = waitEvents(self, kZorpServiceMask, kZorpTickMs, &bits);
        if (result == kZorpStopRequested)
            break;
        if (result == kZorpTimedOut || tick.reached()) {
            bits |= kZorpTickEvent;
            tick.run(kZorpTickMs);
        }
        if (attached && bits)
            runPasses(bits);
    }
    exitTask();
    return 0;
}

ZorpResult notifyService(std::uint32_t type)
{
    std::uint32_t bits = kZorpWakeEvent;
    if (type == kZorpNotifyDeliver)
        bits = kZorpDeliverEvent;
    else if (type == kZorpNotifyRequest)
        bits = kZorpRequestEvent;
    else if (type == kZorpNotifySocket)
        bits = kZorpSocketEvent;
    postEvents(zorpCore().taskId, bits);
    return kZorpOk;
}

void onSocketEvent(std::int32_t slotId, const VsockEvent& event)
{
    if (event.type != kVsockDatagramSent && event.type != kVsockDatagramArrived)
        return;
    auto& core = zorpCore();
    const ZorpSocketLockTable* matched = nullptr;
    for (auto& events : core.events) {
        if (!events.table)
            continue;
        SocketEventLock lock(events.table);
        if (events.live.slotId != slotId)
            continue;
        if (event.type == kVsockDatagramSent) {
            events.live.flags |= kZorpSentFlag;
            events.live.value = event.value;
        } else {
            events.live.flags |= kZorpArrivalFlag;
            if (event.value < 0)
                events.live.error = event.value;
            else
                ++events.live.count;
        }
        matched = events.table;
        break;
    }
    if (matched && matched->notify)
        matched->notify(kZorpNotifySocket);
}

ZorpResult openComm(ZorpComm* comm, const ZorpNetwork* network)
{
    VsockOpenRequest request;
    request.localPort = network->port;
    request.localAddress = network->localAddress;
    VsockOptions options;
    options.flags = kVsockCallbackFlag | kVsockBindAddressFlag;
    options.callback = onSocketEvent;
    auto family = network->localAddress.family;
    bool usable = (family == kZorpFamilyIPv4 || family == kZorpFamilyIPv6)
        && vsockState() == kVsockRunning;
    auto slot = usable ? vsockReserveSlot(vsockInterface()) : -1;
    if (slot < 0 || vsockOpen(vsockInterface(), slot, &request, &options, 0) != kZorpOk) {
        comm->openState = kZorpCommFailed;
        return kZorpTaskFailed;
    }
    {
        SocketInterfaceLock lock;
        vsockSetMulticastInterface(vsockInterface(), slot);
    }
    comm->slotId = slot;
    resetEvents(*comm, slot);
    comm->localAddress = network->localAddress;
    comm->openState = kZorpCommOpen;
    return kZorpOk;
}

void closeComm(ZorpComm* comm)
{
    if (comm->slotId >= 0 && vsockState() == kVsockRunning) {
        SocketInterfaceLock lock;
        vsockClose(vsockInterface(), comm->slotId, 0);
    }
    comm->slotId = -1;
    resetEvents(*comm, -1);
    comm->pending = 0;
    comm->length = 0;
    comm->view = {};
    comm->transmitState = kZorpTransmitIdle;
    if (comm->transmitQueue) {
        while (auto* record = comm->transmitQueue->first()) {
            record->queued = 0;
            comm->transmitQueue->dropFirst();
        }
    }
    comm->openState = kZorpCommClosed;
}

ZorpLocalHost* updateHost(const ZorpHostInfo& info, bool* changed)
{
    auto& core = zorpCore();
    *changed = false;
    auto& table = *core.hostTable;
    for (auto it = table.begin(); it != table.end(); it.advance()) {
        auto& host = *it.current();
        if (!sameHost(host.info, info))
            continue;
        if (!sameHostContent(host.info, info)) {
            host.info = info;
            host.changed = 1;
        }
        if (!host.alive) {
            host.alive = 1;
            host.changed = 1;
        }
        host.ageing.run(kZorpHostAgeingMs);
        *changed = host.changed != 0;
        return &host;
    }
    auto* host = core.freeHosts->first();
    if (!host)
        return nullptr;
    core.freeHosts->dropFirst();
    host->info = info;
    host->alive = 1;
    host->changed = 1;
    host->ageing.run(kZorpHostAgeingMs);
    table.append(host);
    *changed = true;
    return host;
}

} // namespace ZORP
