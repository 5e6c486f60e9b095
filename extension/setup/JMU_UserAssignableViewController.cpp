#include "extension/setup/JMU_UserAssignableViewController.h"

#include "base/runtime/valueobjects/IValue.h"
#include "extension/device/encode/IUnitCommunication.h"

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

const std::vector<KeyPageContainer::PageRow> kUserAssignablePages {
    { "JMU_UserAssignablePanelViewController", &kUserAssignablePanel, 0 },
    { "JMU_UserAssignableTouchPanelBankViewController_BANK1", &kUserAssignableTouchPanelBank, 0 },
    { "JMU_UserAssignableTouchPanelBankViewController_BANK2", &kUserAssignableTouchPanelBank, 1 },
    { "JMU_UserAssignableTouchPanelBankViewController_BANK3", &kUserAssignableTouchPanelBank, 2 },
    { "JMU_UserAssignableTouchPanelBankViewController_BANK4", &kUserAssignableTouchPanelBank, 3 },
};

const KeyPageContainer::PageRow kAdrPageRow { "JMU_UserAssignableADRViewController", &kUserAssignableADR, 0 };

struct TabValue {
    const char8* name;
    bool initial;
};

// The flag values in tag order; "editpanel" follows them.
constexpr TabValue kTabValues[] = {
    { "tab_panel", true },
    { "tab_touchpanel", false },
    { "tab_bank1", true },
    { "tab_bank2", false },
    { "tab_bank3", false },
    { "tab_bank4", false },
    { "adrconnection", true },
};

} // namespace

UserAssignableViewController::UserAssignableViewController(IHostServiceDirectory* hostContext, bool workgroup,
    uint16 hostProduct)
    : KeyPageContainer(hostContext, workgroup, hostProduct, kUserAssignablePages)
{
}

tresult UserAssignableViewController::initialize()
{
    int32 tag = 0;
    for (const TabValue& value : kTabValues)
        values().addBoolValue(tag++, value.name, value.initial);
    values().addIntValue(kEditPanel, "editpanel", 0, kAdrPage, 0);
    KeyPageContainer::initialize();
    if (hostProduct() == IUnitCommunication::kTessly) {
        makePage(kAdrPageRow);
    } else {
        setValue(kAdrConnection, 0, true);
        setValue(kEditPanel, 0, true);
    }
    if (IValue* panel = values().valueObjectByTag(kTabPanel))
        onValueChanged(kTabPanel, *panel);
    return kResultOk;
}

void UserAssignableViewController::enableBankTabs(bool enabled) const
{
    for (int32 tag = kTabBank1; tag <= kTabBank4; ++tag)
        enableValue(tag, enabled);
}

tresult UserAssignableViewController::onValueChanged(int32 tag, IValue& value)
{
    if (tag < kTabPanel || tag > kEditPanel)
        return kResultFalse;
    if ((tag == kTabPanel || tag == kTabTouchPanel) && value.getValue() == 1)
        enableBankTabs(tag == kTabTouchPanel);
    if (tag == kEditPanel) {
        IValue* adr = values().valueObjectByTag(kAdrConnection);
        if (adr && adr->getValue() != 0 && value.getValue() == kAdrPage)
            enableBankTabs(false);
    }
    return kResultOk;
}

} // namespace JMU_HardwareSetup
