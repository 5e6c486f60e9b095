#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;

// Turns an object of one class into a new object of another class named by its class name.
class IObjectConverter : public FUnknown {
public:
    static constexpr FUID iid { 0x674F2C33, 0x3D884CB1, 0x846E5342, 0x1B17F64D };

    // kResultOk when this converter converts object to className; kResultFailed when the
    // conversion is refused and no other converter is to be asked; anything else when this
    // converter cannot.
    virtual tresult canConvert(CmObject* object, const char8* className) = 0;
    // A new object with one reference for the caller, or null.
    virtual CmObject* convert(CmObject* object, const char8* className) = 0;

protected:
    ~IObjectConverter() = default;
};

} // namespace Quillmark
