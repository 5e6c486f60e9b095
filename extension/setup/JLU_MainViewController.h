#pragma once

#include "extension/setup/JLU_FieldPageController.h"
#include "extension/setup/JLU_OtherSetupViewController.h"
#include "extension/setup/JLU_UserAssignableViewController.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

namespace JLU_HardwareSetup {

// The root controller of the fader window: no values of its own, and its four pages by skin
// controller name. The section-control, channel-view and other-setup pages edit only while
// the host holds the workgroup's first slot; the user-assignable page shows the fader units
// connected when the window was built. Main thread only.
class MainViewController final : public SetupController {
public:
    MainViewController(Quillmark::IHostServiceDirectory* hostContext, bool workgroup,
        const UserAssignableViewController::ConnectedUnits& connected);

    // Makes and initializes the four pages, keeping each whose initialize succeeded. Always
    // kResultOk.
    Quillmark::tresult createPages();

    // Handles every tag: the window's tab switches are the skin's own.
    Quillmark::tresult onValueChanged(Quillmark::int32, Quillmark::IValue&) override { return Quillmark::kResultOk; }

    // The pages, null when absent.
    UserAssignableViewController* userAssignable() const { return m_userAssignable.get(); }
    FieldPageController* sectionControl() const { return m_sectionControl.get(); }
    FieldPageController* chViewControl() const { return m_chViewControl.get(); }
    OtherSetupViewController* otherSetup() const { return m_otherSetup.get(); }

protected:
    // Releases the pages in the window's order, each item page after leaving its groups.
    ~MainViewController() override;
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    const bool m_workgroup;
    const UserAssignableViewController::ConnectedUnits m_connected;
    Quillmark::OPtr<UserAssignableViewController> m_userAssignable;
    Quillmark::OPtr<FieldPageController> m_sectionControl;
    Quillmark::OPtr<FieldPageController> m_chViewControl;
    Quillmark::OPtr<OtherSetupViewController> m_otherSetup;
};

} // namespace JLU_HardwareSetup
