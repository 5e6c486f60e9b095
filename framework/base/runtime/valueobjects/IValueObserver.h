#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// Hears of every value change that a value reports to its target (unless the value is
// unlisted). The owner of the observers publishes one broadcast observer while it has
// any; values only call what is published.
class IValueObserver : public FUnknown {
public:
    static constexpr FUID iid { 0xED9969E2, 0x6C794BED, 0x8507A3ED, 0x75F88C44 };

    virtual void valueChanged(IValue* value) = 0;

protected:
    ~IValueObserver() = default;
};

// Publishes observer (null: withdraws it). The pointer holds no reference.
void publishValueObserver(IValueObserver* observer);
// The published observer, or null.
IValueObserver* publishedValueObserver();

} // namespace Quillmark
