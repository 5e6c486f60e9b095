#pragma once

// What the device registry tells when its devices changed: the extension object, which
// then checks the connected units again on its next idle pass. Called under the registry's
// lock.
class IDeviceRecheck {
public:
    virtual void setRecheckPending() = 0;

protected:
    ~IDeviceRecheck() = default;
};
