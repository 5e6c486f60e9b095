#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// An affine matrix m0 ... m5: a point (x, y) maps to (m0 x + m1 y + m4, m2 x + m3 y + m5).
class ITransformMatrix : public FUnknown {
public:
    static constexpr FUID iid { 0x5F990BDE, 0xCF364AE0, 0x8F507FFA, 0x5D7F1D48 };

    virtual tresult setMatrix(const double matrix[6]) = 0;
    virtual tresult getMatrix(double matrix[6]) = 0;

protected:
    ~ITransformMatrix() = default;
};

} // namespace Quillmark::Graphics
