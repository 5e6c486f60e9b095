#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace JLU_HardwareSetup {

// The fader unit's setup window. The fader unit code sets the reopen flag while the window
// is open and a unit comes or goes; the extension's idle pass then builds the window anew.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "JLU_HWSetupWindow2";

    MainWindowManager(Quillmark::IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication);

    bool getReopenFlag() const { return m_reopen; }
    void setReopenFlag(bool reopen) { m_reopen = reopen; }

    // Brings the open window to the front, or opens the fader unit's window template; clears
    // the reopen flag either way. The open window, or null when none could be made.
    Quillmark::IHostWindow* openWindow();
    // Closes the open window and opens it again while the reopen flag is set.
    void reopenWhenAsked() override;

private:
    bool m_reopen = false;
};

} // namespace JLU_HardwareSetup
