#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::RFB {

// Where an update's bytes go while it is still being encoded: an encoder writing a large
// rectangle hands on what its stream holds every kPartBytes or so and empties the stream, so
// that the pixels are written into memory that stays in the cache, as they go out to the
// socket in pieces anyway. The connection queues each part to be sent ahead of the rest of
// the update. Called under the connection's update lock, one update at a time.
class IUpdateSink {
public:
    // The size of the parts: the send thread's piece of a message.
    static constexpr int64 kPartBytes = 16384;

    // Takes length bytes of the update, which come before the bytes still to be written;
    // false when they cannot go, which fails the update.
    virtual bool takeUpdatePart(const uint8* bytes, int64 length) = 0;

protected:
    ~IUpdateSink() = default;
};

} // namespace Quillmark::RFB
