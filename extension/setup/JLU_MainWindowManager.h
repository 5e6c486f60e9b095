#pragma once

#include "extension/setup/JLU_UserAssignableViewController.h"
#include "extension/setup/PublishedWindowManager.h"

namespace JLU_HardwareSetup {

// The fader unit's setup window: the template "JLU_HWSetupWindow2" over a new controller
// tree (MainViewController) each time it opens, which reads the current setup and the fader
// units connected then. The fader unit code sets the reopen flag while the window is open
// and a unit comes or goes, and only that: the extension's idle pass closes the window and
// builds it anew once the mouse has settled, so no controller goes inside its own call.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "JLU_HWSetupWindow2";

    // Which fader units are connected now, by position; installed by the fader unit code.
    using ConnectedUnitsQuery = UserAssignableViewController::ConnectedUnits (*)();

    MainWindowManager(Quillmark::IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication);

    // Without a query no unit counts as connected.
    void setConnectedUnitsQuery(ConnectedUnitsQuery query) { m_connectedUnits = query; }

    bool getReopenFlag() const { return m_reopen; }
    void setReopenFlag(bool reopen) { m_reopen = reopen; }

    // Brings the open window to the front, or opens the fader unit's window template; clears
    // the reopen flag either way. The open window, or null when none could be made.
    Quillmark::IHostWindow* openWindow();
    // Closes the open window and opens it again while the reopen flag is set.
    void reopenWhenAsked() override;

private:
    // The root controller maker of the kind: the workgroup flag from the communication core
    // (none: no workgroup) and the connected units from the query.
    static Quillmark::IPlugController* createRootController(SetupWindowManager& manager);

    bool m_reopen = false;
    ConnectedUnitsQuery m_connectedUnits = nullptr;
};

} // namespace JLU_HardwareSetup
