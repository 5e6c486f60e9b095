#pragma once

#include "base/core/object/Types.h"

class IUnitCommunication;

// The device as its controls reach it: the communication core that their encoders send
// through (null without one) and the device id that addresses the unit. The device base
// implements it; a control does not keep its device alive.
class IControlDevice {
public:
    virtual IUnitCommunication* communication() const = 0;
    virtual Quillmark::int32 deviceId() const = 0;

protected:
    ~IControlDevice() = default;
};
