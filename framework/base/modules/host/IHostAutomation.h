#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// The host's global automation settings, each a host value by name ("allReadOn", "touch",
// "joinTime" and the others).
class IHostAutomation : public FUnknown {
public:
    static constexpr FUID iid { 0x8C5ED890, 0x2D5F4A54, 0x88250E72, 0xB2A2EC09 };

    // The value of that name, or null; the host keeps it alive, the caller gets no reference.
    virtual IValue* getValue(const char8* name) = 0;

protected:
    ~IHostAutomation() = default;
};

} // namespace Quillmark
