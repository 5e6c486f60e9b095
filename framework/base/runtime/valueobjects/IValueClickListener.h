#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// Offered by a value's target that wants to hear of clicks on the controls of its values,
// with the modifier keys held (UKeyCode's modifier bits).
class IValueClickListener : public FUnknown {
public:
    static constexpr FUID iid { 0xBA4B2817, 0xC4014E9A, 0xA14D21B6, 0x8A973FF8 };

    virtual void onValueClick(IValue* value, int32 modifiers) = 0;

protected:
    ~IValueClickListener() = default;
};

} // namespace Quillmark
