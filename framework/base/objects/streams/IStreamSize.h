#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The size of a stream's data, as a memory stream offers it to other modules.
class IStreamSize : public FUnknown {
public:
    static constexpr FUID iid { 0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F };

    virtual int64 getStreamSize() = 0;
    // kResultFailed when the stream could not get the memory.
    virtual tresult setStreamSize(int64 size) = 0;

protected:
    ~IStreamSize() = default;
};

} // namespace Quillmark
