#pragma once

#include "headamp/scp/IScpClientFinder.h"
#include "headamp/zorp/ZorpHostInfo.h"
#include "headamp/zorp/ZorpServiceRequest.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Dante {
class IHandler;
}

namespace Quillmark {
class IHostServiceDirectory;
}

namespace PRAM {

class IPRAM_SCPClient;
class PRAM_SCPClient;

// The stage boxes found by the discovery library, one SCP client per unit, and per receive
// channel ("port") of the PC's Dante interface the unit and unit channel that feed it. Only
// the clients of units that feed a port publish their values; the others are parked and
// stopped.
//
// A unit's client lives while its unit is announced: once the unit is gone, the next sync
// stops and drops it (its values withdrawn first), and a unit that comes back gets a new one.
//
// Rules of use: one finder is started at a time. The manager builds it, calls start, sets the
// Dante interface name and calls refresh; it destroys it on the main thread. The discovery
// callback runs on the library's service task; it only changes the address lists and has the
// clients follow them on the main thread, where every other operation runs. The lock serves
// the accessor's snapshot of the published clients.
class ScpDeviceFinder final : public Quillmark::CmObject, public IScpClientFinder {
public:
    static constexpr Quillmark::uint16 kDiscoveryPort = 54330;
    static constexpr Quillmark::uint8 kDiscoveryGroup[4] = { 239, 192, 0, 64 };
    static constexpr const char* kServiceName = "_ulm-scp";
    static constexpr Quillmark::uint32 kQueryIntervalMs = 5000;
    static constexpr int kObserverRetryMs = 200;
    static constexpr int kSettleMs = 100;
    // How often start and teardown ask a library that reports itself not initialised.
    static constexpr int kLibraryAsks = 25;
    static constexpr const Quillmark::char8* kSyncMessage = "SyncSCPClientsMessage";
    static constexpr const Quillmark::char8* kUpdateScpPortMessage = "UpdateSCPPortMessage";
    // The test setting of a whole process: when set, its comma-separated interface names are
    // the networks of every finder not given names of its own; set empty, no network is
    // searched. Test programs set it, so that they send nothing onto the machine's networks.
    static constexpr const char* kNetworksVariable = "QM_SCP_NETWORKS";

    enum class Family {
        Voa,
        Qvm,
    };

    // One network the search runs on.
    struct Network {
        std::string name;
        Quillmark::uint32 address { 0 };
        Quillmark::uint32 netmask { 0 };
        Quillmark::uint8 hardwareAddress[ZORP::kZorpHardwareAddressBytes] {};
    };

    ScpDeviceFinder(Quillmark::IHostServiceDirectory* hostContext, Dante::IHandler* dante);
    ~ScpDeviceFinder() override;

    // Only the interfaces named take part in the search (tests name theirs); by default those
    // of kNetworksVariable when it is set, else every connected Ethernet or wireless
    // interface, loopback left out. Before start.
    void setNetworkNames(std::vector<std::string> names);
    // Brings the discovery library up and searches the present networks, then refreshes.
    void start();
    void setDanteHandler(Dante::IHandler* dante);
    void setInterfaceName(const Quillmark::String& name);
    void refresh();
    void syncClients();

    void clientReady(IPRAM_SCPClient* client) override;
    void clientGone(IPRAM_SCPClient* client) override;
    Quillmark::int32 messageGroup() override { return group; }

    IPRAM_SCPClient* findClientByPort(Quillmark::int32 port);
    Quillmark::int32 getPortChannel(Quillmark::int32 port);
    std::vector<IPRAM_SCPClient*> getClients();
    // The client made for an address, or null.
    IPRAM_SCPClient* clientAt(const std::string& address);
    // How many clients are kept: one per unit that is there, none for the units that went.
    std::size_t clientCount();
    Quillmark::int32 portCount();

    // The library's observer: a host present or gone. Service task.
    static void onDeviceFound(const ZORP::ZorpHostInfo& host, bool alive);
    // The family of an announcement's payload (maker, model, two more strings), or none.
    static std::optional<Family> classify(std::span<const Quillmark::uint8> payload);
    // The first decimal number in a unit channel's name minus one; -1 without one.
    static Quillmark::int32 unitChannelIndex(const char* name);
    // The search request of a network; the name is static.
    static ZORP::ZorpServiceRequest searchRequest(const Network& network);

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    std::vector<Network> findNetworks() const;
    void startDiscovery();
    void stopDiscovery();
    void postSync();
    void startOrCreate(const std::string& address, Family family);
    void park(IPRAM_SCPClient* client);
    void unpark(IPRAM_SCPClient* client);
    bool isPublished(IPRAM_SCPClient* client) const;
    bool hasReadySource(const Quillmark::String& name) const;
    bool isPortSource(const Quillmark::String& name) const;
    void postPortUpdate();
    std::vector<std::string>& addressesOf(Family family) { return family == Family::Voa ? voaAddresses : qvmAddresses; }

    Quillmark::IHostServiceDirectory* host;
    Quillmark::int32 group { 0 };
    Quillmark::FLock lock { "FLock" };
    Dante::IHandler* finderDante;
    Quillmark::String interfaceName;
    std::vector<std::string> voaAddresses;
    std::vector<std::string> qvmAddresses;
    std::map<std::string, Quillmark::OPtr<PRAM_SCPClient>> clients;
    std::vector<IPRAM_SCPClient*> published;
    std::vector<IPRAM_SCPClient*> parked;
    std::vector<Quillmark::String> portSources;
    std::vector<Quillmark::int32> portChannels;
    std::optional<std::vector<std::string>> networkNames;
    bool started { false };
};

} // namespace PRAM
