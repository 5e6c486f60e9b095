#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Controls the changes that the update handler holds queued for later delivery.
class IUpdateManager : public FUnknown {
public:
    static constexpr FUID iid { 0x030B780C, 0xD6E6418D, 0x8CE00BC2, 0x09C834D4 };

    // Drops every queued change of the object.
    virtual tresult cancelUpdates(FUnknown* object) = 0;
    // Delivers the queued changes of the object, or of every object when it is null.
    virtual tresult triggerDeferedUpdates(FUnknown* object) = 0;

protected:
    ~IUpdateManager() = default;
};

} // namespace Quillmark
