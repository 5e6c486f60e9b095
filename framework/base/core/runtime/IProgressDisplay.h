#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// What shows the progress of a UProgressContext: the range and position of a bar and an
// info text. Core declares it so that the context holds no definition of a higher layer;
// a higher layer implements it (runtime's ValueProgressDisplay drives value objects) and
// installs it in a context with UProgressContext::setDisplay.
class IProgressDisplay {
public:
    // The context hands an empty text for none, never null.
    virtual void setText(const char16* text) = 0;
    virtual void setMinimum(int32 value) = 0;
    virtual void setMaximum(int32 value) = 0;
    virtual void setPosition(int32 value) = 0;
    virtual int32 getPosition() const = 0;

protected:
    ~IProgressDisplay() = default;
};

} // namespace Quillmark
