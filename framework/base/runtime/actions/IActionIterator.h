#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class GAction;

// Walks the actions of an undo history.
class IActionIterator : public FUnknown {
public:
    static constexpr FUID iid { 0x6F833E93, 0x5D744936, 0xBDB24F0A, 0x4E551596 };

    // The action of the node the walk returns; null for the root and at the end.
    virtual GAction* next() = 0;
    virtual bool isDone() = 0;
    virtual void reset() = 0;

protected:
    ~IActionIterator() = default;
};

} // namespace Quillmark
