#pragma once

#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

namespace JMU_HardwareSetup {

class GPIOCustomViewController;
class GPIODeviceViewController;
class GPIOPortViewController;

// The GPIO tab of the master window: its device, port and custom-control pages under their
// skin controller names. It has no values of its own. Made, then initialized, by the main
// view controller; it lets its pages go before itself. Main thread only.
class GPIOViewController final : public SetupController {
public:
    // hostProduct: 1 for the Tessly host.
    GPIOViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint16 hostProduct);

    // Makes and initializes the three pages. Always kResultOk.
    Quillmark::tresult initialize();

    GPIODeviceViewController* devicePage() const { return m_device.get(); }
    GPIOPortViewController* portPage() const { return m_port.get(); }
    GPIOCustomViewController* customPage() const { return m_custom.get(); }

    Quillmark::tresult onValueChanged(Quillmark::int32, Quillmark::IValue&) override { return Quillmark::kResultFalse; }

protected:
    ~GPIOViewController() override;
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    const Quillmark::uint16 m_hostProduct;
    Quillmark::OPtr<GPIODeviceViewController> m_device;
    Quillmark::OPtr<GPIOPortViewController> m_port;
    Quillmark::OPtr<GPIOCustomViewController> m_custom;
};

} // namespace JMU_HardwareSetup
