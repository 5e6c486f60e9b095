#pragma once

#include "extension/setup/JMU_AutomationViewController.h"
#include "extension/setup/JMU_GPIOViewController.h"
#include "extension/setup/JMU_KeyPageContainer.h"
#include "extension/setup/JMU_UserAssignableViewController.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

namespace JMU_HardwareSetup {

// The root controller of the master window: the tab and file values and the tabs'
// controllers by skin controller name (the key-page containers, the automation page and the
// GPIO tab). The communication and GPIO tabs are disabled outside a workgroup. Main thread
// only.
class MainViewController final : public SetupController {
public:
    enum Tag : Quillmark::int32 {
        kTabUserAssignable = 0,
        kTabEdit = 1,
        kTabAutomation = 2,
        kTabCommunication = 3,
        kTabGpio = 4,
        kFileOpen = 5,
        kFileSave = 6,
    };

    // workgroup: the host holds the workgroup's first slot; hostProduct as the network
    // setup has it (0 without one).
    MainViewController(Quillmark::IHostServiceDirectory* hostContext, bool workgroup, Quillmark::uint16 hostProduct);

    // The seven values, then the tabs' controllers; always kResultOk.
    Quillmark::tresult initialize();

    // Asks the user for a settings file and loads it into the setup model, then every key
    // page shows the setup anew. A file the model cannot take is refused through an alert
    // and changes nothing. Nothing without setup model or file selector, or when the user
    // cancels. The automation page shows the loaded keys too.
    void loadUserAssignableSettings();
    // Asks the user for a file and saves the four items into it; a failed save is told
    // through an alert and leaves the old file.
    void saveUserAssignableSettings();

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

    // The containers, null when absent.
    UserAssignableViewController* userAssignable() const { return m_userAssignable.get(); }
    KeyPageContainer* edit() const { return m_edit.get(); }
    KeyPageContainer* communication() const { return m_communication.get(); }
    AutomationViewController* automation() const { return m_automation.get(); }
    GPIOViewController* gpio() const { return m_gpio.get(); }

protected:
    // Releases the tabs in the order of the window: user-assignable, edit, automation,
    // communication, GPIO.
    ~MainViewController() override;
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    void reloadPages() const;

    const bool m_workgroup;
    const Quillmark::uint16 m_hostProduct;
    Quillmark::OPtr<UserAssignableViewController> m_userAssignable;
    Quillmark::OPtr<KeyPageContainer> m_edit;
    Quillmark::OPtr<AutomationViewController> m_automation;
    Quillmark::OPtr<KeyPageContainer> m_communication;
    Quillmark::OPtr<GPIOViewController> m_gpio;
};

} // namespace JMU_HardwareSetup
