#pragma once

#include "extension/rfb/encoders/EncoderChoice.h"
#include "extension/rfb/IProtocolHandler.h"
#include "extension/rfb/InputRate.h"
#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/encoders/PixelFormat.h"
#include "extension/rfb/encoders/PixelTranslator.h"
#include "extension/rfb/SendQueue.h"
#include "extension/rfb/ServerProtocol.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Quillmark {
class FMemoryStream;
class FThread;
class NStream;
} // namespace Quillmark

namespace Quillmark::RFB {

class IServer;
class ISourceView;

// One client of the framebuffer server: its protocol, read by its receive thread ("RFB
// Receive Thread"), its pixel format, translator and encoder, and the regions it asked
// for and that changed since it was last sent them. Updates are encoded into memory under
// the update lock and the source view's framebuffer lock and sent by the connection's send
// thread ("RFB Send Thread"), so that no caller waits for the client: what the socket takes
// at once is written through by the thread that encodes (the send queue's lock, never a
// wait, held under the framebuffer lock), and only the rest waits for the send thread. A
// large update goes in parts as it is encoded (IUpdateSink), and a client that was sent part
// of an update whose encoding then failed is dropped, as it cannot read on; a client that does
// not drain what it is sent (taking nothing for kDrainTimeoutMs, or letting more than
// kMaxBacklogBytes wait) is dropped. The send thread also drops a client that has not
// ended the handshake kHandshakeTimeoutMs after the connection, one that takes longer than
// kMessageTimeoutMs over one message once its first byte came, and one silent for
// kReadTimeoutMs after the handshake that has never asked for an update: a viewer that
// waits for a change, or a unit whose link is down behind the tunnel, stays however long
// it is silent.
//
// A client whose server limits its input (IServer::limitsInput) keeps to InputRate's pace
// with its button changes and keys, a wheel step's press and release counted once: past it,
// the receive thread waits before it hands on the next one, and a client held back past the
// rate's second bound is dropped with a line on the debugging output.
//
// An update answering incremental requests holds at most kMaxUpdatePixels: a larger change
// goes in bands of rows, each update the band after the last one sent, round the frame, the
// rest kept modified and merged with what changes meanwhile. So a client on a slow link that
// is reading an update when a long run of whole-frame changes ends (a page's cross-fade)
// has the last picture whole one band and one frame later, not two frames. A request that is
// not incremental is answered whole.
//
// Lock order: the update lock, then the connection lock, then the framebuffer lock.
class ServerConnection : public CmObject, public IProtocolHandler, public IUpdateSink {
    QM_CLASS(ServerConnection, CmObject)
public:
    static constexpr int64 kDrainTimeoutMs = 3000;
    static constexpr int64 kMaxBacklogBytes = 8 << 20;
    static constexpr int64 kHandshakeTimeoutMs = 5000;
    static constexpr int64 kMessageTimeoutMs = 10000;
    static constexpr int64 kReadTimeoutMs = 60000;
    // A sixth of an 800 x 480 panel: 256 KB of 32-bit pixels, 21 ms at 100 Mbit/s.
    static constexpr int64 kMaxUpdatePixels = 65536;
    // Why a client is dropped, in words, and the bound in milliseconds that it passed.
    struct Drop {
        const char* what;
        int64 milliseconds;
    };
    // Capability flags of the client's encodings.
    enum Capability : uint32 {
        kCopyRect = 1,
        kRichCursor = 2,
        kDesktopSize = 4,
    };

    // Keeps a reference to the stream of the accepted socket.
    ServerConnection(IServer* server, NStream* stream);
    ~ServerConnection() override;

    // Sends the version and starts the receive and send threads; false when started
    // already.
    bool startReceiving();
    // Forgets the server, closes the socket (which ends the threads' blocking calls) and
    // stops the threads; true.
    bool close();
    bool isClosed() const { return m_closed.load(); }
    void addModifiedRegion(const URegion& region);
    // Sends what the client asked for of what changed, when both meet.
    void sendUpdate();
    // Whether security was passed and the connection counts as an active client.
    bool isCounted() const { return m_counted.load(); }
    uint32 getCapabilities() const { return m_capabilities; }
    // The client's port on its side of the connection.
    uint16 getPeerPort() const;
    // The receive thread's loop: steps until closed, then leaves the server and lets go
    // of the buttons the client held.
    void receiveLoop();
    // The send thread's loop: sends the queued messages until closed.
    void sendLoop();

