#pragma once

#include "extension/device/KIV_DeviceFactory.h"
#include "extension/faderunit/unit/JLU.h"

// The device registry's table of the fader unit alone, whose registry makes the records
// the fader units share.
inline const KIV_DeviceFactoryTable& faderUnitFactories()
{
    static const KIV_DeviceFactoryTable table { JLU::JLU::deviceFactory(), KIV_DeviceFactory {}, KIV_DeviceFactory {},
        KIV_DeviceFactory {} };
    return table;
}
