#pragma once

#include "extension/setup/JMU_KeyPageContainer.h"

namespace JMU_HardwareSetup {

// The user-assignable tab of the master window: the panel keys, the four touch-panel banks
// and, on the Tessly host, the ADR keys, with the selector values that choose among them.
// The bank tabs are usable only while the touch-panel tab is chosen.
class UserAssignableViewController final : public KeyPageContainer {
public:
    // The tags of the tab's own values.
    enum Tag : Quillmark::int32 {
        kTabPanel = 0,
        kTabTouchPanel = 1,
        kTabBank1 = 2,
        kTabBank4 = 5,
        kAdrConnection = 6,
        kEditPanel = 7,
    };
    // "editpanel" of the ADR page.
    static constexpr Quillmark::int32 kAdrPage = 2;

    UserAssignableViewController(Quillmark::IHostServiceDirectory* hostContext, bool workgroup,
        Quillmark::uint16 hostProduct);

    // The eight values, the pages (the ADR page only on the Tessly host) and the bank tabs
    // disabled for the panel tab. Always kResultOk.
    Quillmark::tresult initialize() override;

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    void enableBankTabs(bool enabled) const;
};

} // namespace JMU_HardwareSetup
