#pragma once
#include "HeadAmpProcess.h"

#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/ScopedVariable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The Dante side of a stage box's road, for a test that runs inside in-stage-namespace.sh:
// the computer's local Dante services (sim_dante_local), the NCX-D card "card1" (sim_dante,
// advertised, its host name published) whose receive channels start subscribed as given,
// and the stage box (sim_stagebox) answering the discovery queries on the veth's far end. The
// head-amp module's finder searches vA only while the scene lives. The test loads the Dante
// module and the head-amp module into its host with the audio driver kDriver and the module's
// settings of writeSettings. Needs QM_SIM_DANTE, QM_SIM_DANTE_LOCAL and QM_SIM_STAGEBOX.
class StageBoxDanteScene {
public:
    // The addresses in-stage-namespace.sh gives: the finder's network, the card's and the box's.
    static constexpr const char* kLocalInterface = "vA";
    static constexpr const char* kLocalAddress = "10.77.0.1";
    static constexpr const char* kCardAddress = "10.77.0.2";
    static constexpr const char* kBoxAddress = "10.77.0.5";
    static constexpr const char* kCard = "card1";
    static constexpr const char* kBoxName = "StageA";
    // The host's audio driver that makes card1 the PC's Dante interface.
    static constexpr const char16_t* kDriver = u"Ulmero NCX-D";
    // The Dante module's DNS-SD client brings in libdbus, which keeps its connection data in
    // globals: once a host unloads the module, the leak check would find that data
    // unreachable. The scene keeps the library loaded to the process's end.
    static constexpr const char* kBusLibrary = "libdbus-1.so.3";

    // Starts the card with as many receive channels as subscriptions ("05@StageA,06@StageA"),
    // and a box of the family ("voa" or "qvm"); false outside the namespace.
    bool start(const std::string& subscriptions, int receiveChannels, const std::string& family)
    {
        static const platform::LibraryHandle keptBus = platform::openLibrary(kBusLibrary);
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        if (!services || !keptBus)
            return false;
        local = std::make_unique<HeadAmpProcess>(QM_SIM_DANTE_LOCAL,
            std::vector<std::string> { "--interface",
                std::string(kLocalInterface) + ":" + interfaceIndex(kLocalInterface) + ":" + kLocalAddress, "--device",
                std::string(kCard) + ":0011223344550101:4660" });
        card = std::make_unique<HeadAmpProcess>(QM_SIM_DANTE,
            std::vector<std::string> { "--name", kCard, "--host", std::string(kCard) + ".local", "--address", kCardAddress,
                "--port", "14440", "--tx", "2", "--rx", std::to_string(receiveChannels), "--subscribe", subscriptions,
                "--model", "7K12-NCX", "--id", "0011223344550101", "--services", services });
        cardName = std::make_unique<HeadAmpProcess>("/bin/sh",
            std::vector<std::string> { "-c", std::string("exec avahi-publish -a -R ") + kCard + ".local " + kCardAddress });
        box = std::make_unique<HeadAmpProcess>(QM_SIM_STAGEBOX,
            std::vector<std::string> { "--address", kBoxAddress, "--discovery", kBoxAddress, "--family", family, "--name",
                kBoxName });
        return true;
    }
    // The head-amp module's settings in folder: card1 is the PC's Dante interface.
    static void writeSettings(const std::string& folder)
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Setup.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n"
                                                "<DanteNCX-DName str=\""
                                             << kCard << "\"/>\n</VORDA-HA-Remote>\n";
    }

    std::unique_ptr<HeadAmpProcess> local;
    std::unique_ptr<HeadAmpProcess> card;
    std::unique_ptr<HeadAmpProcess> cardName;
    std::unique_ptr<HeadAmpProcess> box;

private:
    static std::string interfaceIndex(const char* name)
    {
        std::ifstream file(std::string("/sys/class/net/") + name + "/ifindex");
        std::string index;
        std::getline(file, index);
        return index;
    }

    TestSupport::ScopedVariable m_networks { "QM_SCP_NETWORKS", kLocalInterface };
};
