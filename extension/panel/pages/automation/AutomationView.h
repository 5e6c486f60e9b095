#pragma once

#include "extension/panel/base/TouchPanelView.h"

#include <array>
#include <map>

namespace Quillmark {
class IHostAutomation;
class UIntValue;
class USwitch;
} // namespace Quillmark

// Touch page 9: the host's global automation settings (read and write all, the automation
// modes, join, fill, preview and punch, the read and write suspend filters, the lanes shown)
// as switches bound to the named values of the host's automation object, the join time as
// text, and three buttons that run the host's automation commands. Without the automation
// object the page shows its background only; a switch whose host value is missing is hidden.
class AutomationView final : public TouchPanelView {
    QM_CLASS(AutomationView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kPageId = 9;
    static constexpr Quillmark::int32 kKeyCount = 49;
    // The host value names; a key is a name's position.
    static const std::array<const Quillmark::char8*, kKeyCount> kValueNames;
    static constexpr const Quillmark::char8* kCommandCategory = "Automation";
    static constexpr const Quillmark::char8* kOpenPanel = "Open Panel";
    static constexpr const Quillmark::char8* kShowUsed = "Show All Used Automation";
    static constexpr const Quillmark::char8* kHideAll = "Hide All Automation";
    static constexpr Quillmark::int32 kJoinKey = 8;
    static constexpr Quillmark::int32 kAutoJoinKey = 9;
    static constexpr Quillmark::int32 kJoinTimeKey = 10;
    static constexpr Quillmark::int32 kFirstOwnValueKey = 11;
    static constexpr Quillmark::int32 kLastOwnValueKey = 16;
    // The rectangle of the join time.
    static const Quillmark::URect kJoinTimeRect;

    AutomationView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~AutomationView() override;

    void createContent() override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;

    // The switch of a key (null for 10, 46 and 48 and before createContent).
    Quillmark::USwitch* switchOf(Quillmark::int32 key) const;
    Quillmark::USwitch* markSwitch() const { return m_mark.get(); }
    Quillmark::USwitch* showUsedButton() const { return m_showUsed.get(); }
    Quillmark::USwitch* hideAllButton() const { return m_hideAll.get(); }
    Quillmark::IValue* hostValue(Quillmark::int32 key) const;

private:
    struct SwitchSpec;

    void makeSwitch(const SwitchSpec& spec);
    Quillmark::OPtr<Quillmark::USwitch> makeCommandButton(const Quillmark::URect& rect, const Quillmark::char8* bitmap,
        Quillmark::int32 style);
    void runCommand(const Quillmark::char8* name);
    void followEnabled(Quillmark::int32 key);

    Quillmark::OPtr<Quillmark::IHostAutomation> m_automation;
    std::map<Quillmark::int32, Quillmark::OPtr<Quillmark::UIntValue>> m_ownValues;
    std::map<Quillmark::int32, Quillmark::IPtr<Quillmark::IValue>> m_hostValues;
    std::map<Quillmark::int32, Quillmark::OPtr<Quillmark::USwitch>> m_switches;
    Quillmark::OPtr<Quillmark::USwitch> m_mark;
    Quillmark::OPtr<Quillmark::USwitch> m_showUsed;
    Quillmark::OPtr<Quillmark::USwitch> m_hideAll;
};