    // IProtocolHandler
    bool getPixelFormat(PixelFormat& format) override;
    bool getFramebufferSize(int32& width, int32& height) override;
    bool getDesktopName(String& name) override;
    bool authenticated(bool passed) override;
    bool clientInit(bool shared) override;
    bool setPixelFormat(const PixelFormat& format) override;
    bool setEncodings(const std::vector<int32>& encodings) override;
    bool updateRequest(const Rect& rect, bool incremental) override;
    bool keyEvent(uint32 keySymbol, bool down) override;
    bool pointerEvent(const Point& point, uint8 buttonMask) override;
    bool cutText(const char8* text, int32 length) override;
    bool sendMessage(const uint8* bytes, int64 length) override;

    // IUpdateSink: two parts go to the send queue as a message of their own.
    bool takeUpdatePart(FMemoryStream& part) override;

private:
    IServer* server();
    void releaseHeldButtons();
    // Logs a client dropped for input the source did not take; taken.
    static bool tookInput(bool taken);
    // Waits until the next button change or key keeps to the client's pace; false (with a
    // line) when the client is past the rate's second bound or closed meanwhile.
    bool keepPace();
    // Returns once the next step's first byte came, or the socket closed or was aborted.
    void waitForStep();
    // The time-out of the client's reading that has passed at now (milliseconds); null
    // while none has.
    const Drop* overdueReason(int64 now) const;
    void abortSocket();
    // Says on the debugging output ("framebuffer server: link ended: ...") why a connection
    // that neither side closed is dropped.
    void reportDrop(const Drop& why);
    // The send queue refused a message (its backlog or a stuck message): dropped, and said so.
    void refused();
    // Sends the batch's messages as the client takes them, in writes of several at once;
    // false when the socket fails or the client takes nothing for kDrainTimeoutMs, which why
    // then says.
    bool sendDraining(std::vector<SendQueue::Message>& batch, const Drop*& why);
    // Counts sent more bytes as sent from batch's message first on; the first message not
    // wholly sent.
    static size_t sentOn(std::vector<SendQueue::Message>& batch, size_t first, int64 sent);
    // The send queue's write through: what the socket takes at once, or -1 when it failed,
    // which aborts it.
    int64 writeAtOnce(const uint8* bytes, int64 length);
    // Under the update lock: what of out the next update sends (out itself, or the band of
    // kMaxUpdatePixels after the last one sent), moving the band on.
    URegion nextBand(const URegion& out);

    FLock m_updateLock { "framebuffer connection updates" };
    FLock m_connectionLock { "framebuffer connection" };
    // Read per input event: no lock.
    std::atomic<IServer*> m_server;
    // The server's source, which outlives the receive thread.
    ISourceView* m_source;
    IPtr<NStream> m_stream;
    ServerProtocol m_protocol;
    PixelFormat m_clientFormat;
    EncoderChoice m_encoders;
    uint32 m_capabilities = 0;
    URegion m_requested;
    URegion m_modified;
    // Whether a request that is not incremental waits, and the row the next band starts at.
    bool m_wholeRequested = false;
    int32 m_nextBandRow = 0;
    // The stream an update is encoded into, whose memory its parts and rest take to the send
    // queue when they wait, and whether the update being encoded has sent or queued a part
    // (under the update lock).
    OPtr<FMemoryStream> m_update;
    bool m_updatePartQueued = false;
    PixelTranslator m_translator;
    std::atomic<bool> m_counted { false };
    std::atomic<bool> m_closed { false };
    std::atomic<bool> m_aborted { false };
    // The time-outs' marks, in monotonic milliseconds: the start, the step being read (0
    // between steps) and the end of the last one; whether the client ever asked for an
    // update.
    int64 m_startedAt = 0;
    std::atomic<int64> m_stepSince { 0 };
    std::atomic<int64> m_lastStepEnd { 0 };
    std::atomic<bool> m_hasRequested { false };
    bool m_started = false;
    // The receive thread's: the buttons the client holds and where it last pointed, its last
    // mask (wheel steps too), whether its input keeps to a pace and that pace.
    uint8 m_heldButtons = 0;
    Point m_lastPointer;
    uint8 m_lastMask = 0;
    bool m_limitsInput = false;
    InputRate m_inputRate;

    SendQueue m_sendQueue { kMaxBacklogBytes, kDrainTimeoutMs,
        [this](const uint8* bytes, int64 length) { return writeAtOnce(bytes, length); } };
    std::unique_ptr<FThread> m_sendThread;
};

} // namespace Quillmark::RFB
