#include "extension/rfb/ServerConnection.h"

#include "extension/rfb/encoders/EncoderBase.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/ISourceView.h"
#include "extension/rfb/IServer.h"
#include "extension/rfb/LoopThread.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/DebugOutput.h"
#include "platform/loop/SystemClock.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace Quillmark::RFB {

namespace {

constexpr int32 kSendThreadWaitMs = 10000;
constexpr int64 kMicrosecondsPerMillisecond = 1000;
// How often the send thread, while nothing is to be sent, looks at the time-outs.
constexpr int64 kWatchPeriodMs = 100;
// The least an update's write takes of its bytes before its end.
constexpr int64 kWriteBytes = 2 * IUpdateSink::kPartBytes;
constexpr int32 kCopyRectEncoding = 1;
constexpr int32 kRichCursorEncoding = -239;
constexpr int32 kDesktopSizeEncoding = -223;
// The buttons of a pointer mask; bits 3 and 4 are wheel steps, no held buttons.
constexpr uint8 kPointerButtonBits = 0x7;

// The time-outs are seconds long and their marks are set per message: the coarse clock.
int64 nowMilliseconds()
{
    return platform::coarseMonotonicMilliseconds();
}

// Why the send thread drops a client, and the bound it passed.
const ServerConnection::Drop kHandshakeDrop { "it did not end its handshake in time", ServerConnection::kHandshakeTimeoutMs };
const ServerConnection::Drop kMessageDrop { "it left a message unfinished", ServerConnection::kMessageTimeoutMs };
const ServerConnection::Drop kSilenceDrop { "it asked for no update and sent nothing", ServerConnection::kReadTimeoutMs };
const ServerConnection::Drop kDrainDrop { "it took nothing of what it was sent", ServerConnection::kDrainTimeoutMs };
const ServerConnection::Drop kBacklogDrop { "what waited for it passed the backlog, or one message stuck past the bound",
    ServerConnection::kDrainTimeoutMs };

} // namespace

ServerConnection::ServerConnection(IServer* server, NStream* stream)
    : m_server(server)
    , m_source(server ? server->getSource() : nullptr)
    , m_stream(stream)
    , m_update(adoptRef(new FMemoryStream))
{
    m_update->setByteOrder(FStreamer::kBigEndian);
}

ServerConnection::~ServerConnection()
{
    close();
    if (m_sendThread)
        m_sendThread->waitDone(kSendThreadWaitMs);
}

bool ServerConnection::startReceiving()
{
    if (m_started)
        return false;
    m_started = true;
    m_startedAt = nowMilliseconds();
    m_lastStepEnd = m_startedAt;
    m_sendThread = std::make_unique<LoopThread>("RFB Send Thread", [this] { sendLoop(); });
    m_sendThread->start();
    // The client's messages are small values read one by one: one receive serves many.
    if (m_stream)
        m_stream->setReadAhead(true);
    m_protocol.start(m_stream.get(), this);
    return true;
}

bool ServerConnection::close()
{
    m_server = nullptr;
    m_closed = true;
    abortSocket();
    m_sendQueue.close();
    return true;
}

void ServerConnection::abortSocket()
{
    m_aborted = true;
    if (m_stream)
        m_stream->abort();
}

IServer* ServerConnection::server()
{
    return m_server.load();
}

void ServerConnection::receiveLoop()
{
    while (!m_closed) {
        // A step starts with the message's first byte; the send thread's watch times it.
        waitForStep();
        m_stepSince = nowMilliseconds();
        const bool stepped = m_protocol.step();
        m_lastStepEnd = nowMilliseconds();
        m_stepSince = 0;
        if (stepped)
            continue;
        // Its buttons are let go before its connection is: whatever comes after the end that
        // the client sees (another client's press) comes after the release.
        releaseHeldButtons();
        IServer* owner = server();
        if (!owner)
            break;
        owner->removeConnection(this);
    }
    releaseHeldButtons();
}

