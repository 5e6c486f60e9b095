#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IMenuEntry;

// A target of menu entries supplied from outside the framework.
class IMenuEntryTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x4F1C2D3E, 0x5A6B4C7D, 0x8E9FA0B1, 0xC2D3E4F5 };

    // The entry was chosen; the answer is ignored.
    virtual tresult onSelect(IMenuEntry* entry) = 0;
    // kResultOk: selectable; kNotImplemented: no opinion; anything else: not selectable.
    virtual tresult canSelect(IMenuEntry* entry) = 0;

protected:
    ~IMenuEntryTarget() = default;
};

} // namespace Quillmark
