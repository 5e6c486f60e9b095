#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The length of a project (a face of the active project): the latest time in seconds that
// its transport is located to.
class IHostProjectLength : public FUnknown {
public:
    static constexpr FUID iid { 0x1B7F3C2E, 0x9A4D4E85, 0xB6C1D07A, 0x43E9F518 };

    virtual double getLength() = 0;

protected:
    ~IHostProjectLength() = default;
};

} // namespace Quillmark