void ServerConnection::waitForStep()
{
    NSocket* socket = m_stream ? m_stream->getSocket() : nullptr;
    if (m_stream && m_stream->getReceivedCount() > 0)
        return;
    while (socket && !m_closed && !m_aborted) {
        if (socket->wait(NSocket::kWaitReadable, int32(kWatchPeriodMs)))
            return;
    }
}

void ServerConnection::releaseHeldButtons()
{
    // As a client that leaves with buttons down lets go of them: the shared pointer's press
    // ends whoever held it.
    if (m_heldButtons != 0 && m_source)
        m_source->pointerEvent(m_lastPointer, 0);
    m_heldButtons = 0;
}

const ServerConnection::Drop* ServerConnection::overdueReason(int64 now) const
{
    if (m_protocol.getState() != ServerProtocol::kNormal)
        return now - m_startedAt > kHandshakeTimeoutMs ? &kHandshakeDrop : nullptr;
    const int64 stepSince = m_stepSince.load();
    if (stepSince != 0)
        return now - stepSince > kMessageTimeoutMs ? &kMessageDrop : nullptr;
    if (!m_hasRequested.load() && now - m_lastStepEnd.load() > kReadTimeoutMs)
        return &kSilenceDrop;
    return nullptr;
}

void ServerConnection::sendLoop()
{
    const Drop* why = nullptr;
    std::vector<SendQueue::Message> batch;
    const auto overdue = [this, &why] {
        why = overdueReason(nowMilliseconds());
        return why != nullptr;
    };
    while (m_sendQueue.next(batch, kWatchPeriodMs, overdue)) {
        if (!sendDraining(batch, why))
            break;
    }
    if (why)
        reportDrop(*why);
    abortSocket();
}

bool ServerConnection::sendDraining(std::vector<SendQueue::Message>& batch, const Drop*& why)
{
    NSocket* socket = m_stream->getSocket();
    if (!socket)
        return false;
    std::array<platform::Socket::Piece, platform::Socket::kMostPieces> pieces;
    for (size_t first = 0; first < batch.size();) {
        size_t count = 0;
        for (size_t i = first; i < batch.size() && count < pieces.size(); ++i, ++count)
            pieces[count] = { batch[i].bytes.get() + batch[i].sent, size_t(batch[i].length - batch[i].sent) };
        const int64 sent = socket->sendWithoutWaiting(std::span(pieces.data(), count));
        if (sent < 0)
            return false;
        if (sent > 0) {
            m_sendQueue.progressed();
            first = sentOn(batch, first, sent);
            continue;
        }
        // A client that takes nothing for the drain time is not reading.
        if (!socket->wait(NSocket::kWaitWritable, int32(kDrainTimeoutMs))) {
            why = &kDrainDrop;
            return false;
        }
    }
    return true;
}

size_t ServerConnection::sentOn(std::vector<SendQueue::Message>& batch, size_t first, int64 sent)
{
    for (; sent > 0; ++first) {
        SendQueue::Message& message = batch[first];
        const int64 taken = std::min(sent, message.length - message.sent);
        message.sent += taken;
        sent -= taken;
        if (message.sent < message.length)
            break;
    }
    return first;
}

int64 ServerConnection::writeAtOnce(const uint8* bytes, int64 length)
{
    NSocket* socket = m_stream ? m_stream->getSocket() : nullptr;
    const platform::Socket::Piece piece { bytes, size_t(length) };
    const int64 written = socket ? socket->sendWithoutWaiting(std::span(&piece, 1)) : -1;
    // A socket that failed ends the connection, as the send thread's failed write does.
    if (written < 0)
        abortSocket();
    return written;
}

void ServerConnection::reportDrop(const Drop& why)
{
    // A connection closed by its server or its client has ended already: only a drop is said.
    if (m_closed || m_aborted)
        return;
    char line[200];
    std::snprintf(line, sizeof line, "framebuffer server: link ended: the client on port %u is dropped: %s (bound %lld ms)\n",
        unsigned(getPeerPort()), why.what, static_cast<long long>(why.milliseconds));
    platform::debugOutput(line);
}

