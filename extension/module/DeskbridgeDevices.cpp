#include "extension/module/DeskbridgeDevices.h"

#include "extension/faderunit/JLU.h"
#include "extension/iounit/TQ16D.h"
#include "extension/masterunit/JMU.h"

const KIV_DeviceFactoryTable& deskbridgeDeviceFactories()
{
    static const KIV_DeviceFactoryTable table { JLU::JLU::deviceFactory(), JMU::JMU::deviceFactory(),
        RUX::TQ16D::deviceFactory(), KIV_DeviceFactory {} };
    return table;
}
