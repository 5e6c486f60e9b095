/*
 * Gives callers one shared table of default rows, built on first use.
 */
#include "extension/device/KIV_DeviceFactory.h"

const KIV_DeviceFactoryTable& emptyDeviceFactories()
{
    static const KIV_DeviceFactoryTable table {};
    return table;
}
