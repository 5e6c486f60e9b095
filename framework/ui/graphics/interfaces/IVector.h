#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// A vector of up to four components, of which count are meaningful; filters take sizes
// and centres as vectors of two (x, y).
class IVector : public FUnknown {
public:
    static constexpr FUID iid { 0x399A75F5, 0x3DDF4BA2, 0xA8CEDC8D, 0xB0E17466 };

    virtual int32 getCount() = 0;
    virtual void setCount(int32 count) = 0;
    virtual void setX(double value) = 0;
    virtual void setY(double value) = 0;
    virtual void setZ(double value) = 0;
    virtual void setW(double value) = 0;
    virtual double getX() = 0;
    virtual double getY() = 0;
    virtual double getZ() = 0;
    virtual double getW() = 0;

protected:
    ~IVector() = default;
};

} // namespace Quillmark::Graphics