void ServerConnection::refused()
{
    reportDrop(kBacklogDrop);
    abortSocket();
}

bool ServerConnection::sendMessage(const uint8* bytes, int64 length)
{
    if (m_sendQueue.copy(bytes, length))
        return true;
    refused();
    return false;
}

bool ServerConnection::takeUpdatePart(FMemoryStream& part)
{
    // Each write wakes the client's reader, which on a busy processor costs more than the
    // write: parts go two at a time.
    if (part.getSize() < kWriteBytes)
        return true;
    m_updatePartQueued = true;
    if (m_sendQueue.take(part))
        return true;
    refused();
    return false;
}

void ServerConnection::addModifiedRegion(const URegion& region)
{
    FLockGuard guard(&m_connectionLock);
    m_modified.uniteWith(region);
}

void ServerConnection::sendUpdate()
{
    if (m_protocol.getState() != ServerProtocol::kNormal)
        return;
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    // A request waits for the source's first whole picture, whose update sends it.
    if (!source || !source->isDrawn())
        return;
    FLockGuard update(&m_updateLock);
    FLockGuard connection(&m_connectionLock);
    if (m_requested.isEmpty() || m_modified.isEmpty())
        return;
    const URegion changed = m_modified.intersect(m_requested);
    if (changed.isEmpty())
        return;
    const URegion out = m_wholeRequested ? changed : nextBand(changed);
    m_updatePartQueued = false;
    bool encoded = false;
    {
        ISourceView::BitmapLock locked(*source);
        encoded = ServerProtocol::writeFramebufferUpdate(out, m_translator, m_encoders.encoder(), *m_update, this);
    }
    if (encoded && m_update->isValid()) {
        if (m_sendQueue.take(*m_update))
            m_modified.subtractFrom(out);
        else
            refused();
    } else {
        // What a failed encode left goes, and with it the stream's failed state.
        std::free(m_update->detach());
        if (m_updatePartQueued)
            abortSocket();
    }
    m_requested.clear();
    m_wholeRequested = false;
}

URegion ServerConnection::nextBand(const URegion& out)
{
    int64 area = 0;
    for (const Rect& rect : out)
        area += int64(width(rect)) * height(rect);
    if (area <= kMaxUpdatePixels)
        return out;
    const Rect& extents = out.extents();
    const int32 rows = int32(std::max<int64>(1, kMaxUpdatePixels / width(extents)));
    const URegion below = out.intersect(URegion(Rect(extents.left, m_nextBandRow, extents.right, extents.bottom)));
    const int32 top = below.isEmpty() ? extents.top : below.extents().top;
    m_nextBandRow = top + rows;
    return out.intersect(URegion(Rect(extents.left, top, extents.right, top + rows)));
}

bool ServerConnection::getPixelFormat(PixelFormat& format)
{
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    if (!source)
        return false;
    ISourceView::BitmapLock locked(*source);
    FramebufferBitmap* bitmap = source->getBitmap();
    if (!bitmap)
        return false;
    format = bitmap->getPixelFormat();
    return true;
}

bool ServerConnection::getFramebufferSize(int32& width, int32& height)
{
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    width = height = 0;
    if (!source)
        return false;
    source->getSize(width, height);
    return true;
}

bool ServerConnection::getDesktopName(String& name)
{
    IServer* owner = server();
    return owner && owner->getDesktopName(name);
}

bool ServerConnection::authenticated(bool passed)
{
    IServer* owner = server();
    if (!passed || !owner || !owner->setClientActive(true))
        return true;
    m_counted = true;
    int32 width = 0, height = 0;
    getFramebufferSize(width, height);
    addModifiedRegion(URegion(Rect(0, 0, width, height)));
    return true;
}

uint16 ServerConnection::getPeerPort() const
{
    return m_stream ? m_stream->getPeerPort() : 0;
}

