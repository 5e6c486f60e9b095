/*
 * Gives callers UDP sockets in a fixed table of slots, served by one background task that sleeps
 * until a socket is ready or the wake-up fires. A send is noted in its slot; the task transmits it
 * and reports to the slot's callback later. Arriving datagrams go from the task into the slot's
 * ring, the callback is told, and vsockReceiveFrom takes them out. The task runs its handlers, and
 * with them the callbacks, under the interface lock. The order is startSocketLayer, vsockOpen,
 * traffic, vsockClose, stopSocketLayer; a close after the stop is refused.
 */
#include "headamp/zorp/VsockLayer.h"

#include "headamp/zorp/ZorpOsLayer.h"
#include "headamp/zorp/ZorpPacket.h"

#include "platform/system/Assert.h"
#include "platform/loop/DescriptorWait.h"
#include "platform/network/NetworkInterfaces.h"
#include "platform/network/Socket.h"
#include "platform/loop/SystemClock.h"
#include "platform/loop/WakeupEvent.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

namespace ZORP {

namespace {

constexpr std::uint32_t kRegistryEntries = 32;
constexpr std::uint32_t kEntryEndpointWords = 7;
// A queued datagram takes seven words for its sender, one for its length in bytes, then its data
// rounded up to whole words.
constexpr std::uint32_t kEntryHeaderWords = kEntryEndpointWords + 1;
// Wraps a ring index with a single AND, which works for a power of two only; the assertion below
// holds the ring size to that.
constexpr std::uint32_t kRingMask = kVsockRingWords - 1;
constexpr std::uint16_t kSocketTaskPriority = 12;
constexpr std::uint32_t kSocketTaskStack = 4096;
constexpr int kStartStepMs = 10;
constexpr int kArpHardwareEther = 1;

static_assert(sizeof(ZorpEndpoint) == kEntryEndpointWords * sizeof(std::uint32_t));
static_assert((kVsockRingWords & kRingMask) == 0);

// Ties a system socket to the slot it serves, while the slot's registryIndex points back here.
// vsockOpen sets both links and vsockClose clears both, so that neither side is left pointing at a
// reused partner.
struct VsockRegistryEntry {
    bool used { false };
    std::optional<platform::Socket> socket;
    VsockInterface* interface {
        nullptr
    };
    std::int32_t slotId { -1 };
};

// The state word has its own semaphore, apart from the interface lock, so vsockState can be asked
// by code that holds the lock. The atomics pass start and stop signals between the calling thread
// and the socket task.
struct VsockLayerState {
    std::array<VsockSlot, kVsockSlots> slots;
    std::array<VsockRegistryEntry, kRegistryEntries> registry;
    VsockInterface interface;
    std::uint16_t stateSemaphore { 0 };
    std::uint16_t interfaceSemaphore { 0 };
    std::once_flag interfaceSemaphoreMade;
    std::uint16_t taskId { 0 };
    std::uint32_t state { kVsockStopped };
    bool started { false };
    std::atomic<bool> ready { false };
    std::atomic<bool> stopRequested { false };
    std::atomic<void (*)()> exitHook { nullptr };
    std::atomic<bool> hookDone { false };
    platform::WakeupEvent wakeup;
};

VsockLayerState& layer()
{
    static VsockLayerState instance;
    return instance;
}

std::uint16_t makeSemaphore(const char* name)
{
    ZorpSemaphoreParams params;
    // With a count of one the semaphore acts as a mutex: the first take passes and the next waits
    // for the give.
    params.initialCount = 1;
    params.name = name;
    std::uint16_t id = 0;
    createSemaphore(&id, &params);
    return id;
}

ZorpResult lockInterface(std::uint32_t zero, std::uint32_t take)
{
    if (zero != 0)
        return kVsockBadArgument;
    auto& state = layer();
    // The semaphore is made on the first lock, whichever thread comes first, and call_once keeps
    // two threads from making one each.
    std::call_once(state.interfaceSemaphoreMade,
        [&state] { state.interfaceSemaphore = makeSemaphore("VSWSINT"); });
    return take ? takeSemaphore(state.interfaceSemaphore)
                : giveSemaphore(state.interfaceSemaphore);
}

// Holds the interface lock for a scope.
class InterfaceLock {
public:
    InterfaceLock() { lockInterface(0, kVsockLockTake); }
    ~InterfaceLock() { lockInterface(0, kVsockLockGive); }
    InterfaceLock(const InterfaceLock&) = delete;
    InterfaceLock& operator=(const InterfaceLock&) = delete;
};

// Folds the system's error numbers into the layer's few codes. Callers must pass errno before
// another system call can change it. Would-block has a code of its own because the handlers take
// it as "try again" and report nothing.
ZorpResult codeOfError(int error)
{
    switch (error) {
    case EWOULDBLOCK: return kVsockWouldBlock;
    case ETIMEDOUT: return kVsockTimedOut;
    case ENOBUFS:
    case EMFILE:
    case ENFILE:
    case ENOMEM: return kVsockNoResources;
    case EFAULT:
    case ENOTSOCK:
    case EMSGSIZE:
    case EADDRNOTAVAIL:
    case EAFNOSUPPORT:
    case EDESTADDRREQ:
    case EPROTONOSUPPORT:
    case EPROTOTYPE:
    case ENOPROTOOPT:
    case ESOCKTNOSUPPORT:
    case EBADF: return kVsockBadArgument;
    case EINTR:
    case EACCES:
    case EPERM:
    case EINVAL:
    case EINPROGRESS:
    case EOPNOTSUPP:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOTCONN:
    case ESHUTDOWN:
    case EHOSTUNREACH:
    case EADDRINUSE: return kVsockBusy;
    default: return kVsockFailed;
    }
}

// Event values and several return values share one signed number: zero or more is a count or an
// id, and a negative number is a code.
std::int32_t asEventValue(ZorpResult code) { return static_cast<std::int32_t>(code); }

std::uint32_t ipv4Of(const ZorpAddress& address)
{
    std::uint32_t value = 0;
    std::memcpy(&value, address.address, kZorpIPv4Bytes);
    return value;
}

ZorpAddress addressOfIPv4(std::uint32_t value)
{
    ZorpAddress address;
    address.family = kZorpFamilyIPv4;
    std::memcpy(address.address, &value, kZorpIPv4Bytes);
    return address;
}

// The index of the interface that holds the address; 0 (the system's choice) when none does.
int interfaceIndexOf(std::uint32_t address)
{
    if (address == platform::kAnyAddress)
        return 0;
    auto interfaces = platform::interfaceAddresses();
    if (!interfaces)
        return 0;
    for (const auto& interface : *interfaces) {
        if (interface.address == address)
            return interface.index;
    }
    return 0;
}

// The callback runs at once on the calling thread, before report returns. A slot opened without a
// callback gets no events.
void report(VsockSlot& slot, std::int32_t slotId, std::uint32_t type, std::int32_t value)
{
    if (slot.options.callback)
        slot.options.callback(slotId, { type, value });
}

VsockSlot* slotById(VsockInterface* interface, std::int32_t slotId)
{
    // Negative ids are turned away here, so the code of a failed vsockReserveSlot can be passed on
    // as an id and is refused like any unknown slot.
    if (!interface || slotId < 0 || static_cast<std::uint32_t>(slotId) >= interface->slotCount)
        return nullptr;
    return &interface->slots[slotId];
}

platform::Socket* socketOf(const VsockSlot& slot)
{
    if (slot.registryIndex < 0)
        return nullptr;
    auto& entry = layer().registry[static_cast<std::size_t>(slot.registryIndex)];
    return entry.used && entry.socket ? &*entry.socket : nullptr;
}

// The checks before a close, a send and a receive: the layer runs, the slot exists and is open.
ZorpResult checkOpenSlot(VsockInterface* interface, std::int32_t slotId, VsockSlot** slot)
{
    // Returns before the slot is looked up, so the caller's pointer keeps the null it was set to.
    if (vsockState() != kVsockRunning)
        return kVsockBusy;
    *slot = slotById(interface, slotId);
    if (!*slot)
        return kVsockBadArgument;
    return (*slot)->state == kVsockSlotOpen ? kZorpOk : kVsockNotOpen;
}

ZorpResult checkDatagramSlot(VsockInterface* interface, std::int32_t slotId, VsockSlot** slot)
{
    auto result = checkOpenSlot(interface, slotId, slot);
    if (result != kZorpOk)
        return result;
    if (!socketOf(**slot))
        return kVsockNotOpen;
    return (*slot)->kind == kVsockKindDatagram ? kZorpOk : kVsockBusy;
}

void putWord(VsockReceiveQueue& queue, std::uint32_t& index, std::uint32_t word)
{
    queue.ring[index] = word;
    index = (index + 1) & kRingMask;
}

std::uint32_t takeWord(const VsockReceiveQueue& queue, std::uint32_t& index)
{
    auto word = queue.ring[index];
    index = (index + 1) & kRingMask;
    return word;
}

std::uint32_t freeWords(const VsockReceiveQueue& queue)
{
    // One word stays unused, because equal indices already mean an empty ring. In a ring of 8
    // words with read index 2 and write index 6, four are taken and (2 - 6 - 1) & 7 = 3 are free;
    // the unsigned wrap makes this right on either side of the ring's end.
    return (queue.readIndex - queue.writeIndex - 1) & kRingMask;
}

// Appends a datagram with its sender; kVsockNoResources when the ring has no room.
ZorpResult appendEntry(VsockReceiveQueue& queue, const ZorpEndpoint& sender,
    const std::uint8_t* data, std::uint32_t length)
{
    std::uint32_t dataWords = (length + 3) / 4;
    // The room is checked for the whole entry before the first word is written. A datagram of 5
    // bytes needs 8 + 2 = 10 words.
    if (kEntryHeaderWords + dataWords > freeWords(queue))
        return kVsockNoResources;
    std::uint32_t header[kEntryEndpointWords];
    std::memcpy(header, &sender, sizeof header);
    // Works on a copy of the write index, and the queue's own index moves after the last word, so
    // a reader sees the entry whole or not at all.
    auto index = queue.writeIndex;
    for (auto word : header)
        putWord(queue, index, word);
    putWord(queue, index, length);
    for (std::uint32_t word = 0; word < dataWords; ++word) {
        std::uint32_t value = 0;
        auto offset = word * 4;
        // The last word may be partly filled: of 5 bytes, the second word takes one and its other
        // three stay zero. Copying a full word there would read past the data.
        std::memcpy(&value, data + offset, length - offset < 4 ? length - offset : 4);
        putWord(queue, index, value);
    }
    queue.writeIndex = index;
    return kZorpOk;
}

// Takes the oldest datagram and answers its length, or a negative code. No buffer size is passed,
// so the buffer must have room for kZorpDatagramBytes, the longest entry copied out.
std::int32_t takeEntry(VsockReceiveQueue& queue, std::uint8_t* buffer, ZorpEndpoint* sender)
{
    if (queue.readIndex == queue.writeIndex)
        return asEventValue(kVsockNothing);
    auto index = queue.readIndex;
    std::uint32_t header[kEntryEndpointWords];
    for (auto& word : header)
        word = takeWord(queue, index);
    auto length = takeWord(queue, index);
    std::uint32_t dataWords = (length + 3) / 4;
    if (length > kZorpDatagramBytes) {
        // Skipped whole, so that the datagrams behind it still come out.
        queue.readIndex = (index + dataWords) & kRingMask;
        return asEventValue(kVsockTooLong);
    }
    for (std::uint32_t word = 0; word < dataWords; ++word) {
        auto value = takeWord(queue, index);
        auto offset = word * 4;
        std::memcpy(buffer + offset, &value, length - offset < 4 ? length - offset : 4);
    }
    queue.readIndex = index;
    if (sender)
        std::memcpy(sender, header, sizeof header);
    return static_cast<std::int32_t>(length);
}

VsockSlot* operationSlot(VsockInterface* interface, std::int32_t slotId)
{
    return slotById(interface, slotId);
}

void datagramReadable(VsockInterface* interface, std::int32_t slotId)
{
    auto* slot = slotById(interface, slotId);
    auto* socket = slot ? socketOf(*slot) : nullptr;
    if (!socket || slot->state != kVsockSlotOpen || slot->queue.state != kVsockQueueArmed)
        return;
    // Takes one datagram per pass; if more wait, the socket is readable again in the next pass. An
    // empty datagram is dropped without an event.
    platform::Endpoint from;
    int received = socket->receiveFrom(slot->receiveBuffer, kVsockReceiveBufferBytes, from);
    ZorpResult result = kZorpOk;
    if (received < 0) {
        result = codeOfError(errno);
        if (result == kVsockWouldBlock)
            return;
    } else if (received == 0) {
        return;
    } else {
        ZorpEndpoint sender;
        sender.port = from.port;
        sender.address = addressOfIPv4(from.address);
        // When the ring is full the datagram is lost, as it has already left the socket, and the
        // callback gets kVsockNoResources instead of a length.
        result = appendEntry(slot->queue, sender, slot->receiveBuffer,
            static_cast<std::uint32_t>(received));
    }
    slot->queue.lastResult = result;
    // While the callback runs the queue is not armed, so a vsockClose made from inside it does not
    // report an arrival a second time.
    slot->queue.state = kVsockQueueReporting;
    report(*slot, slotId, kVsockDatagramArrived, result == kZorpOk ? received : asEventValue(result));
    slot->queue.state = kVsockQueueArmed;
}

void finishSend(VsockSlot& slot, std::int32_t slotId, std::int32_t value)
{
    // The slot turns idle after the callback returns. A vsockSendTo made from inside the callback
    // for this slot is therefore answered with kVsockBusy.
    slot.sendState = kVsockSendReporting;
    report(slot, slotId, kVsockDatagramSent, value);
    slot.sendState = kVsockSendIdle;
}

// A send takes two passes. In the first the datagram goes out and the slot becomes Sent; in the
// next, when the socket is writable again, the callback gets the byte count. 100 bytes sent in one
// pass are reported as 100 in the following one.
void datagramWritable(VsockInterface* interface, std::int32_t slotId)
{
    auto* slot = slotById(interface, slotId);
    auto* socket = slot ? socketOf(*slot) : nullptr;
    if (!socket || slot->state != kVsockSlotOpen)
        return;
    if (slot->sendState == kVsockSendSent) {
        finishSend(*slot, slotId, slot->sendResult);
        return;
    }
    if (slot->sendState != kVsockSendRequested)
        return;
    platform::Endpoint target { ipv4Of(slot->destination.address), slot->destination.port };
    int sent = socket->sendTo(slot->sendData, static_cast<int>(slot->sendLength), target);
    if (sent >= 0) {
        slot->sendState = kVsockSendSent;
        slot->sendResult += sent;
        return;
    }
    auto code = codeOfError(errno);
    // On would-block the slot stays Requested, so the next writable pass tries again. Any other
    // error ends the send at once, with its code as the event value.
    if (code != kVsockWouldBlock)
        finishSend(*slot, slotId, asEventValue(code));
}

// One pass: the wait over the open sockets and the wake-up, then the handlers of every socket
// that is ready, each under the interface lock.
void socketPass()
{
    auto& state = layer();
    std::array<platform::DescriptorWait, kRegistryEntries + 1> waits {};
    std::array<std::int32_t, kRegistryEntries + 1> slotIds {};
    // Cleared before the slots are looked at: a signal that comes later, for a slot already passed
    // over, then still ends the wait below.
    state.wakeup.clear();
    // A stop asked for between the task's check and the clear above has lost its wake-up.
    if (state.stopRequested)
        return;
    waits[0].descriptor = state.wakeup.descriptor();
    waits[0].wantRead = true;
    std::size_t count = 1;
    {
        // The lock covers the gathering but not the wait. Held through a wait without time limit,
        // it would keep other threads from opening slots or taking datagrams.
        InterfaceLock lock;
        for (auto& entry : state.registry) {
            auto* slot = entry.used ? slotById(entry.interface, entry.slotId) : nullptr;
            if (!slot || !entry.socket || slot->state != kVsockSlotOpen)
                continue;
            auto& wait = waits[count];
            // A socket that wants nothing does not advance the count, so this place may hold
            // settings from the entry before and is cleared first.
            wait = {};
            wait.descriptor = entry.socket->descriptor();
            wait.wantRead = slot->queue.state == kVsockQueueArmed;
            wait.wantWrite = slot->sendState == kVsockSendRequested
                || slot->sendState == kVsockSendSent;
            if (!wait.wantRead && !wait.wantWrite)
                continue;
            slotIds[count++] = entry.slotId;
        }
    }
    // There is no time limit, so new work must signal the wake-up to be noticed. A failed wait
    // just ends the pass, and the task's loop begins the next.
    if (platform::waitForDescriptors(waits.data(), count, -1) <= 0)
        return;
    for (std::size_t index = 1; index < count; ++index) {
        if (!waits[index].readable && !waits[index].writable && !waits[index].exceptional)
            continue;
        // The lock was free during the wait, so a slot may have been closed or opened anew since.
        // The handlers check socket and state again, and because sockets do not block, a stale
        // "ready" ends in a quiet would-block.
        InterfaceLock lock;
        if (waits[index].readable)
            datagramReadable(&state.interface, slotIds[index]);
        if (waits[index].writable)
            datagramWritable(&state.interface, slotIds[index]);
    }
}

std::uint32_t socketTask()
{
    auto& state = layer();
    state.ready = true;
    while (!state.stopRequested)
        socketPass();
    // Runs after the last pass, when the task touches no slot any more; stopSocketLayer waits for
    // this call.
    if (auto hook = state.exitHook.load())
        hook();
    exitTask();
    return 0;
}

void raiseHookDone() { layer().hookDone = true; }

void clearSlots(VsockLayerState& state)
{
    for (auto& slot : state.slots) {
        slot.state = kVsockSlotFree;
        slot.registryIndex = -1;
        slot.kind = 0;
        slot.sendState = kVsockSendIdle;
        slot.queue.state = 0;
        slot.queue.readIndex = slot.queue.writeIndex = 0;
    }
    state.interface.slots = state.slots.data();
    state.interface.slotCount = kVsockSlots;
    state.interface.lock = lockInterface;
    state.interface.operations = { operationSlot, vsockClose, datagramReadable, datagramWritable };
    // vsockReserveSlot tests this flag, so it is set once slots, lock and operations are in place.
    state.interface.initialised = 1;
}

// Takes the first free registry entry; -1 when none.
std::int32_t takeRegistryEntry(VsockLayerState& state)
{
    // The entry is found but not yet marked; vsockOpen does that once the socket is open. It holds
    // the interface lock from the search to the mark, so two opens cannot get the same entry. With
    // 32 entries for 64 slots, the entries run out first.
    for (std::uint32_t index = 0; index < kRegistryEntries; ++index) {
        if (!state.registry[index].used)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

ZorpResult openDatagramSocket(platform::Socket& socket, const VsockOpenRequest& request,
    const VsockOptions& options)
{
    // A blocking receive would stop the one task that serves all sockets, and with it everyone
    // waiting for the interface lock.
    if (!socket.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0)
        || !socket.setNonBlocking(true))
        return codeOfError(errno);
    // Without a port or the flag the socket stays unbound and the system picks its address at the
    // first send. The flag with port 0 binds the given address and leaves just the port to the
    // system.
    bool bind = request.localPort != 0 || (options.flags & kVsockBindAddressFlag);
    if (bind && !socket.bind({ ipv4Of(request.localAddress), request.localPort }))
        return codeOfError(errno);
    // Without this option the system refuses to send to a broadcast address.
    if (!socket.setOption(platform::Socket::Option::Broadcast, 1))
        return codeOfError(errno);
    return kZorpOk;
}

// Which wireless or Ethernet interface counts as adapter n (from 1), or the loopback for 0.
bool adapterMatches(const platform::InterfaceAddress& interface, std::int32_t adapterIndex)
{
    if (adapterIndex == 0)
        return interface.loopback && interface.running && interface.address != 0;
    if (interface.loopback)
        return false;
    // Interfaces of other kinds are left out of the count, so they do not shift the numbers of the
    // adapters behind them.
    auto facts = platform::interfaceFacts({}, interface.name);
    return facts.hardwareType == kArpHardwareEther || facts.wireless;
}

} // namespace

ZorpResult startSocketLayer()
{
    // Any state but stopped answers kZorpOk, so a repeated start does nothing and makes no second
    // task.
    if (vsockState() != kVsockStopped)
        return kZorpOk;
    auto& state = layer();
    if (!state.stateSemaphore)
        state.stateSemaphore = makeSemaphore("VSWSIF");
    // Taking the lock once and giving it back creates its semaphore before the task exists.
    lockInterface(0, kVsockLockTake);
    lockInterface(0, kVsockLockGive);
    // A layer started again begins with the flags of a first start.
    state.ready = false;
    // Must be cleared before the task is made: it reads the flag first thing, and a true left from
    // the last stop would end it at once.
    state.stopRequested = false;
    state.exitHook = nullptr;
    state.hookDone = false;
    if (startSocketTask() != kZorpOk)
        return kZorpFailed;
    vsockSetState(kVsockStarting);
    // The table is cleared on the first start alone. Slots still open at a stop keep their sockets
    // and are served again after the next start.
    if (!state.started) {
        state.started = true;
        InterfaceLock lock;
        clearSlots(state);
    }
    // Waits in steps of 10 ms until the task itself reports that it runs. Until the state changes
    // below, checkOpenSlot turns calls away with kVsockBusy.
    while (!state.ready)
        platform::sleepMilliseconds(kStartStepMs);
    vsockSetState(kVsockRunning);
    return kZorpOk;
}

ZorpResult startSocketTask()
{
    auto id = freeTaskId();
    if (!id)
        return kZorpFailed;
    ZorpTaskParams params;
    params.entry = socketTask;
    params.priority = kSocketTaskPriority;
    params.stackSize = kSocketTaskStack;
    params.name = "VSOCK";
    if (createTask(id, &params) != kZorpOk)
        return kZorpFailed;
    // Kept for stopSocketLayer, which deletes the task by this id.
    layer().taskId = id;
    return startTask(id) == kZorpOk ? kZorpOk : kZorpFailed;
}

// Waits until the task has left its loop, so it must not be called from a slot's callback: that
// runs on the task, which would then wait for itself.
void stopSocketLayer()
{
    if (vsockState() != kVsockRunning)
        return;
    auto& state = layer();
    // The hook is set before the stop flag. In the other order the task could end without finding
    // a hook, and the wait below would not finish.
    state.exitHook = raiseHookDone;
    state.stopRequested = true;
    // The task may sleep in a wait without time limit, so the flag alone would not reach it.
    state.wakeup.signal();
    while (!state.hookDone)
        platform::sleepMilliseconds(kStartStepMs);
    // The ended task's slot is freed, so that each start takes one slot only.
    deleteTask(state.taskId);
    state.taskId = 0;
    vsockSetState(kVsockStopped);
}

std::uint32_t vsockState()
{
    auto& state = layer();
    // Before the first start there is no semaphore yet, and the state is read directly.
    if (!state.stateSemaphore)
        return state.state;
    takeSemaphore(state.stateSemaphore);
    auto current = state.state;
    giveSemaphore(state.stateSemaphore);
    return current;
}

std::uint32_t vsockSetState(std::uint32_t newState)
{
    auto& state = layer();
    if (state.stateSemaphore)
        takeSemaphore(state.stateSemaphore);
    auto previous = state.state;
    state.state = newState;
    if (state.stateSemaphore)
        giveSemaphore(state.stateSemaphore);
    return previous;
}

VsockInterface* vsockInterface() { return &layer().interface; }

// Marks the slot under the lock, so two callers cannot get the same id. The slot stays taken until
// an open that fails or a later close frees it.
std::int32_t vsockReserveSlot(VsockInterface* interface)
{
    if (!interface || !interface->initialised)
        return asEventValue(kVsockBusy);
    InterfaceLock lock;
    for (std::uint32_t id = 0; id < interface->slotCount; ++id) {
        if (interface->slots[id].state == kVsockSlotFree) {
            interface->slots[id].state = kVsockSlotReserved;
            return static_cast<std::int32_t>(id);
        }
    }
    return asEventValue(kVsockNoResources);
}

// Opens a datagram socket in a slot, reserved or free. Once the slot is found usable, a failure
// sets it free again, so the caller loses its reservation and needs a new one. Request and options
// are copied, as the callback and the local address are needed later.
ZorpResult vsockOpen(VsockInterface* interface, std::int32_t slotId,
    const VsockOpenRequest* request, const VsockOptions* options, std::uint32_t)
{
    auto* slot = slotById(interface, slotId);
    if (!slot || !request || !options)
        return kVsockBadArgument;
    auto& state = layer();
    InterfaceLock lock;
    if (slot->state != kVsockSlotFree && slot->state != kVsockSlotReserved)
        return kVsockBusy;
    if (request->type != kVsockOpenDatagram || request->localAddress.family != kZorpFamilyIPv4) {
        slot->state = kVsockSlotFree;
        return kVsockBadArgument;
    }
    slot->state = kVsockSlotReserved;
    slot->request = *request;
    slot->options = *options;
    slot->kind = kVsockKindDatagram;
    auto registryIndex = takeRegistryEntry(state);
    if (registryIndex < 0) {
        slot->state = kVsockSlotFree;
        return kVsockNoResources;
    }
    auto& entry = state.registry[static_cast<std::size_t>(registryIndex)];
    entry.socket.emplace();
    // The error code is worked out before the socket is reset, since closing it could change
    // errno.
    auto result = openDatagramSocket(*entry.socket, *request, *options);
    if (result != kZorpOk) {
        entry.socket.reset();
        slot->state = kVsockSlotFree;
        slot->kind = 0;
        return result;
    }
    entry.used = true;
    entry.interface = interface;
    entry.slotId = slotId;
    slot->registryIndex = registryIndex;
    slot->queue.state = kVsockQueueArmed;
    slot->queue.readIndex = slot->queue.writeIndex = 0;
    slot->sendState = kVsockSendIdle;
    slot->state = kVsockSlotOpen;
    // The task may be waiting on the old set of sockets; without the wake-up it would not watch
    // this one until something else stirred.
    state.wakeup.signal();
    return kZorpOk;
}

// The socket goes first, then the pending send and the armed receiver each get a last event with
// kVsockNotOpen. The slot is freed after these callbacks, so it cannot be handed out while they
// run. Datagrams still in the ring can no longer be read.
ZorpResult vsockClose(VsockInterface* interface, std::int32_t slotId, std::uint32_t)
{
    VsockSlot* slot = nullptr;
    auto result = checkOpenSlot(interface, slotId, &slot);
    if (result != kZorpOk)
        return result;
    auto& state = layer();
    if (slot->registryIndex >= 0) {
        auto& entry = state.registry[static_cast<std::size_t>(slot->registryIndex)];
        entry.socket.reset();
        entry.used = false;
        entry.interface = nullptr;
        entry.slotId = -1;
    }
    if (slot->sendState == kVsockSendRequested || slot->sendState == kVsockSendSent)
        finishSend(*slot, slotId, asEventValue(kVsockNotOpen));
    if (slot->queue.state == kVsockQueueArmed)
        report(*slot, slotId, kVsockDatagramArrived, asEventValue(kVsockNotOpen));
    slot->queue.state = 0;
    slot->state = kVsockSlotFree;
    slot->registryIndex = -1;
    slot->kind = 0;
    state.wakeup.signal();
    return kZorpOk;
}

// Only notes the request, and kVsockWouldBlock is the answer for an accepted send. The data is not
// copied: the caller must keep it unchanged until the kVsockDatagramSent event. Each slot takes
// one send at a time.
ZorpResult vsockSendTo(VsockInterface* interface, std::int32_t slotId, const std::uint8_t* data,
    std::uint32_t length, const ZorpEndpoint* destination, std::uint32_t)
{
    VsockSlot* slot = nullptr;
    auto result = checkDatagramSlot(interface, slotId, &slot);
    if (result != kZorpOk)
        return result;
    if (!data || !destination || destination->address.family != kZorpFamilyIPv4)
        return kVsockBadArgument;
    if (slot->sendState != kVsockSendIdle)
        return kVsockBusy;
    slot->destination = *destination;
    slot->sendData = data;
    slot->sendLength = length;
    slot->sendResult = 0;
    slot->sendState = kVsockSendRequested;
    layer().wakeup.signal();
    return kVsockWouldBlock;
}

std::int32_t vsockReceiveFrom(VsockInterface* interface, std::int32_t slotId, std::uint8_t* buffer,
    ZorpEndpoint* sender)
{
    if (!buffer)
        return asEventValue(kVsockBadArgument);
    // Keeps the socket task from appending to the ring while an entry is taken out.
    InterfaceLock lock;
    VsockSlot* slot = nullptr;
    auto result = checkDatagramSlot(interface, slotId, &slot);
    if (result != kZorpOk)
        return asEventValue(result);
    return takeEntry(slot->queue, buffer, sender);
}

// The slot id is not used: the group is joined on every open datagram slot, each on the interface
// that holds its local address. The result is that of the last such slot, and kZorpOk when there
// is none.
ZorpResult vsockJoinGroup(VsockInterface* interface, std::int32_t, const ZorpAddress* group)
{
    if (!interface || !group)
        return kVsockBadArgument;
    ZorpResult result = kZorpOk;
    for (std::uint32_t id = 0; id < interface->slotCount; ++id) {
        auto& slot = interface->slots[id];
        auto* socket = socketOf(slot);
        if (slot.state != kVsockSlotOpen || slot.kind != kVsockKindDatagram || !socket)
            continue;
        result = kZorpOk;
        if (slot.request.localAddress.family != kZorpFamilyIPv4
            || group->family != kZorpFamilyIPv4)
            continue;
        auto index = interfaceIndexOf(ipv4Of(slot.request.localAddress));
        if (!socket->joinGroup(ipv4Of(*group), index))
            result = codeOfError(errno);
    }
    return result;
}

ZorpResult vsockSetMulticastInterface(VsockInterface* interface, std::int32_t slotId)
{
    auto* slot = slotById(interface, slotId);
    auto* socket = slot ? socketOf(*slot) : nullptr;
    if (!socket || slot->state != kVsockSlotOpen)
        return kVsockNotOpen;
    // Outgoing multicast follows the slot's local address. A slot bound to no particular address
    // gives index 0, the system's choice.
    auto index = interfaceIndexOf(ipv4Of(slot->request.localAddress));
    return socket->setMulticastInterface(index) ? kZorpOk : codeOfError(errno);
}

// Writes one entry at most, whatever the maximum. The answer is the number written or a negative
// code; asking for IPv6 addresses of an existing adapter gives 0.
std::int32_t vsockListAddresses(std::int32_t adapterIndex, std::uint32_t family,
    VsockAddressEntry* entries, std::uint32_t maximum)
{
    bool knownFamily = family == kZorpFamilyNone || family == kZorpFamilyIPv4
        || family == kZorpFamilyIPv6;
    if (adapterIndex < 0 || !knownFamily || !entries || maximum == 0)
        return asEventValue(kVsockBadArgument);
    auto interfaces = platform::interfaceAddresses();
    if (!interfaces)
        return asEventValue(kZorpFailed);
    std::int32_t seen = 0;
    for (const auto& interface : *interfaces) {
        if (!adapterMatches(interface, adapterIndex))
            continue;
        // Counts matching adapters in the system's order. For adapter 2 the first match makes seen
        // 1 and is passed over, the second makes it 2 and is taken. The loopback, 0, is not
        // counted.
        if (adapterIndex > 0 && ++seen != adapterIndex)
            continue;
        if (family == kZorpFamilyIPv6 || interface.address == 0)
            return 0;
        entries[0] = { addressOfIPv4(interface.address), addressOfIPv4(interface.netmask) };
        return 1;
    }
    // Past the last adapter the code is kVsockNotOpen, so a caller counting up from 1 can tell the
    // end of the list from a failed query.
    return asEventValue(adapterIndex == 0 ? kZorpFailed : kVsockNotOpen);
}

ZorpResult parseIPv4Address(const char* text, ZorpAddress* address)
{
    if (!address)
        return kVsockBadArgument;
    if (!text || !*text)
        return kZorpFailed;
    std::uint8_t octets[kZorpIPv4Bytes] {};
    const char* at = text;
    for (std::size_t octet = 0; octet < kZorpIPv4Bytes; ++octet) {
        bool last = octet + 1 == kZorpIPv4Bytes;
        if (*at < '0' || *at > '9')
            return kZorpFailed;
        if (*at == '0') {
            ++at;
            if (last && *at)
                return kVsockFailed;
            if (!last && *at++ != '.')
                return kZorpFailed;
            continue;
        }
        std::uint32_t value = 0;
        for (; *at && (last || *at != '.'); ++at) {
            if (*at < '0' || *at > '9')
                continue;
            value = value * 10 + static_cast<std::uint32_t>(*at - '0');
            // Checked after each digit, so the value stays at 2559 or less and cannot overflow,
            // however long the text is.
            if (value > 255)
                return kZorpFailed;
        }
        if (!last && *at++ != '.')
            return kZorpFailed;
        octets[octet] = static_cast<std::uint8_t>(value);
    }
    *address = {};
    address->family = kZorpFamilyIPv4;
    std::memcpy(address->address, octets, sizeof octets);
    return kZorpOk;
}

} // namespace ZORP
