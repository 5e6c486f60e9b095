#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupItemListener.h"

#include "base/core/object/OPtr.h"

namespace JMU_HardwareSetup {

// The custom-control page of the master window's GPIO tab: per control i = 1..16 its name
// ("name<i>", tag 3i-3), its type menu ("type<i>": "Momentary", "Alternate", "Pulse",
// "- - -"; tag 3i-2) and its trigger menu ("trigger<i>", tag 3i-1), whose choices follow the
// type: "On", "Off" for Alternate, "On", "Off", "Both" for Pulse, else a disabled "- - -".
// A change is written at once into the control's GPIO settings; a new type resets the
// trigger to its first choice. A change of any of the settings shows the page anew, and
// showing it writes nothing back. Made, then initialized, by the GPIO tab; main thread only.
class GPIOCustomViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kControlCount = 16;
    enum Column : Quillmark::int32 {
        kName = 0,
        kType = 1,
        kTrigger = 2,
        kColumnCount = 3,
    };

    explicit GPIOCustomViewController(Quillmark::IHostServiceDirectory* hostContext);

    // The values, reload, then the settings followed; the page takes changes from then on.
    // Always kResultOk.
    Quillmark::tresult initialize();
    void reload();

    static constexpr Quillmark::int32 tagOf(Quillmark::int32 control, Column column) { return control * kColumnCount + column; }

    // kResultFalse before initialize has ended and for a tag not of the page.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

protected:
    ~GPIOCustomViewController() override;

private:
    // The trigger menu of the control for the type's setting value (0 none, 1 Momentary, 2
    // Alternate, 3 Pulse), at position.
    void showTrigger(Quillmark::int32 control, Quillmark::int32 type, Quillmark::int32 position);
    void setControlType(Quillmark::int32 control, Quillmark::int32 position);

    SetupItemListener m_listener;
    bool m_ready = false;
    bool m_refreshing = false;
};

} // namespace JMU_HardwareSetup
