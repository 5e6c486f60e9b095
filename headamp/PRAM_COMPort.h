#pragma once

#include "headamp/COMPortThreadObserver.h"

#include "base/core/object/Types.h"

#include <functional>
#include <memory>

namespace PRAM {

class COMPortThread;
class PRAM_CircularBuffer;

// The serial port of the head amps: a device opened by name, written from the main
// thread, drained into a ring by its own thread every 500 ms, and read on the main thread
// chunk by chunk. It knows nothing of frames. Open and close on the main thread.
class PRAM_COMPort : public COMPortThreadObserver {
public:
    // A thread that does not end within this time of the stop is woken by closing the
    // device, never killed.
    static constexpr Quillmark::int32 kStopWaitMilliseconds = 5000;

    PRAM_COMPort();
    virtual ~PRAM_COMPort();
    PRAM_COMPort(const PRAM_COMPort&) = delete;
    PRAM_COMPort& operator=(const PRAM_COMPort&) = delete;

    // Calls receive.
    void onPoll() override;
    // Makes the ring and the thread object (not started).
    virtual void startThread();
    // 0 when the port opened, 1 when not.
    virtual Quillmark::int32 open() = 0;
    virtual Quillmark::int32 close() = 0;
    // 0 when the bytes were handed to the device, 1 without writing when the port is closed.
    virtual Quillmark::int32 write(const Quillmark::uint8* bytes, Quillmark::int32 count) = 0;
    // On the port thread: moves what the device received into the ring; 0 when a chunk was
    // stored.
    virtual Quillmark::int32 receive() = 0;
    // Rebuilds the list of present ports.
    virtual void enumeratePorts() = 0;
    // Whole chunks of the ring, oldest first, as many as fit; the bytes copied.
    virtual Quillmark::int32 readFrame(Quillmark::uint8* buffer, Quillmark::int32 size);

protected:
    // Starts a new thread (after an opening).
    void startRunning();
    // Stops the thread; a thread that does not end in time is woken by wake, then waited for.
    void stopRunning(const std::function<void()>& wake);

    std::unique_ptr<COMPortThread> m_thread;
    std::unique_ptr<PRAM_CircularBuffer> m_ring;
};

} // namespace PRAM
