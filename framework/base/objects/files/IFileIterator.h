#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPathAccess;

// Lists a folder on disk for code that sees paths only as interfaces. Created by the class
// id cid, which is also the interface's id.
class IFileIterator : public FUnknown {
public:
    static constexpr FUID iid { 0x0E02C7B9, 0xED1D4612, 0xAEFCDB68, 0x382D04ED };

    // Lists the folder that path names; flags' low byte is the listing's option.
    // kInvalidArgument when path is no framework path, kResultFailed when the folder
    // cannot be listed.
    virtual tresult open(IPathAccess* path, int32 flags) = 0;
    // The next entry, valid until the next call, or null at the end or before open.
    virtual IPathAccess* next() = 0;
    // kResultUnexpected before open.
    virtual tresult restart() = 0;
};

} // namespace Quillmark
