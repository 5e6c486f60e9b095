/*
 * Runs the master window's tab bar and its two file buttons, and owns the controllers behind the
 * tabs. initialize adds the bar's values and makes the tab controllers, which findSubController
 * then hands out by name. onValueChanged sets whether the file buttons can be used when a tab is
 * chosen, and starts a load or save when a button is pressed. A successful load ends in
 * reloadPages, since the pages would otherwise go on showing the old assignments.
 */
#include "extension/setup/JMU_MainViewController.h"

#include "extension/setup/JMU_UserAssignableSettingsFile.h"
#include "extension/setup/SettingsFileDialog.h"

#include "base/core/runtime/Alert.h"
#include "base/modules/host/IHostFileSelector.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Setup.h"

#include <cstring>
#include <string>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

// The position in the table becomes the tag, so the order of the rows must match the tag constants
// used in onValueChanged.
struct MainTabValue {
    const char8* name;
    bool initial;
};

// The values in tag order.
constexpr MainTabValue kValues[] = {
    { "tab_userassignable", true },
    { "tab_edit", false },
    { "tab_automation", false },
    { "tab_communication", false },
    { "tab_gpio", false },
    { "file_open", false },
    { "file_save", false },
};

constexpr const char8* kUserAssignableName = "JMU_UserAssignableViewController";
constexpr const char8* kEditName = "JMU_EditViewController";
constexpr const char8* kCommunicationName = "JMU_CommunicationViewController";
constexpr const char8* kAutomationName = "JMU_AutomationViewController";
constexpr const char8* kGpioName = "JMU_GPIOViewController";

} // namespace

MainViewController::MainViewController(IHostServiceDirectory* hostContext, bool workgroup, uint16 hostProduct)
    : SetupController(hostContext, true)
    , m_workgroup(workgroup)
    , m_hostProduct(hostProduct)
{
}

MainViewController::~MainViewController()
{
    // Releases the tab controllers in a fixed order, the GPIO tab last, instead of leaving it to
    // the order of the members.
    m_userAssignable = nullptr;
    m_edit = nullptr;
    m_automation = nullptr;
    m_communication = nullptr;
    m_gpio = nullptr;
}

tresult MainViewController::initialize()
{
    int32 tag = 0;
    // Counts tags from 0: "tab_gpio" gets 4, "file_open" 5 and "file_save" 6.
    for (const MainTabValue& value : kValues)
        values().addBoolValue(tag++, value.name, value.initial);
    // Only the two tab buttons are disabled here; their controllers are still made below, so a
    // lookup by name finds them.
    if (!m_workgroup) {
        enableValue(kTabCommunication, false);
        enableValue(kTabGpio, false);
    }
    if (!m_userAssignable) {
        OPtr<UserAssignableViewController> made = adoptRef(new UserAssignableViewController(hostContext(), m_workgroup, m_hostProduct));
        // A controller is kept only when its initialize succeeds. Otherwise it is released here,
        // the member stays null and the rest of the window is still built.
        if (made->initialize() == kResultOk)
            m_userAssignable = std::move(made);
    }
    if (!m_edit) {
        OPtr<KeyPageContainer> made = adoptRef(new KeyPageContainer(hostContext(), m_workgroup, m_hostProduct, KeyPageContainer::kEditPages));
        if (made->initialize() == kResultOk)
            m_edit = std::move(made);
    }
    if (!m_automation) {
        OPtr<AutomationViewController> made = adoptRef(new AutomationViewController(hostContext()));
        if (made->initialize() == kResultOk)
            m_automation = std::move(made);
    }
    if (!m_communication) {
        // Same class as the edit tab; only the list of page rows differs.
        OPtr<KeyPageContainer> made
            = adoptRef(new KeyPageContainer(hostContext(), m_workgroup, m_hostProduct, KeyPageContainer::kCommunicationPages));
        if (made->initialize() == kResultOk)
            m_communication = std::move(made);
    }
    if (!m_gpio) {
        OPtr<GPIOViewController> made = adoptRef(new GPIOViewController(hostContext(), m_hostProduct));
        if (made->initialize() == kResultOk)
            m_gpio = std::move(made);
    }
    return kResultOk;
}

IPlugController* MainViewController::findSubController(const char8* name)
{
    if (std::strcmp(name, kUserAssignableName) == 0)
        return m_userAssignable.get();
    if (std::strcmp(name, kEditName) == 0)
        return m_edit.get();
    if (std::strcmp(name, kCommunicationName) == 0)
        return m_communication.get();
    if (std::strcmp(name, kAutomationName) == 0)
        return m_automation.get();
    if (std::strcmp(name, kGpioName) == 0)
        return m_gpio.get();
    // Null stands for an unknown name; a tab whose controller could not be made gives null as
    // well.
    return nullptr;
}

tresult MainViewController::onValueChanged(int32 tag, IValue& value)
{
    if (tag < kTabUserAssignable || tag > kFileSave)
        return kResultFalse;
    // Only a value turned on acts. A tab or button going back to 0 counts as handled and changes
    // nothing.
    if (value.getValue() != 1)
        return kResultOk;
    if (tag <= kTabGpio) {
        // The file buttons are off while the GPIO tab is chosen and come back with any other tab:
        // tag 4 disables both, tag 1 enables both.
        enableValue(kFileOpen, tag != kTabGpio);
        enableValue(kFileSave, tag != kTabGpio);
    } else if (tag == kFileOpen) {
        loadUserAssignableSettings();
    } else {
        saveUserAssignableSettings();
    }
    return kResultOk;
}

void MainViewController::loadUserAssignableSettings()
{
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext());
    // Without a host setup no dialog opens and the path stays empty, so the one test below covers
    // both cases and setup is not null after it. An empty path from the dialog also ends here,
    // without an alert.
    const std::string path = setup ? SettingsFileDialog::choose(hostContext(), IHostFileSelector::kOpenFile) : std::string();
    if (path.empty())
        return;
    // When the load is refused the user gets an alert and the pages are not reloaded.
    if (!UserAssignableSettingsFile::load(UserAssignableSettingsFile::kMasterUnit, *setup, *SettingsFileDialog::nativePath(path))) {
        showAlert(SettingsFileDialog::kLoadRefused);
        return;
    }
    reloadPages();
}

void MainViewController::saveUserAssignableSettings()
{
    kiv_setup::IKIV_Setup* setup = findHostSetup(hostContext());
    // Follows the same pattern as loading: no setup or an empty path ends the save silently, and
    // only a failed write shows an alert.
    const std::string path = setup ? SettingsFileDialog::choose(hostContext(), IHostFileSelector::kSaveFile) : std::string();
    if (path.empty())
        return;
    if (!UserAssignableSettingsFile::save(UserAssignableSettingsFile::kMasterUnit, *setup, *SettingsFileDialog::nativePath(path)))
        showAlert(SettingsFileDialog::kSaveFailed);
}

void MainViewController::reloadPages() const
{
    // The cast gives both list entries the same pointer type, which the braced list needs. Either
    // may be null if its tab could not be made. The GPIO tab is not among the reloaded ones.
    for (const KeyPageContainer* container : { static_cast<KeyPageContainer*>(m_userAssignable.get()), m_edit.get() }) {
        if (container)
            container->reloadPages();
    }
    if (m_automation)
        m_automation->reload();
    if (m_communication)
        m_communication->reloadPages();
}

} // namespace JMU_HardwareSetup
