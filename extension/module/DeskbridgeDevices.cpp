#include "extension/module/DeskbridgeDevices.h"

#include "extension/faderunit/JLU.h"
#include "extension/masterunit/JMU.h"

const KIV_DeviceFactoryTable& deskbridgeDeviceFactories()
{
    static const KIV_DeviceFactoryTable table { JLU::JLU::deviceFactory(), JMU::JMU::deviceFactory(),
        KIV_DeviceFactory {}, KIV_DeviceFactory {} };
    return table;
}
