#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/unit/SetupItemGPIOByte.h"

// The model of an external GPIO device, "GPIODevice<d>Model", 0 to 2, under the path given
// for it ("gpi/gpi_device_<d>/model").
class SetupItemGPIODeviceModel : public SetupItemGPIOByte<kiv_setup::IKIV_GPIODeviceItem, 2> {
public:
    explicit SetupItemGPIODeviceModel(const Quillmark::char8* path)
        : m_path(path)
    {
    }

    const Quillmark::char8* getXmlPath() override { return m_path.narrowText(); }

private:
    Quillmark::String m_path;
};
