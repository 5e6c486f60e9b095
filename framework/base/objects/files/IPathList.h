#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPathAccess;

// The paths a file selection chose, in order.
class IPathList : public FUnknown {
public:
    static constexpr FUID iid { 0x6B1F3C2E, 0x5A8D4E71, 0x9C0B2D47, 0xE3A15F86 };

    virtual int32 getCount() = 0;
    // No reference added; null out of range.
    virtual IPathAccess* getPath(int32 index) = 0;
};

} // namespace Quillmark
