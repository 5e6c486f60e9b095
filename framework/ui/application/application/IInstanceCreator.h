#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Objects of the application's module by class id.
class IInstanceCreator : public FUnknown {
public:
    static constexpr FUID iid { 0x97C15D6E, 0x34A84F20, 0xBD6E1908, 0xC5F27A3D };

    // A new object (one reference) from the class registry into *obj: 0, else 1 and null.
    virtual tresult createInstance(const FUID& classId, FUnknown** obj) = 0;

protected:
    ~IInstanceCreator() = default;
};

} // namespace Quillmark
