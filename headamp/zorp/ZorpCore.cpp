#include "headamp/zorp/ZorpCore.h"

#include "headamp/zorp/ZorpCoreContext.h"
#include "headamp/zorp/ZorpMainLock.h"
#include "headamp/zorp/ZorpOsLayer.h"
#include "headamp/zorp/ZorpServiceTask.h"

#include "platform/system/Assert.h"
#include "platform/loop/SystemClock.h"

#include <cstring>

namespace ZORP {

namespace {

constexpr std::uint16_t kServiceTaskPriority = 15;
constexpr std::uint32_t kServiceTaskStack = 4096;
constexpr int kAttachWaitMs = 5000;

bool hasAddress(const ZorpAddress& address)
{
    if (address.family != kZorpFamilyNone || address.scope != 0)
        return true;
    for (auto byte : address.address) {
        if (byte)
            return true;
    }
    return false;
}

ZorpNetwork* networkFor(ZorpCoreContext& core, const ZorpServiceRequest& request)
{
    for (auto it = core.networksInUse->begin(); it != core.networksInUse->end(); it.advance()) {
        auto* network = it.current();
        if (sameAddress(network->localAddress, request.localAddress)
            && network->port == request.port)
            return network;
    }
    return nullptr;
}

// A network for the request: one in use with its address and port, or a free one.
ZorpResult takeNetwork(ZorpCoreContext& core, const ZorpServiceRequest& request,
    ZorpNetwork** taken)
{
    *taken = networkFor(core, request);
    if (*taken)
        return kZorpOk;
    auto* network = core.freeNetworks->first();
    if (!network)
        return kZorpNoRecord;
    if (!network->comm) {
        auto* comm = core.freeComms->first();
        if (!comm)
            return kZorpNoRecord;
        core.freeComms->dropFirst();
        core.commsInUse->append(comm);
        network->comm = comm;
    }
    core.freeNetworks->dropFirst();
    network->localAddress = request.localAddress;
    network->port = request.kind == kZorpQuery ? 0 : request.port;
    core.networksInUse->append(network);
    *taken = network;
    return kZorpOk;
}

std::uint8_t kindOf(std::uint8_t kind)
{
    return kind == kZorpQuery || kind == kZorpQueryAndAdvertise ? kind : kZorpAdvertise;
}

bool sameName(const ZorpService& service, const ZorpServiceRequest& request)
{
    return service.nameLength != 0 && service.nameLength == request.nameLength
        && std::memcmp(service.name, request.name, request.nameLength) == 0;
}

// kZorpBadArgument for a name the network's services already have in that kind.
ZorpResult checkName(ZorpNetwork& network, const ZorpServiceRequest& request, std::uint8_t kind)
{
    ZorpService* match = nullptr;
    for (auto it = network.services->begin(); it != network.services->end(); it.advance()) {
        if (!sameName(*it.current(), request))
            continue;
        if (match)
            return kZorpBadArgument;
        match = it.current();
    }
    if (match && (match->kind == kind || match->kind == kZorpQueryAndAdvertise))
        return kZorpBadArgument;
    return kZorpOk;
}

void clearService(ZorpService& service)
{
    auto id = service.id;
    service = {};
    service.id = id;
}

void releaseNetwork(ZorpCoreContext& core, ZorpNetwork& network)
{
    if (auto* comm = network.comm) {
        network.comm = nullptr;
        core.commsInUse->remove(comm);
        closeComm(comm);
        core.freeComms->append(comm);
    }
    network.localAddress = {};
    network.port = 0;
    core.networksInUse->remove(&network);
    core.freeNetworks->append(&network);
}

void buildLists(ZorpCoreContext& core)
{
    core.freeNetworks.emplace(core.networks, kZorpNetworks);
    core.networksInUse.emplace(kZorpNetworks);
    for (auto& network : core.networks) {
        network.localAddress = {};
        network.port = 0;
        network.comm = nullptr;
        network.services.emplace(kZorpServicesPerNetwork);
    }
    for (auto& id : core.ids)
        id = -1;
    for (std::uint32_t index = 0; index < kZorpServices; ++index) {
        core.services[index] = {};
        core.services[index].id = static_cast<std::int32_t>(index);
    }
    core.freeServices.emplace(core.services, kZorpServices);
    for (auto& host : core.hosts)
        host = {};
    core.freeHosts.emplace(core.hosts, kZorpHosts);
    core.hostTable.emplace(kZorpHosts);
    for (std::uint16_t index = 0; index < kZorpNetworks; ++index) {
        auto& comm = core.comms[index];
        comm.slotId = -1;
        comm.index = index;
        comm.pending = 0;
        comm.length = 0;
        comm.transmitState = kZorpTransmitIdle;
        comm.openState = kZorpCommClosed;
        comm.transmitQueue.emplace(kZorpTransmitQueue);
    }
    core.freeComms.emplace(core.comms, kZorpNetworks);
    core.commsInUse.emplace(kZorpNetworks);
    for (auto& observer : core.observers)
        observer = {};
    core.freeObservers.emplace(core.observers, kZorpObservers);
    core.activeObservers.emplace(kZorpObservers);
}

std::uint16_t makeLock(const char* name)
{
    ZorpSemaphoreParams params;
    params.initialCount = 1;
    params.name = name;
    std::uint16_t id = 0;
    createSemaphore(&id, &params);
    return id;
}

ZorpResult startServiceTask(ZorpCoreContext& core)
{
    auto id = freeTaskId();
    if (!id)
        return kZorpTaskFailed;
    ZorpTaskParams params;
    params.entry = serviceTask;
    params.priority = kServiceTaskPriority;
    params.stackSize = kServiceTaskStack;
    params.name = "ZORPSVC";
    if (createTask(id, &params) != kZorpOk)
        return kZorpTaskFailed;
    core.taskId = id;
    if (startTask(id) != kZorpOk) {
        deleteTask(id);
        return kZorpTaskFailed;
    }
    return kZorpOk;
}

// The service task attaches before the first startServices can notify it.
void waitForAttach(ZorpCoreContext& core)
{
    for (int waited = 0; waited < kAttachWaitMs; ++waited) {
        if (core.state != kZorpCoreInitialised)
            return;
        platform::sleepMilliseconds(1);
    }
}

} // namespace

ZorpCoreContext& zorpCore()
{
    static ZorpCoreContext instance;
    return instance;
}

ZorpMainLock::ZorpMainLock()
{
    auto& core = zorpCore();
    if (core.lock)
        core.lock(core.mainLock);
}

ZorpMainLock::~ZorpMainLock()
{
    auto& core = zorpCore();
    if (core.unlock)
        core.unlock(core.mainLock);
}

ZorpResult startService()
{
    auto& core = zorpCore();
    if (core.startCount != 0) {
        ++core.startCount;
        return kZorpBadArgument;
    }
    auto mainLock = makeLock("ZORPMAIN");
    auto socketLock = makeLock("ZORPVSOCK");
    initService(takeSemaphore, giveSemaphore, mainLock, socketLock);
    if (startServiceTask(core) != kZorpOk)
        return kZorpTaskFailed;
    waitForAttach(core);
    core.startCount = 1;
    return kZorpOk;
}

ZorpResult stopService()
{
    auto& core = zorpCore();
    if (core.startCount == 0)
        return kZorpBadArgument;
    if (core.startCount-- > 1)
        return kZorpNoTaskIdWarning;
    stopTask(core.taskId);
    deleteTask(core.taskId);
    core.taskId = 0;
    releaseCore();
    deleteSemaphore(core.socketLock);
    deleteSemaphore(core.mainLock);
    core.socketLock = core.mainLock = 0;
    core.lock = core.unlock = nullptr;
    return kZorpOk;
}

ZorpResult addObserver(ZorpObserverCallback callback)
{
    std::uint16_t taskId = 0;
    currentTaskId(&taskId);
    auto& core = zorpCore();
    ZorpMainLock lock;
    if (!callback)
        return kZorpMissingArgument;
    if (core.state == kZorpCoreNone || !core.activeObservers)
        return kZorpNotInitialised;
    auto& active = *core.activeObservers;
    for (auto it = active.begin(); it != active.end(); it.advance()) {
        if (it.current()->taskId == taskId)
            return kZorpBadArgument;
    }
    auto* observer = core.freeObservers->first();
    if (!observer)
        return kZorpNoRecord;
    core.freeObservers->dropFirst();
    observer->taskId = taskId;
    observer->callback = callback;
    active.append(observer);
    for (auto it = core.hostTable->begin(); it != core.hostTable->end(); it.advance()) {
        if (it.current()->alive)
            callback(it.current()->info, true);
    }
    return kZorpOk;
}

ZorpResult registerService(std::int32_t* id, const ZorpServiceRequest* request)
{
    QM_ASSERT(id && request, "registering without a request");
    *id = -1;
    if (request->payloadLength > kZorpPayloadBytes || !hasAddress(request->localAddress))
        return kZorpMissingArgument;
    auto& core = zorpCore();
    ZorpNetwork* network = nullptr;
    auto result = takeNetwork(core, *request, &network);
    if (result != kZorpOk)
        return result;
    auto kind = kindOf(request->kind);
    result = checkName(*network, *request, kind);
    if (result != kZorpOk)
        return result;
    if (kind != kZorpAdvertise && request->intervalMs == 0)
        return kZorpMissingArgument;
    auto* service = core.freeServices->first();
    if (!service)
        return kZorpNoRecord;
    core.freeServices->dropFirst();
    network->services->append(service);
    *id = service->id;
    prepareService(service, request);
    return kZorpOk;
}

void prepareService(ZorpService* service, const ZorpServiceRequest* request)
{
    service->nameLength = request->nameLength;
    std::memcpy(service->name, request->name, request->nameLength);
    service->payloadLength = request->payloadLength;
    if (request->payloadLength)
        std::memcpy(service->payload, request->payload, request->payloadLength);
    service->kind = kindOf(request->kind);
    service->explicitDestination = hasAddress(request->destination) ? 1 : 0;
    service->destination = request->destination;
    if (!service->explicitDestination) {
        service->destination = request->localAddress;
        for (std::size_t byte = 0; byte < kZorpIPv4Bytes; ++byte)
            service->destination.address[byte] |= static_cast<std::uint8_t>(~request->netmask.address[byte]);
    }
    if (service->kind != kZorpAdvertise)
        service->intervalMs = request->intervalMs;
    ZorpPacketFields fields;
    fields.kind = service->kind;
    fields.localAddress = request->localAddress;
    fields.hardwareAddress = request->hardwareAddress;
    fields.nameLength = service->nameLength;
    fields.name = service->name;
    fields.payloadLength = service->payloadLength;
    fields.payload = service->payload;
    buildPacket(fields, service->datagram, &service->datagramLength);
    service->transmit.destination.port = request->port;
    service->transmit.destination.address = service->destination;
    service->transmit.datagram = service->datagram;
    service->transmit.length = service->datagramLength;
}

ZorpResult removeService(std::int32_t id)
{
    auto& core = zorpCore();
    if (!core.networksInUse)
        return kZorpMissingArgument;
    for (auto it = core.networksInUse->begin(); it != core.networksInUse->end(); it.advance()) {
        auto* network = it.current();
        auto& services = *network->services;
        for (auto service = services.begin(); service != services.end(); service.advance()) {
            if (service.current()->id != id)
                continue;
            services.remove(service.current());
            clearService(*service.current());
            core.freeServices->append(service.current());
            if (services.count() == 0)
                releaseNetwork(core, *network);
            return kZorpOk;
        }
    }
    return kZorpMissingArgument;
}

// Removes the services of the id table, last first; the result of the last removal that
// failed, or 0.
ZorpResult removeRegistered(ZorpCoreContext& core)
{
    ZorpResult result = kZorpOk;
    for (auto index = kZorpMaximumRequests; index-- > 0;) {
        if (core.ids[index] < 0)
            continue;
        result = removeService(core.ids[index]);
        core.ids[index] = -1;
    }
    return result;
}

ZorpResult startServices(const ZorpServiceRequest* requests, std::uint32_t count)
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    if (!requests || count > kZorpMaximumRequests)
        return kZorpMissingArgument;
    auto state = core.state.load();
    if (state == kZorpCoreNone)
        return kZorpNotInitialised;
    if (state == kZorpCoreStarting || state == kZorpCoreStopping || state == kZorpCoreStarted)
        return kZorpBadArgument;
    core.state = kZorpCoreStarting;
    core.started = 1;
    for (std::uint32_t index = 0; index < count; ++index) {
        auto result = registerService(&core.ids[index], &requests[index]);
        if (result == kZorpOk)
            continue;
        removeRegistered(core);
        core.started = 0;
        core.state = kZorpCoreReady;
        return result;
    }
    core.state = kZorpCoreStarted;
    if (core.notify)
        core.notify(kZorpNotifyRequest);
    return kZorpOk;
}

