#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The colours of the skin of the skin service component, packed as 0xAARRGGBB. The
// component answers this interface for the FUnknown id.
class ISkinColorLookup : public FUnknown {
public:
    // The scheme colour of that name and its group word; kResultFalse when there is none.
    virtual tresult getColorAndGroup(const char8* name, uint32* color, uint32* group) = 0;
    virtual tresult getColor(const char8* name, uint32* color) = 0;

protected:
    ~ISkinColorLookup() = default;
};

} // namespace Quillmark
