#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostDrawContext;

// The primary face of a host view's client, the one given to setClient; it is asked for
// the other client faces. Answers of the event operations: kResultOk when taken.
class IHostViewContent : public FUnknown {
public:
    virtual tresult draw(IHostDrawContext* context, const Rect& update) = 0;
    virtual tresult onMouseDown(int32 x, int32 y, int32 modifiers) = 0;

protected:
    ~IHostViewContent() = default;
};

} // namespace Quillmark
