#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupItemListener.h"

#include "base/core/object/OPtr.h"

#include <array>

class SetupItem;

namespace kiv_setup {
class IKIV_Setup;
}

namespace JLU_HardwareSetup {

// The fader window's other-setup page: twelve single-value settings of the fader units,
// each control bound to its setup item through the item's converter. A change of a control
// is written at once; a change message of an item sets only that item's control. Outside
// the workgroup every control is shown disabled and refuses changes. Made with the window,
// initialized once, and told to leave the items' groups before it is released; main thread
// only.
class OtherSetupViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kBindings = 12;

    OtherSetupViewController(Quillmark::IHostServiceDirectory* hostContext, bool workgroup);

    // The 24 values, then, with a setup model, each control bound and set to its item.
    // Always kResultOk.
    Quillmark::tresult initialize();
    void leaveGroups() { m_listener.leave(); }

    // Whether the control of the binding index has its item.
    bool isBound(Quillmark::int32 index) const { return m_converters[index] != nullptr; }

    // kResultFalse outside the workgroup, before initialize and for a tag not the page's.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    void bindSetupItem(kiv_setup::IKIV_Setup& setup, Quillmark::int32 index);
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    const bool m_workgroup;
    bool m_ready = false;
    // By binding index; null while unbound.
    std::array<Quillmark::OPtr<SetupItem>, kBindings> m_converters;
    SetupItemListener m_listener;
};

} // namespace JLU_HardwareSetup
