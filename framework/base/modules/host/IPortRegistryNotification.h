#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostPort;
class IHostPortList;

// Told by the host's port registry (IHostPortList) as it registers a port's attributes. The
// registry also tells its dependents: kPortsChanged when its ports changed, kPortNamed
// after a port got its name.
class IPortRegistryNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x0A8EA0AD, 0x93AC438C, 0xB695D330, 0x6D88B5C3 };

    static constexpr int32 kPortsChanged = 100;
    static constexpr int32 kPortNamed = 103;

    // The registry registered attribute of port; both lent for the call.
    virtual void onPortRegistered(IHostPortList* registry, int32 attribute, IHostPort* port) = 0;

protected:
    ~IPortRegistryNotification() = default;
};

// The names of the ports of the host's port registry, answered by the registry.
class IHostPortNames : public FUnknown {
public:
    static constexpr FUID iid { 0x7680F07D, 0xFB674028, 0x991D714C, 0x039D0F2B };

    // The port's UTF-16 name, never null (empty for a port without one or not of the
    // registry); the registry keeps it.
    virtual const char16* getPortName(IHostPort* port) = 0;

protected:
    ~IHostPortNames() = default;
};

} // namespace Quillmark
