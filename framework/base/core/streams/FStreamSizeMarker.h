#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FStreamer;

// Frames a block whose int32 size (not counting itself) comes before its contents.
// Writing: beginWrite leaves a placeholder that endWrite fills in. Reading: beginRead
// answers the size, and when the marker goes, the streamer moves to the block's end, so
// whatever of the block was not read is skipped.
class FStreamSizeMarker {
public:
    explicit FStreamSizeMarker(FStreamer& streamer)
        : m_streamer(streamer)
    {
    }
    FStreamSizeMarker(const FStreamSizeMarker&) = delete;
    FStreamSizeMarker& operator=(const FStreamSizeMarker&) = delete;
    ~FStreamSizeMarker();

    void beginWrite();
    // Writes the size of the block into its placeholder and answers it; 0 without a
    // beginWrite.
    int32 endWrite();
    // The block's size; a size that is missing or negative reads as 0.
    int32 beginRead();

private:
    FStreamer& m_streamer;
    int64 m_position = -1;
};

} // namespace Quillmark
