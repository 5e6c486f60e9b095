#pragma once

#include "extension/setup/JMU_CommandList.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

namespace kiv_setup {
class IKIV_AutomationAssign;
class IKIV_UserAssignItem;
} // namespace kiv_setup

namespace JMU_HardwareSetup {

// The automation tab of the master window: one menu a key ("command1" to "command8", tag =
// key - 1) of the host's "Automation" commands by title, then "---" (no command). A choice
// is stored at once in the setup item "Automation" of the master unit, under the category
// "Automation"; a key without an entry gets one. Showing the setup (initialize, reload)
// writes nothing back. Made, then initialized, by the main view controller; main thread only.
class AutomationViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kRowCount = 8;
    static constexpr const Quillmark::char8* kItemName = "Automation";

    explicit AutomationViewController(Quillmark::IHostServiceDirectory* hostContext);

    // The command list (once), the eight menus, then reload. Always kResultOk.
    Quillmark::tresult initialize();
    // Shows each key's command from the setup item; a key without an entry, or whose command
    // the host does not list, shows "---". Nothing without the setup model or the item.
    void reload();

    // Every tag is taken as handled.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    // The entry of the key in the item, or null; the item keeps it.
    kiv_setup::IKIV_UserAssignItem* entryOf(Quillmark::int32 row) const;
    Quillmark::int32 positionOf(const Quillmark::char8* commandName) const;
    void assign(Quillmark::int32 row, Quillmark::int32 position);

    CommandList m_commands;
    Quillmark::OPtr<kiv_setup::IKIV_AutomationAssign> m_item;
    bool m_refreshing = false;
};

} // namespace JMU_HardwareSetup
