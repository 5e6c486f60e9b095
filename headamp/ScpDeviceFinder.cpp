/*
 * Turns the announcements of stage boxes into SCP clients and decides which of them publish. An
 * announcement is classified on the service task, changes an address list and posts a message;
 * syncClients then creates, starts or drops clients on the main thread. A started client reports
 * through clientReady, where it is published if its device name feeds a port, or else parked and
 * stopped. refresh reads the Dante subscriptions again and makes the same decision for the clients
 * already known. The lists and port tables are shared under one lock, which must let its owner
 * enter again, since setInterfaceName calls syncClients while holding it.
 */
#include "headamp/ScpDeviceFinder.h"

#include "headamp/scp/PRAM_QVMSCPClient.h"
#include "headamp/scp/PRAM_VoaSCPClient.h"
#include "headamp/zorp/VsockLayer.h"
#include "headamp/zorp/ZorpCore.h"
#include "headamp/zorp/ZorpOsLayer.h"

#include "base/core/thread/FLockGuard.h"
#include "base/modules/headamp/IHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"
#include "platform/network/NetworkInterfaces.h"
#include "platform/loop/SystemClock.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

using namespace Quillmark;

namespace PRAM {

namespace {

// The one started finder; cleared first at teardown, so that late callbacks do nothing.
std::atomic<ScpDeviceFinder*> g_startedFinder { nullptr };

// Maker and model must both match exactly, case included, for classify to accept a unit; family
// then picks the client class.
struct AcceptedModel {
    const char* maker;
    const char* model;
    ScpDeviceFinder::Family family;
};

// An announcement whose pair is not in this table is ignored by onDeviceFound, so a new model
// needs a row here before it gets a client.
constexpr AcceptedModel kAcceptedModels[] = {
    { "Ulmero", "Voa-L", ScpDeviceFinder::Family::Voa },
    { "Ulmero", "Voa-M", ScpDeviceFinder::Family::Voa },
    { "Ulmero", "Voa-S", ScpDeviceFinder::Family::Voa },
    { "Ulmero", "Voa-L2", ScpDeviceFinder::Family::Voa },
    { "Ulmero", "Voa-M2", ScpDeviceFinder::Family::Voa },
    { "ZUX", "QVM-8", ScpDeviceFinder::Family::Qvm },
};

// The payload's strings read: maker and model.
constexpr std::size_t kPayloadStrings = 4;

std::string dottedAddress(const std::uint8_t* bytes)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

void removeFrom(std::vector<IPRAM_SCPClient*>& list, IPRAM_SCPClient* client)
{
    // All entries of the client go, and a client that is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), client), list.end());
}

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool sameName(IPRAM_SCPClient* client, const String& name)
{
    return client->getDeviceName().compare(name) == 0;
}

// An interface the search may use: up, with an IPv4 address, Ethernet or wireless.
bool isSearchable(const platform::InterfaceAddress& entry, const platform::InterfaceFacts& facts)
{
    if (!entry.running || entry.address == 0 || entry.loopback)
        return false;
    return facts.operationalState == "up" && (facts.hardwareType == 1 || facts.wireless);
}

// The names of a comma-separated list; an empty text names none.
std::vector<std::string> namesOfList(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin < list.size()) {
        // Without a further comma find answers npos, which min turns into the end of the text.
        // Empty names are skipped: "eth0,,eth1" gives "eth0" and "eth1".
        const std::size_t end = std::min(list.find(',', begin), list.size());
        if (end > begin)
            names.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

} // namespace

ScpDeviceFinder::ScpDeviceFinder(IHostServiceDirectory* hostContext, Dante::IHandler* dante)
    : host(hostContext)
    , finderDante(dante)
{
}

// The order matters: discovery ends first, then pending messages are cancelled, then the clients
// stop. With group at 0, a clientGone that arrives during those stops posts nothing.
ScpDeviceFinder::~ScpDeviceFinder()
{
    if (g_startedFinder.load() == this) {
        g_startedFinder.store(nullptr);
        stopDiscovery();
    }
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (group != 0)
            messenger->removeGroup(group);
    }
    group = 0;
    for (auto& [address, client] : clients)
        client->stop();
    // Both lists hold plain pointers to objects that clients owns, so they are emptied before the
    // owners let go.
    published.clear();
    parked.clear();
    clients.clear();
}

void ScpDeviceFinder::setNetworkNames(std::vector<std::string> names)
{
    QM_ASSERT(!started, "the networks are chosen before start");
    networkNames = std::move(names);
}

void ScpDeviceFinder::start()
{
    // While another finder runs, this one stays unstarted, and its destructor then leaves the
    // discovery alone because the global pointer is not its own.
    if (g_startedFinder.load())
        return;
    g_startedFinder.store(this);
    started = true;
    if (!networkNames) {
        if (auto list = platform::environmentValue(kNetworksVariable))
            networkNames = namesOfList(*list);
    }
    // The group comes before discovery and refresh, because postPortUpdate drops its message while
    // group is 0.
    if (FMessenger* messenger = FMessenger::instance())
        group = messenger->createGroup();
    startDiscovery();
    refresh();
}

void ScpDeviceFinder::startDiscovery()
{
    ZORP::initOsLayer();
    ZORP::startSocketLayer();
    ZORP::startService();
    // The calling thread is held here for at most 25 asks of 200 ms, which is 5 seconds. After
    // that the start goes on even without an accepted observer.
    for (int ask = 0; ask < kLibraryAsks && ZORP::addObserver(&ScpDeviceFinder::onDeviceFound) != ZORP::kZorpOk; ++ask)
        platform::sleepMilliseconds(kObserverRetryMs);
    platform::sleepMilliseconds(kSettleMs);
    std::vector<ZORP::ZorpServiceRequest> requests;
    for (const Network& network : findNetworks())
        requests.push_back(searchRequest(network));
    // Without a network the service stays up but no search is sent.
    if (requests.empty())
        return;
    const auto count = static_cast<std::uint32_t>(requests.size());
    for (int ask = 0; ask < kLibraryAsks; ++ask) {
        // Three outcomes: a bad argument stops the services and asks again at once, a library that
        // is not initialised is asked again after a pause, and any other result, success included,
        // ends the loop. Both kinds of repeat use up one of the asks.
        const ZORP::ZorpResult result = ZORP::startServices(requests.data(), count);
        // Services already started are stopped and started again.
        if (result == ZORP::kZorpBadArgument) {
            ZORP::stopServices();
            continue;
        }
        if (result != ZORP::kZorpNotInitialised)
            return;
        platform::sleepMilliseconds(kObserverRetryMs);
    }
}

void ScpDeviceFinder::stopDiscovery()
{
    // Asked again only while the library reports itself not initialised; any other answer lets the
    // teardown go on to the service and the socket layer.
    for (int ask = 0; ask < kLibraryAsks && ZORP::stopServices() == ZORP::kZorpNotInitialised; ++ask)
        platform::sleepMilliseconds(kObserverRetryMs);
    ZORP::stopService();
    if (ZORP::vsockState() != ZORP::kVsockStopped)
        ZORP::stopSocketLayer();
}

// The first IPv4 address of each interface, with its adapter's hardware address.
std::vector<ScpDeviceFinder::Network> ScpDeviceFinder::findNetworks() const
{
    std::vector<Network> networks;
    const auto entries = platform::interfaceAddresses();
    if (!entries)
        return networks;
    const auto adapters = platform::networkAdapters();
    const platform::InterfaceSources sources;
    for (const platform::InterfaceAddress& entry : *entries) {
        // Interfaces chosen by name need just an address: link state, hardware type and loopback
        // are not looked at, so a test can name the loopback interface. Without names,
        // isSearchable decides.
        const bool wanted = networkNames ? contains(*networkNames, entry.name) && entry.address != 0
                                         : isSearchable(entry, platform::interfaceFacts(sources, entry.name));
        if (!wanted)
            continue;
        Network network { entry.name, entry.address, entry.netmask, {} };
        if (!adapters.isError()) {
            for (const platform::NetworkAdapter& adapter : adapters.value()) {
                // The size test keeps the copy within the fixed array. A network whose adapter is
                // not found by name keeps a hardware address of zeros.
                if (adapter.name == entry.name && adapter.physicalAddress.size() == ZORP::kZorpHardwareAddressBytes)
                    std::memcpy(network.hardwareAddress, adapter.physicalAddress.data(), ZORP::kZorpHardwareAddressBytes);
            }
        }
        networks.push_back(network);
    }
    return networks;
}

ZORP::ZorpServiceRequest ScpDeviceFinder::searchRequest(const Network& network)
{
    ZORP::ZorpServiceRequest request;
    request.kind = ZORP::kZorpQuery;
    std::memcpy(request.hardwareAddress, network.hardwareAddress, ZORP::kZorpHardwareAddressBytes);
    request.localAddress.family = ZORP::kZorpFamilyIPv4;
    // Address and mask are copied without swapping, so Network has to hold them with the first
    // octet lowest in memory, the order kDiscoveryGroup is written in.
    std::memcpy(request.localAddress.address, &network.address, ZORP::kZorpIPv4Bytes);
    request.netmask.family = ZORP::kZorpFamilyIPv4;
    std::memcpy(request.netmask.address, &network.netmask, ZORP::kZorpIPv4Bytes);
    request.port = kDiscoveryPort;
    request.destination.family = ZORP::kZorpFamilyIPv4;
    std::memcpy(request.destination.address, kDiscoveryGroup, ZORP::kZorpIPv4Bytes);
    // The length leaves out the terminator: 8 for "_ulm-scp".
    request.nameLength = static_cast<std::uint8_t>(std::strlen(kServiceName));
    request.name = reinterpret_cast<const std::uint8_t*>(kServiceName);
    request.intervalMs = kQueryIntervalMs;
    return request;
}

std::optional<ScpDeviceFinder::Family> ScpDeviceFinder::classify(std::span<const uint8> payload)
{
    // The payload is a row of strings, each led by a length byte: 3 "ZUX" 5 "QVM-8" gives family
    // Qvm. Reading stops at the end of the payload or at a string that is cut short, and the
    // strings not reached stay empty. The two after maker and model have no influence on the
    // result.
    std::string strings[kPayloadStrings];
    std::size_t offset = 0;
    for (std::string& text : strings) {
        if (offset >= payload.size())
            break;
        const std::size_t length = payload[offset++];
        // After the length byte offset is at most the payload's size, so the subtraction cannot
        // wrap, and a length beyond the remaining bytes ends the reading.
        if (length > payload.size() - offset)
            break;
        text.assign(reinterpret_cast<const char*>(payload.data() + offset), length);
        offset += length;
    }
    for (const AcceptedModel& accepted : kAcceptedModels) {
        if (strings[0] == accepted.maker && strings[1] == accepted.model)
            return accepted.family;
    }
    return std::nullopt;
}

int32 ScpDeviceFinder::unitChannelIndex(const char* name)
{
    QM_ASSERT(name, "a channel name");
    // Text before the first digit is skipped and text after the number is ignored: "Mic 12 L"
    // gives 11. Without a digit the answer is -1, and "0" gives -1 as well.
    const char* digit = name;
    while (*digit && !std::isdigit(static_cast<unsigned char>(*digit)))
        ++digit;
    if (!*digit)
        return -1;
    int32 number = 0;
    // The limit is tested before each digit, so number reaches 999999 at most and cannot overflow.
    for (; std::isdigit(static_cast<unsigned char>(*digit)) && number < 100000; ++digit)
        number = number * 10 + (*digit - '0');
    return number - 1;
}

// Service task, with the library's main lock held: only the lists change here; the clients
// follow on the main thread, which owns their idle calls and value dependents.
void ScpDeviceFinder::onDeviceFound(const ZORP::ZorpHostInfo& host, bool alive)
{
    ScpDeviceFinder* finder = g_startedFinder.load();
    if (!finder)
        return;
    // The announced length is cut to the payload array's size, so classify does not read past it.
    const auto family = classify({ host.payload, std::min<std::size_t>(host.payloadLength, ZORP::kZorpPayloadBytes) });
    if (!family || host.address.family != ZORP::kZorpFamilyIPv4)
        return;
    const std::string address = dottedAddress(host.address.address);
    {
        FLockGuard guard(&finder->lock);
        std::vector<std::string>& list = finder->addressesOf(*family);
        // A unit announced repeatedly keeps a single entry, and the loss of an unknown one changes
        // nothing. The list is chosen by the family in this announcement.
        const bool known = contains(list, address);
        if (alive && !known)
            list.push_back(address);
        if (!alive && known)
            list.erase(std::find(list.begin(), list.end(), address));
    }
    // Posted after the guard's scope has ended, and also when the list did not change, so a
    // repeated announcement starts the known clients again unless they are parked.
    finder->postSync();
}

void ScpDeviceFinder::postSync()
{
    // Without a messenger the request is dropped, but the address stays in its list and the next
    // sync picks it up.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<CmObject*>(this), new FMessage(kSyncMessage), true);
}

int32 ScpDeviceFinder::handleMessage(FMessage& message)
{
    if (message.isMessage(kSyncMessage)) {
        syncClients();
        return 1;
    }
    return CmObject::handleMessage(message);
}

void ScpDeviceFinder::syncClients()
{
    FLockGuard guard(&lock);
    // Until an interface name is set no client is made or dropped. The address lists keep filling
    // meanwhile, and setInterfaceName runs the sync again once there is a name.
    if (interfaceName.isEmpty())
        return;
    for (const std::string& address : voaAddresses)
        startOrCreate(address, Family::Voa);
    for (const std::string& address : qvmAddresses)
        startOrCreate(address, Family::Qvm);
    // The client of a unit that went is stopped and dropped, so that the map holds the units
    // that are there however many come and go; one that comes back gets a new client.
    for (auto entry = clients.begin(); entry != clients.end();) {
        if (contains(voaAddresses, entry->first) || contains(qvmAddresses, entry->first)) {
            ++entry;
            continue;
        }
        PRAM_SCPClient* client = entry->second.get();
        // The client leaves parked and published before the map entry goes, since both lists hold
        // plain pointers and erase gives up the map's reference. stop comes before the removal
        // from published, so a clientGone sent from it still finds the client there.
        unpark(client);
        client->stop();
        removeFrom(published, client);
        entry = clients.erase(entry);
    }
}

void ScpDeviceFinder::startOrCreate(const std::string& address, Family family)
{
    // The caller holds the lock. The family counts only when a client is made; an address that
    // already has one keeps it.
    auto found = clients.find(address);
    if (found == clients.end()) {
        const String text(address.c_str());
        OPtr<PRAM_SCPClient> made = family == Family::Voa
            ? OPtr<PRAM_SCPClient>(adoptRef(new PRAM_VoaSCPClient(host, this, text)))
            : OPtr<PRAM_SCPClient>(adoptRef(new PRAM_QVMSCPClient(host, this, text)));
        found = clients.emplace(address, std::move(made)).first;
    }
    // A parked client stays stopped until a refresh finds a port its unit feeds; otherwise
    // every other unit's announcement would connect it again.
    if (std::find(parked.begin(), parked.end(), found->second.get()) != parked.end())
        return;
    found->second->start();
}

void ScpDeviceFinder::setDanteHandler(Dante::IHandler* dante)
{
    FLockGuard guard(&lock);
    finderDante = dante;
}

void ScpDeviceFinder::setInterfaceName(const String& name)
{
    FLockGuard guard(&lock);
    // Setting the same name again does nothing, so running clients are not disturbed.
    if (name.compare(interfaceName) == 0)
        return;
    for (auto& [address, client] : clients) {
        if (!contains(voaAddresses, address) && !contains(qvmAddresses, address))
            client->stop();
    }
    // The port tables still describe the former interface until refresh is called. With an empty
    // name the sync returns at once.
    interfaceName = name;
    syncClients();
}

void ScpDeviceFinder::refresh()
{
    // Works in two passes: first the tables are rebuilt and clients that now feed a port are
    // started or published, then the published ones that feed none are parked and stopped. Without
    // a Dante handler or interface name the tables stay empty, so the second pass covers all
    // published clients.
    FLockGuard guard(&lock);
    portSources.clear();
    portChannels.clear();
    if (finderDante && !interfaceName.isEmpty()) {
        const char* pc = interfaceName.narrowText();
        const int32 count = finderDante->getChannelCount(pc, true);
        for (int32 channel = 0; channel < count; ++channel) {
            const char* device = finderDante->getSubscribedDevice(pc, channel);
            const char* unitChannel = finderDante->getSubscribedChannel(pc, channel);
            // A channel without a subscription still takes an entry in both tables, because the
            // index in them is the port number. If channel 1 of 3 is free, channel 2 must still be
            // found at index 2.
            if (!device || !unitChannel) {
                portSources.emplace_back();
                portChannels.push_back(-1);
                continue;
            }
            const String source(device);
            portSources.push_back(source);
            portChannels.push_back(unitChannelIndex(unitChannel));
            // One unit often feeds several ports; once its client is published and ready, the
            // later ports need only their table entries.
            if (hasReadySource(source))
                continue;
            auto waiting = std::find_if(parked.begin(), parked.end(), [&](IPRAM_SCPClient* client) { return sameName(client, source); });
            // The client stays in the parked list for now; clientReady takes it out when it
            // reports.
            if (waiting != parked.end())
                (*waiting)->start();
            for (auto& [address, client] : clients) {
                // Catches a client that is ready but not published, for which no new clientReady
                // has to be awaited.
                if (client->isReady() && sameName(client.get(), source)) {
                    client->publishValues();
                    published.push_back(client.get());
                    break;
                }
            }
        }
    }
    // The loop runs over a copy, because a clientGone that arrives during stop erases from
    // published and would upset the iteration.
    const std::vector<IPRAM_SCPClient*> before = published;
    for (IPRAM_SCPClient* client : before) {
        if (isPortSource(client->getDeviceName()))
            continue;
        // Parked before it is stopped, so that the next sync does not start it again.
        park(client);
        client->stop();
    }
    // Sent after each refresh, changed or not, since the channel numbers may differ even when the
    // clients are the same.
    postPortUpdate();
}

void ScpDeviceFinder::clientReady(IPRAM_SCPClient* client)
{
    FLockGuard guard(&lock);
    // A repeated report from a published client changes nothing and sends no message.
    if (isPublished(client))
        return;
    // Before the first refresh with an interface name the table is empty, so a client that gets
    // ready is parked here; refresh starts it again once a port names its unit.
    if (!isPortSource(client->getDeviceName())) {
        park(client);
        client->stop();
        return;
    }
    unpark(client);
    // The values are published before the port message goes out, so that its receivers can already
    // use them.
    client->publishValues();
    published.push_back(client);
    postPortUpdate();
}

void ScpDeviceFinder::clientGone(IPRAM_SCPClient* client)
{
    FLockGuard guard(&lock);
    // A parked client's stop also ends here without a message, since no port was showing it.
    if (!isPublished(client))
        return;
    removeFrom(published, client);
    postPortUpdate();
}

IPRAM_SCPClient* ScpDeviceFinder::findClientByPort(int32 port)
{
    FLockGuard guard(&lock);
    // Null covers a port out of range, a port without a subscription and, below, a unit whose
    // client is not published. The test for an empty source keeps a client without a name from
    // matching a free port.
    if (port < 0 || port >= static_cast<int32>(portSources.size()) || portSources[port].isEmpty())
        return nullptr;
    for (IPRAM_SCPClient* client : published) {
        if (sameName(client, portSources[port]))
            return client;
    }
    return nullptr;
}

int32 ScpDeviceFinder::getPortChannel(int32 port)
{
    FLockGuard guard(&lock);
    // -1 stands for a port out of range, a free port and a unit channel whose name holds no
    // number.
    if (port < 0 || port >= static_cast<int32>(portChannels.size()))
        return -1;
    return portChannels[port];
}

std::vector<IPRAM_SCPClient*> ScpDeviceFinder::getClients()
{
    FLockGuard guard(&lock);
    // The list is a copy, but its pointers are not counted references: they last only as long as
    // the finder keeps the clients.
    return published;
}

IPRAM_SCPClient* ScpDeviceFinder::clientAt(const std::string& address)
{
    FLockGuard guard(&lock);
    // Finds clients in any state, parked or not yet ready, unlike findClientByPort.
    auto found = clients.find(address);
    return found == clients.end() ? nullptr : found->second.get();
}

std::size_t ScpDeviceFinder::clientCount()
{
    FLockGuard guard(&lock);
    return clients.size();
}

int32 ScpDeviceFinder::portCount()
{
    FLockGuard guard(&lock);
    return static_cast<int32>(portSources.size());
}

// Only marks the client, once at most; callers stop it themselves. The mark is what startOrCreate
// looks at.
void ScpDeviceFinder::park(IPRAM_SCPClient* client)
{
    if (std::find(parked.begin(), parked.end(), client) == parked.end())
        parked.push_back(client);
}

void ScpDeviceFinder::unpark(IPRAM_SCPClient* client)
{
    removeFrom(parked, client);
}

bool ScpDeviceFinder::isPublished(IPRAM_SCPClient* client) const
{
    return std::find(published.begin(), published.end(), client) != published.end();
}

bool ScpDeviceFinder::hasReadySource(const String& name) const
{
    // Being listed is not enough: a published client that is no longer ready does not count, so
    // refresh goes on to look for another one with that name.
    return std::any_of(published.begin(), published.end(), [&](IPRAM_SCPClient* client) { return client->isReady() && sameName(client, name); });
}

bool ScpDeviceFinder::isPortSource(const String& name) const
{
    return std::any_of(portSources.begin(), portSources.end(), [&](const String& source) { return source.compare(name) == 0; });
}

void ScpDeviceFinder::postPortUpdate()
{
    // The group is 0 before start and during teardown, and no message is made then.
    if (group == 0)
        return;
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(group, new FMessage(kUpdateScpPortMessage));
}

} // namespace PRAM
