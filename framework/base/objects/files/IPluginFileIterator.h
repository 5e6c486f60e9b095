#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPathAccess;

// A folder listing of a plug-in file system.
class IPluginFileIterator : public FUnknown {
public:
    static constexpr FUID iid { 0x060F13E3, 0xDDAA44AE, 0xA88371B1, 0x53CCD0B9 };

    // Fills path with the next entry; non-zero at the end.
    virtual tresult next(IPathAccess* path) = 0;
    virtual void rewind() = 0;
};

} // namespace Quillmark
