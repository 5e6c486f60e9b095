#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A reference-counted stream of bytes, through which streams pass between objects and
// modules.
class IByteStream : public FUnknown {
public:
    static constexpr FUID iid { 0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B };

    enum SeekMode : int32 {
        kSeekSet = 0,
        kSeekCur = 1,
        kSeekEnd = 2,
    };

    // kResultOk, or kResultFalse when nothing was read. numBytesRead may be null.
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    // kResultOk when every byte was written, kResultFalse otherwise. numBytesWritten may
    // be null.
    virtual tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    // mode is a SeekMode; result, which may be null, receives the new position.
    virtual tresult seek(int64 position, int32 mode, int64* result) = 0;
    // kInvalidArgument when position is null.
    virtual tresult tell(int64* position) = 0;

protected:
    ~IByteStream() = default;
};

} // namespace Quillmark
