// The reload of a touch-panel bank page of the master window (24 key rows, each assigned a
// command of a category of 3 000 commands, so every row lists and sorts that category),
// beside one pass over the host's command table (every category's commands with names and
// titles), the reference. Both run against the simulated host's command table.
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/setup/JMU_KeyPageController.h"

#include "host/core/Host.h"
#include "host/windows/HostCommandTable.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"

#include "base/core/object/OPtr.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quillmark;

namespace {

constexpr int kCommands = 3000;
constexpr int kRows = 24;
constexpr const char* kCategory = "Library";

struct KeyPageRig {
    KeyPageRig()
    {
        host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        // Titles in falling order, so that the sort has work to do.
        for (int i = 0; i < kCommands; ++i)
            host.commands().addCommand(kCategory, "cmd" + std::to_string(i), "Command " + std::to_string(kCommands - i));
        OPtr<kiv_setup::IKIV_UserAssign> tree
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_UserAssign>(findSetupItem("JMX-100", directory(), "UserAssign")));
        kiv_setup::IKIV_UserAssignBank* bank = tree ? tree->getBank(1) : nullptr;
        for (int row = 0; bank && row < kRows; ++row) {
            const std::string command = "cmd" + std::to_string(row * 97);
            bank->setItem(row, kCategory, command.c_str(), false, nullptr);
        }
        page = adoptRef(new JMU_HardwareSetup::KeyPageController(directory(), JMU_HardwareSetup::kUserAssignableTouchPanelBank, 0));
        page->initialize();
    }
    IHostServiceDirectory* directory() { return static_cast<IHostServiceDirectory*>(&host.context()); }

    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    hostsim::Host host;
    OPtr<JMU_HardwareSetup::KeyPageController> page;
};

void reloadTwentyFourRows(benchmark::State& state)
{
    KeyPageRig rig;
    for (auto _ : state)
        rig.page->reload();
}

void onePassOverTheCommandTable(benchmark::State& state)
{
    KeyPageRig rig;
    IHostCommandTable& table = rig.host.commands();
    for (auto _ : state) {
        int64 named = 0;
        for (int32 category = 0; category < table.countCategories(); ++category) {
            for (int32 command = 0; command < table.countCommands(category); ++command) {
                const char8* name = nullptr;
                const char16* title = nullptr;
                table.getCommandId(category, command, &name);
                table.getCommandName(category, command, &title);
                named += name && title ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(named);
    }
}

} // namespace

BENCHMARK(reloadTwentyFourRows)->Unit(benchmark::kMillisecond);
BENCHMARK(onePassOverTheCommandTable)->Unit(benchmark::kMillisecond);
