#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class GActionProcessor;

// Names the action processor that performs the undoable actions of an object, for code
// that reaches the object only through its interfaces.
class IActionProcessorSource : public FUnknown {
public:
    static constexpr FUID iid { 0xBAE9C01E, 0xCB594BB0, 0x8FF269DE, 0xCF90C9F5 };

    // The processor, not referenced for the caller; null when the object has none.
    virtual GActionProcessor* getActionProcessor() const = 0;

protected:
    ~IActionProcessorSource() = default;
};

} // namespace Quillmark
