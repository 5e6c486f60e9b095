#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// The number of decimals a float value prints.
class IValuePrecision : public FUnknown {
public:
    static constexpr FUID iid { 0x5FAA79E6, 0x1AD74E60, 0x83C7F1E3, 0x8AEB62CA };

    // Stores the precision without a change message.
    virtual void setPrecision(int32 digits) = 0;
    virtual int32 getPrecision() = 0;

protected:
    ~IValuePrecision() = default;
};

} // namespace Quillmark
