#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"

#include <atomic>

namespace Quillmark {
class NStream;
}

namespace JMU {

class JMU_PanelLink;

// The framebuffer tunnel ("RFB Internal"): the framebuffer server's one local client. It
// connects to the server's port on 127.0.0.1, makes the connection the panel link's, and
// sends what the server writes to the unit, each read as one framebuffer data item through
// the session the link names. The unit's client bytes come back through the link. It ends
// when the connection fails or the server closes it (a read of 0 bytes), which it says on the
// debugging output, and when stop closes the connection; it never spins.
class RFBInternalThread final : public Quillmark::FThread {
public:
    // A read takes at most this many bytes, and at least kMinChunk (the receive buffer's
    // size between the two): each read is one item of the unit's frames, which stay far
    // below the frame reader's limit.
    static constexpr Quillmark::int32 kMinChunk = 4096;
    static constexpr Quillmark::int32 kMaxChunk = 65536;
    // The system's send buffer of the connection: the unit's client bytes that the server
    // has not read yet wait in the unit session instead (whose receive buffer is bounded),
    // so that the unit's own update requests never queue behind seconds of a viewer's input.
    static constexpr Quillmark::int32 kSendBufferBytes = 32768;

    // link may be null: run then ends at once. The link outlives the thread.
    RFBInternalThread(JMU_PanelLink* link, Quillmark::uint16 port);
    // Clears the link's connection and closes the thread's. The thread has ended.
    ~RFBInternalThread() override;

    Quillmark::uint32 run() override;
    // Closes the connection (now, or as soon as it is open), so that run ends.
    void stop() override;

    // The chunk size for a receive buffer of size bytes (0 when it could not be read).
    static Quillmark::int32 chunkSize(Quillmark::int32 receiveBufferSize);

private:
    void sendToUnit(const Quillmark::uint8* bytes, Quillmark::int32 count);
    // Says on the debugging output ("deskbridge: link ended: ...") why the tunnel ended, unless
    // it was stopped.
    void sayEnded(const char* why) const;

    JMU_PanelLink* m_link;
    Quillmark::uint16 m_port;
    Quillmark::IPtr<Quillmark::NStream> m_stream;
    std::atomic<bool> m_stopping { false };
    // Guards m_stream between run and stop.
    Quillmark::FLock m_streamLock { "RFB Internal stream" };
};

} // namespace JMU
