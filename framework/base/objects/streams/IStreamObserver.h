#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Follows the position of a stream that reads or writes on its behalf (a progress display,
// for one) and can stop its transfers. Streams do not own their observer.
class IStreamObserver {
public:
    // Asked before each read or write with the caller's buffer and byte count; false makes
    // the transfer fail without touching the data.
    virtual bool shouldTransfer(const void* buffer, int64 count) = 0;
    virtual int32 getPosition() const = 0;
    virtual void setPosition(int32 position) = 0;

protected:
    ~IStreamObserver() = default;
};

} // namespace Quillmark
