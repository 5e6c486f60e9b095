#pragma once

namespace crewlink {

class TCPThreadRx;

// Receives the complete frames of a transport, on its receive thread. The buffer holds
// the whole frame from the magic on and is released when the call returns.
class FrameHandler {
public:
    virtual void onFrame(TCPThreadRx* thread, const unsigned char* frame, int length) = 0;

protected:
    ~FrameHandler() = default;
};

} // namespace crewlink