ZorpResult stopServices()
{
    auto& core = zorpCore();
    ZorpMainLock lock;
    auto state = core.state.load();
    if (state == kZorpCoreNone)
        return kZorpNotInitialised;
    if (state == kZorpCoreReady || state == kZorpCoreStopping || !core.started)
        return kZorpNothingToStop;
    auto result = removeRegistered(core);
    if (result != kZorpOk)
        return result;
    core.state = kZorpCoreStopping;
    if (core.notify)
        core.notify(kZorpNotifyRequest);
    return kZorpOk;
}

ZorpResult initService(ZorpResult (*lock)(std::uint16_t), ZorpResult (*unlock)(std::uint16_t),
    std::uint16_t mainLock, std::uint16_t socketLock)
{
    auto& core = zorpCore();
    core.lock = lock;
    core.unlock = unlock;
    core.mainLock = mainLock;
    core.socketLock = socketLock;
    buildLists(core);
    core.state = kZorpCoreInitialised;
    return kZorpOk;
}

void releaseCore()
{
    auto& core = zorpCore();
    core.activeObservers.reset();
    core.freeObservers.reset();
    for (auto& observer : core.observers)
        observer = {};
    if (core.commsInUse) {
        for (auto it = core.commsInUse->begin(); it != core.commsInUse->end(); it.advance())
            closeComm(it.current());
    }
    for (auto& comm : core.comms)
        comm.transmitQueue.reset();
    core.commsInUse.reset();
    core.freeComms.reset();
    core.hostTable.reset();
    core.freeHosts.reset();
    core.freeServices.reset();
    for (auto& service : core.services) {
        service.id = -1;
        service.started = 0;
    }
    core.networksInUse.reset();
    core.freeNetworks.reset();
    for (auto& network : core.networks)
        network.services.reset();
    for (auto& events : core.events)
        events = {};
    core.notify = nullptr;
}

std::uint8_t coreState() { return zorpCore().state; }

} // namespace ZORP