bool ServerConnection::clientInit(bool shared)
{
    IServer* owner = server();
    if (!shared && owner)
        owner->disconnectOthers(this);
    m_limitsInput = owner && owner->limitsInput(this);
    return true;
}

bool ServerConnection::setPixelFormat(const PixelFormat& format)
{
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    FLockGuard update(&m_updateLock);
    m_clientFormat = format;
    if (!source)
        return m_translator.setFormats(nullptr, format, &m_protocol);
    // The main thread replaces the bitmap under its lock when the clients come and go.
    ISourceView::BitmapLock locked(*source);
    return m_translator.setFormats(source->getBitmap(), format, &m_protocol);
}

bool ServerConnection::setEncodings(const std::vector<int32>& encodings)
{
    FLockGuard update(&m_updateLock);
    m_capabilities = 0;
    for (int32 encoding : encodings) {
        if (encoding == kCopyRectEncoding)
            m_capabilities |= kCopyRect;
        else if (encoding == kRichCursorEncoding)
            m_capabilities |= kRichCursor;
        else if (encoding == kDesktopSizeEncoding)
            m_capabilities |= kDesktopSize;
    }
    m_encoders.choose(encodings);
    return true;
}

bool ServerConnection::updateRequest(const Rect& rect, bool incremental)
{
    int32 width = 0, height = 0;
    getFramebufferSize(width, height);
    Rect clipped;
    if (!Rect::getIntersection(rect, Rect(0, 0, width, height), clipped))
        clipped = Rect();
    {
        FLockGuard update(&m_updateLock);
        const URegion asked(clipped);
        m_requested.uniteWith(asked);
        m_hasRequested = true;
        if (!incremental) {
            addModifiedRegion(asked);
            m_wholeRequested = true;
        }
    }
    IServer* owner = server();
    if (m_protocol.getState() != ServerProtocol::kNormal || !owner)
        return true;
    owner->flushDirtyRegion();
    sendUpdate();
    return true;
}

bool ServerConnection::keyEvent(uint32 keySymbol, bool down)
{
    if (!keepPace())
        return false;
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    return !source || tookInput(source->keyEvent(keySymbol, down));
}

bool ServerConnection::pointerEvent(const Point& point, uint8 buttonMask)
{
    // Motion with the same mask merges on its way to the panel, and a wheel step's release
    // goes with its press: only the other changes are paced.
    if (InputRate::takesPlace(m_lastMask, buttonMask) && !keepPace())
        return false;
    m_lastMask = buttonMask;
    m_heldButtons = uint8(buttonMask & kPointerButtonBits);
    m_lastPointer = point;
    IServer* owner = server();
    ISourceView* source = owner ? owner->getSource() : nullptr;
    return !source || tookInput(source->pointerEvent(point, buttonMask));
}

bool ServerConnection::keepPace()
{
    if (!m_limitsInput)
        return true;
    int64 now = platform::monotonicMicroseconds();
    const int64 goes = m_inputRate.take(now);
    if (m_inputRate.isOverrun(now)) {
        platform::debugOutput("framebuffer server: a client sends button changes and keys far faster than a hand, "
                              "for seconds; dropped\n");
        return false;
    }
    while (now < goes && !m_closed) {
        platform::sleepMilliseconds(int(std::max<int64>(1, (goes - now) / kMicrosecondsPerMillisecond)));
        now = platform::monotonicMicroseconds();
    }
    return !m_closed;
}

bool ServerConnection::tookInput(bool taken)
{
    if (!taken)
        platform::debugOutput("framebuffer server: a client sends input faster than the panel takes it; dropped\n");
    return taken;
}

bool ServerConnection::cutText(const char8* text, int32 length)
{
    IServer* owner = server();
    if (ISourceView* source = owner ? owner->getSource() : nullptr)
        source->cutText(text, length);
    return true;
}

} // namespace Quillmark::RFB
