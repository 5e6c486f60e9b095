/*
 * Frees the receive-channel sources a device entry owns and looks them up by channel index.
 */
#include "extension/iounit/DanteDeviceInfo.h"

namespace RUX {

DanteDeviceInfo::~DanteDeviceInfo()
{
    for (auto& entry : channels)
        delete entry.value;
}

TxPortObject* DanteDeviceInfo::source(Quillmark::int32 index)
{
    return channels.contains(index) ? channels.lookup(index).value : nullptr;
}

} // namespace RUX
