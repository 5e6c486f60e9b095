#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Compares objects that may come from any module. The class id that hands out the
// module's comparer is this interface's id.
class IObjectComparer : public FUnknown {
public:
    static constexpr FUID iid { 0x0407EB04, 0x37134E28, 0x9A8234AB, 0x4877B109 };

    // kResultOk when a and b denote the same object (two nulls included), else
    // kResultFalse. Framework objects of this module are compared as framework objects,
    // all others by their FUnknown identity.
    virtual tresult isSameObject(FUnknown* a, FUnknown* b) = 0;
    // Writes the order of a and b (negative, 0, positive) into out; kInvalidArgument, out
    // untouched, when out is null or either object is no CmObject of this module.
    virtual tresult compare(FUnknown* a, FUnknown* b, int32* out) = 0;

protected:
    ~IObjectComparer() = default;
};

} // namespace Quillmark
