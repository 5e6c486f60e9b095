#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Receives a text from a callee; the receiver copies it.
class IStringResult : public FUnknown {
public:
    static constexpr FUID iid { 0x550798BC, 0x872049DB, 0x84920A15, 0x3B50B7A8 };

    virtual void setText(const char8* text) = 0;

protected:
    ~IStringResult() = default;
};

} // namespace Quillmark
