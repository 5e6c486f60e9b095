#include "extension/module/DeskbridgeDevices.h"

#include "extension/faderunit/JLU.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/masterunit/JMU.h"

const KIV_DeviceFactoryTable& deskbridgeDeviceFactories()
{
    static const KIV_DeviceFactoryTable table { JLU::JLU::deviceFactory(), JMU::JMU::deviceFactory(),
        RUX::TQ16D::deviceFactory(), VAMO::TQ64D_MADI::deviceFactory() };
    return table;
}
