#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// The status of a back-end device that a window keeps across paints; such devices answer
// it to their interface query.
class IGraphicsDeviceStatus : public FUnknown {
public:
    static constexpr FUID iid { 0x4B90E3D2, 0x1F7A4C65, 0xB0D82E3F, 0x9C6A1175 };

    // The device's target has to be recreated: the window drops the device and makes a new
    // one for its next paint.
    static constexpr int32 kTargetLost = -42;

    // 0, or kTargetLost.
    virtual int32 getStatus() = 0;
    // A paint begins: the device takes the drawing state of a new device again.
    virtual void beginDraw() = 0;

protected:
    ~IGraphicsDeviceStatus() = default;
};

} // namespace Quillmark::Graphics
