#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IActionFilter;
class String;

// One elementary, reversible change of an action.
class IActionTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x6E73F99C, 0xCFCD4069, 0x82DAA0D1, 0x0C56795D };

    enum Kind : int32 { kDo = 0,
        kUndo = 1,
        kRedo = 2 };

    virtual bool perform(int32 kind) = 0;
    virtual int32 getState() = 0;
    // A short text of what the target does; false when it has none.
    virtual bool getDescription(String& text) = 0;
    // Absorbs a following target of its own kind; unmerge reverts that.
    virtual bool merge(IActionTarget* other) = 0;
    virtual void unmerge(IActionTarget* other) = 0;
    virtual bool accept(IActionFilter* filter) = 0;

protected:
    ~IActionTarget() = default;
};

} // namespace Quillmark
