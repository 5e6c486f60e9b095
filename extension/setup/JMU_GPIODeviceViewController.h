#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupItemListener.h"

#include "base/core/object/OPtr.h"

namespace JMU_HardwareSetup {

// The device page of the master window's GPIO tab: the master switch ("master_power", tag
// 0) and per device d = 1..4 its switch ("power<d>", tag d), its model menu ("model<d>":
// "eBOX", "eBOX GPI8", "- - -"; tag 4 + d) and its address field ("ipaddress<d>", tag 8 + d).
// A change is written at once into the master unit's GPIO settings; a change of any of them,
// made here or elsewhere, shows the page anew, and showing it writes nothing back. Made,
// then initialized, by the GPIO tab; main thread only.
class GPIODeviceViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kDeviceCount = 4;
    enum Tag : Quillmark::int32 {
        kMasterPower = 0,
        kFirstPower = 1,
        kFirstModel = 5,
        kFirstAddress = 9,
        kTagCount = 13,
    };

    explicit GPIODeviceViewController(Quillmark::IHostServiceDirectory* hostContext);

    // The values, reload, then the settings followed. Always kResultOk.
    Quillmark::tresult initialize();
    void reload();

    // Every tag is taken as handled.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

protected:
    ~GPIODeviceViewController() override;

private:
    SetupItemListener m_listener;
    bool m_refreshing = false;
};

} // namespace JMU_HardwareSetup
