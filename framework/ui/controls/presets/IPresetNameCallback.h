#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class String;

// What the owner of a preset list value answers in place of the name dialog and the
// overwrite question. Not reference-counted: the owner outlives the value's use of it.
class IPresetNameCallback {
public:
    // Fills name for a new preset of target; false cancels the store.
    virtual bool askPresetName(CmObject* target, String& name) = 0;
    // Whether the existing preset named name may be replaced.
    virtual bool confirmOverwrite(const char16* name) = 0;

protected:
    ~IPresetNameCallback() = default;
};

} // namespace Quillmark
