#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class FMemoryStream;
}

namespace Quillmark::RFB {

// Where an update's bytes go while it is still being encoded: an encoder writing a large
// rectangle hands on its stream every kPartBytes or so, so that the pixels are written into
// memory that stays in the cache, as they go out to the socket in pieces anyway. The
// connection queues each part's memory itself, without a copy, to be sent ahead of the rest
// of the update. Called under the connection's update lock, one update at a time.
class IUpdateSink {
public:
    // The size of the parts: the send thread's piece of a message.
    static constexpr int64 kPartBytes = 16384;

    // Takes what part holds, the update's bytes before those still to be written, and leaves
    // it empty, its memory taken or kept, or leaves the bytes in it to take them with those
    // after them; false when they cannot go, which fails the update.
    virtual bool takeUpdatePart(FMemoryStream& part) = 0;

protected:
    ~IUpdateSink() = default;
};

} // namespace Quillmark::RFB
