#pragma once

#include "extension/settings/gpio/IKIV_GPIODeviceEnable.h"
#include "extension/settings/gpio/KIV_GPIOByteSetupItem.h"

// "GPIOMasterEnable" or "GPIODevice<n>Enable": whether the GPIO master or a device is
// enabled, on by default. Any byte is stored; the element holds 1 for any other byte than 0,
// and reading takes 1 for any other number than 0.
class KIV_GPIODeviceEnable : public KIV_GPIOByteSetupItem<kiv_setup::IKIV_GPIODeviceEnable> {
    QM_CLASS(KIV_GPIODeviceEnable, KIV_SetupItem)
public:
    // deviceIndex: 0 to 3, or kiv_setup::IKIV_GPIODeviceItem::kMasterDevice.
    KIV_GPIODeviceEnable(Quillmark::INewXmlHandler* owner, Quillmark::uint8 deviceIndex);

    Quillmark::uint8 getDeviceIndex() override { return m_deviceIndex; }

protected:
    Quillmark::uint8 writtenValue() override { return storedValue() != 0; }
    Quillmark::uint8 readValue(Quillmark::int64 number) override { return number != 0; }

private:
    const Quillmark::uint8 m_deviceIndex;
};
