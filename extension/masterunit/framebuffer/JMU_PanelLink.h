#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/streams/IByteStream.h"
#include "base/core/thread/FLock.h"

#include <atomic>

namespace Quillmark {
class NStream;
}

class KIV_Device;

namespace JMU {

// The master unit's touch panel as the framebuffer tunnel, the decoder and the numeric keys
// reach it: the device the tunnel sends for, the session the tunnel data goes through, and
// the tunnel's local connection to the framebuffer server. As an IByteStream it is the
// writing side of that connection: the unit's client bytes (a receive thread) and the key
// events of the numeric keys (the main thread) go through write, one writer at a time, so
// that a write that the socket takes in parts is never interleaved with another. Writes
// while the tunnel has no connection are dropped (kResultFalse); it reads nothing. A write
// that the connection takes only in part ends the connection with a line on the debugging
// output, so that the server never reads on from the middle of an item.
class JMU_PanelLink final : public Quillmark::FObject, public Quillmark::IByteStream {
    QM_CLASS(JMU_PanelLink, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // device owns the link and outlives it in use; it is not counted.
    explicit JMU_PanelLink(KIV_Device* device);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IByteStream: write hands every byte to the connection under the writer lock; once the
    // connection was aborted, nothing.
    Quillmark::tresult read(void* buffer, Quillmark::int32 numBytes, Quillmark::int32* numBytesRead) override;
    Quillmark::tresult write(const void* buffer, Quillmark::int32 numBytes, Quillmark::int32* numBytesWritten) override;
    Quillmark::tresult seek(Quillmark::int64 position, Quillmark::int32 mode, Quillmark::int64* result) override;
    Quillmark::tresult tell(Quillmark::int64* position) override;

    // The device, null once it let the link go: the tunnel then sends nothing.
    KIV_Device* device() const { return m_device.load(); }
    void clearDevice() { m_device = nullptr; }
    // Whether tunnel data goes through the monitor session (the host role was 0 at the last
    // initialize or resume).
    bool viaMonitorSession() const { return m_viaMonitorSession.load(); }
    void setViaMonitorSession(bool via) { m_viaMonitorSession = via; }

    // The tunnel thread's connection, set once it is open and cleared (null) as the thread
    // goes; the link keeps a reference meanwhile.
    void setStream(Quillmark::NStream* stream);
    bool hasStream();
    // The local port of the tunnel's side of the connection; 0 without one.
    Quillmark::uint16 streamLocalPort();
    // Closes the connection, so that the tunnel's blocked read fails; nothing without one.
    void closeStream();

private:
    // Under the writer lock: says that the connection took written of numBytes and aborts it.
    void endCutConnection(Quillmark::int64 written, Quillmark::int32 numBytes);

    std::atomic<KIV_Device*> m_device;
    std::atomic<bool> m_viaMonitorSession { false };
    Quillmark::IPtr<Quillmark::NStream> m_stream;
    Quillmark::FLock m_writerLock { "panel link writer" };
};

} // namespace JMU
