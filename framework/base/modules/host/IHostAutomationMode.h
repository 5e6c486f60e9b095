#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// The host's automation mode, a service of the host context: one integer value (1 is
// latch; the other numbers are the host's).
class IHostAutomationMode : public FUnknown {
public:
    static constexpr FUID iid { 0x3152904E, 0xF55642D4, 0x9CB5EDAB, 0x5EAF56AC };

    // The mode, or null; the host keeps it alive, the caller gets no reference.
    virtual IValue* getModeValue() = 0;

protected:
    ~IHostAutomationMode() = default;
};

} // namespace Quillmark
