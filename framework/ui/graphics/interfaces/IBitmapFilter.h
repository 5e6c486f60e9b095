#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/VariantValue.h"

namespace Quillmark::Graphics {

// A bitmap filter with named parameters. The caller sets the input bitmap as the parameter
// "Bitmap" and any other parameters by name, then reads the output parameter "Bitmap", which
// runs the filter once and keeps the result until a parameter changes.
//
// A direction of 0 addresses the input parameters, any other value the output parameters,
// of which "Bitmap" at index 0 is the only one.
class IBitmapFilter : public FUnknown {
public:
    static constexpr FUID iid { 0x131FFEDB, 0x8912478B, 0xA988A908, 0x78950DCD };

    // The type codes of getParameterType.
    enum ParameterType : int32 {
        kTypeFloat = 0,
        kTypeInteger = 1,
        kTypeObject = 2,
        kTypeVector = 3,
        kTypeTransformMatrix = 4,
        kTypeUnknown = 0xFFFF,
    };

    virtual int32 getParameterCount(int32 direction) = 0;
    // The empty text for an input index out of range; null for an output index other than 0.
    virtual const char8* getParameterName(int32 index, int32 direction) = 0;
    virtual int32 getParameterType(int32 index, int32 direction) = 0;
    // kInvalidArgument for an undeclared name, a value of another type than the declared one
    // (the owner flag aside) or an object without the interface the parameter needs.
    virtual tresult setParameter(const char8* name, const VariantValue& value) = 0;
    // Inputs: a copy of the parameter's value. Output "Bitmap": the result, computed when
    // none is kept, as an object value without a reference of its own; kResultFailed when
    // there is none.
    virtual tresult getParameter(const char8* name, VariantValue& value, int32 direction) = 0;

protected:
    ~IBitmapFilter() = default;
};

} // namespace Quillmark::Graphics
