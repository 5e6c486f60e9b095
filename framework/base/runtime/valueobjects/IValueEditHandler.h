#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// Answered by a host object that brackets user edits of its values.
class IValueEditHandler : public FUnknown {
public:
    static constexpr FUID iid { 0xFD4E5827, 0xC8984306, 0xB49DF0B7, 0x8A80AF22 };

    virtual void beginEdit(IValue* value) = 0;
    virtual void endEdit(IValue* value) = 0;

protected:
    ~IValueEditHandler() = default;
};

} // namespace Quillmark
