#include "sim/masterunit/RelayViewer.h"

#include "sim/masterunit/RfbWire.h"
#include "sim/masterunit/UnreadBytes.h"
#include "sim/masterunit/ViewerEncoder.h"

#include "base/objects/streams/FMemoryStream.h"
#include "extension/rfb/encoders/EncoderRegistry.h"
#include "extension/rfb/encoders/PixelFormat.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace sim {

namespace {

constexpr std::size_t kKeyEventRest = 7;
constexpr std::size_t kPointerEventRest = 5;
constexpr std::size_t kCutTextChunk = 4096;
constexpr std::size_t kEncodingBytes = 4;

using Quillmark::RFB::PixelFormat;

void setWriteTimeout(int socket, std::chrono::seconds timeout)
{
    timeval value {};
    value.tv_sec = timeout.count();
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
}

// A pixel format as SetPixelFormat and ServerInit write it (RFC 6143 7.4).
PixelFormat readFormat(const std::uint8_t* bytes)
{
    PixelFormat format;
    format.bitsPerPixel = bytes[0];
    format.depth = bytes[1];
    format.bigEndian = bytes[2] != 0;
    format.trueColour = bytes[3] != 0;
    format.redMax = rfb::read16(bytes + 4);
    format.greenMax = rfb::read16(bytes + 6);
    format.blueMax = rfb::read16(bytes + 8);
    format.redShift = bytes[10];
    format.greenShift = bytes[11];
    format.blueShift = bytes[12];
    return format;
}

void putFormat(Bytes& out, const PixelFormat& format)
{
    out.insert(out.end(), { std::uint8_t(format.bitsPerPixel), std::uint8_t(format.depth), std::uint8_t(format.bigEndian), std::uint8_t(format.trueColour) });
    for (const std::int32_t max : { format.redMax, format.greenMax, format.blueMax })
        put16(out, std::uint16_t(max));
    out.insert(out.end(), { std::uint8_t(format.redShift), std::uint8_t(format.greenShift), std::uint8_t(format.blueShift), 0, 0, 0 });
}

} // namespace

RelayViewer::RelayViewer(int socket, int index, PanelFrame& frame, Hooks hooks, std::optional<std::string> refusal,
    std::chrono::milliseconds sessionWait)
    : m_socket(socket)
    , m_index(index)
    , m_frame(frame)
    , m_hooks(std::move(hooks))
    , m_refusal(std::move(refusal))
    , m_sessionWait(sessionWait)
    , m_encoder(std::make_unique<ViewerEncoder>(frame))
{
    assert(socket >= 0 && "a viewer has a socket");
    m_reader = std::thread([this] { serve(); });
}

RelayViewer::~RelayViewer()
{
    ::shutdown(m_socket, SHUT_RDWR);
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_socket);
}

void RelayViewer::serve()
{
    const int minor = exchangeVersions();
    if (minor == 0) {
        endSession("left: it gave no RFB version");
        return;
    }
    if (m_refusal) {
        refuse(minor, *m_refusal);
        endSession("refused: " + *m_refusal);
        return;
    }
    {
        std::unique_lock lock(m_frame.lock());
        const bool ready = m_frame.changed().wait_for(lock, m_sessionWait, [this] { return m_frame.ready() || m_frame.ended(); });
        if (!ready || m_frame.ended()) {
            lock.unlock();
            const std::string why = "the master unit has no picture of its panel from the host yet";
            refuse(minor, why);
            endSession("refused: " + why);
            return;
        }
    }
    if (!handshake(minor)) {
        endSession("left during the handshake");
        return;
    }
    m_hooks.trace("viewer " + std::to_string(m_index) + " served (RFB 3." + std::to_string(minor) + ")");
    m_sender = std::thread([this] { sendLoop(); });
    while (readMessage()) {
    }
    if (m_overdue)
        m_hooks.trace("viewer " + std::to_string(m_index) + " left a message unfinished for "
            + std::to_string(kReadTimeout.count()) + " s: dropped");
    releaseButtons();
    {
        std::lock_guard lock(m_frame.lock());
        m_closing = true;
        m_frame.unsubscribe(&m_dirty);
    }
    m_frame.changed().notify_all();
    ::shutdown(m_socket, SHUT_RDWR);
    m_sender.join();
    // Finished before it tells that it left: a viewer that connects once the unit has heard of
    // it finds this one's place free.
    endSession("left");
    m_hooks.left();
}

int RelayViewer::exchangeVersions()
{
    setWriteTimeout(m_socket, kWriteTimeout);
    m_deadline = Clock::now() + kReadTimeout;
    std::uint8_t version[rfb::kVersionBytes];
    if (!writeAll(Bytes(rfb::kVersion, rfb::kVersion + rfb::kVersionBytes)) || !readAll(version, sizeof version)
        || std::memcmp(version, rfb::kVersionStem, rfb::kVersionStemBytes) != 0 || version[11] != '\n')
        return 0;
    const int minor = (version[8] - '0') * 100 + (version[9] - '0') * 10 + (version[10] - '0');
    // RFC 6143 7.1.1: a later version is served as 3.8, an unknown earlier one as 3.3.
    return minor >= 8 ? 8 : minor == 7 ? 7
                                       : 3;
}

void RelayViewer::refuse(int minor, const std::string& reason)
{
    Bytes failure;
    if (minor >= 7)
        failure.push_back(0);
    else
        put32(failure, 0);
    put32(failure, std::uint32_t(reason.size()));
    failure.insert(failure.end(), reason.begin(), reason.end());
    writeAll(failure);
}

bool RelayViewer::handshake(int minor)
{
    m_deadline = Clock::now() + kReadTimeout;
    if (minor >= 7) {
        std::uint8_t chosen = 0;
        if (!writeAll({ 1, rfb::kSecurityNone }) || !readAll(&chosen, 1) || chosen != rfb::kSecurityNone)
            return false;
        if (minor == 8 && !writeAll({ 0, 0, 0, 0 }))
            return false;
    } else if (!writeAll({ 0, 0, 0, rfb::kSecurityNone })) {
        return false;
    }
    std::uint8_t shared = 0;
    if (!readAll(&shared, 1))
        return false;
    Bytes init;
    {
        std::lock_guard lock(m_frame.lock());
        put16(init, std::uint16_t(m_frame.width()));
        put16(init, std::uint16_t(m_frame.height()));
        putFormat(init, m_encoder->format());
        put32(init, std::uint32_t(m_frame.name().size()));
        init.insert(init.end(), m_frame.name().begin(), m_frame.name().end());
    }
    if (!writeAll(init))
        return false;
    {
        std::lock_guard lock(m_frame.lock());
        // Updates go once asked for, the first whole.
        m_dirty.add({ 0, 0, m_frame.width(), m_frame.height() });
        m_frame.subscribe(&m_dirty);
    }
    return true;
}

bool RelayViewer::readMessage()
{
    // A viewer may wait as long as it likes between its messages, not within one.
    m_deadline = Clock::time_point::max();
    std::uint8_t type = 0;
    if (!readAll(&type, 1))
        return false;
    m_deadline = Clock::now() + kReadTimeout;
    switch (type) {
    case rfb::kSetPixelFormat:
        return setPixelFormat();
    case rfb::kSetEncodings:
        return setEncodings();
    case rfb::kUpdateRequest:
        return request();
    case rfb::kKeyEvent:
        return forwardMessage(type, kKeyEventRest);
    case rfb::kPointerEvent:
        return pointer();
    case rfb::kClientCutText: {
        std::uint8_t head[7];
        if (!readAll(head, sizeof head) || rfb::read32(head + 3) > kMaxCutText)
            return false;
        std::uint8_t chunk[kCutTextChunk];
        for (std::uint32_t left = rfb::read32(head + 3); left > 0;) {
            const std::size_t count = std::min<std::size_t>(left, sizeof chunk);
            if (!readAll(chunk, count))
                return false;
            left -= std::uint32_t(count);
        }
        return true;
    }
    default:
        m_hooks.trace("viewer " + std::to_string(m_index) + " sent message type " + std::to_string(type) + ", which RFB does not have");
        return false;
    }
}

bool RelayViewer::setPixelFormat()
{
    std::uint8_t bytes[3 + rfb::kFormatBytes];
    if (!readAll(bytes, sizeof bytes))
        return false;
    const PixelFormat asked = readFormat(bytes + 3);
    bool served = false;
    {
        std::lock_guard lock(m_frame.lock());
        served = m_encoder->setFormat(asked);
    }
    if (!served)
        m_hooks.trace("viewer " + std::to_string(m_index) + " asked for " + std::to_string(asked.bitsPerPixel)
            + " bits a pixel" + (asked.trueColour ? "" : " from a colour map") + ", which the relay does not serve");
    return served;
}

bool RelayViewer::setEncodings()
{
    std::uint8_t head[3];
    if (!readAll(head, sizeof head) || rfb::read16(head + 1) > kMaxEncodings)
        return false;
    Bytes bytes(std::size_t(rfb::read16(head + 1)) * kEncodingBytes);
    if (!readAll(bytes.data(), bytes.size()))
        return false;
    std::vector<std::int32_t> encodings;
    for (std::size_t at = 0; at < bytes.size(); at += kEncodingBytes)
        encodings.push_back(std::int32_t(rfb::read32(bytes.data() + at)));
    bool changed = false;
    std::int32_t chosen = 0;
    {
        std::lock_guard lock(m_frame.lock());
        changed = m_encoder->setEncodings(encodings);
        chosen = m_encoder->encoding();
    }
    if (changed)
        m_hooks.trace("viewer " + std::to_string(m_index) + " is sent " + Quillmark::RFB::EncoderRegistry::nameOf(chosen));
    return true;
}

bool RelayViewer::request()
{
    std::uint8_t bytes[9];
    if (!readAll(bytes, sizeof bytes))
        return false;
    const PanelRect asked { rfb::read16(bytes + 1), rfb::read16(bytes + 3), rfb::read16(bytes + 5), rfb::read16(bytes + 7) };
    {
        std::lock_guard lock(m_frame.lock());
        if (bytes[0] == 0)
            m_dirty.add(asked.clipped(m_frame.width(), m_frame.height()));
        m_requested = true;
    }
    m_frame.changed().notify_all();
    return true;
}

bool RelayViewer::pointer()
{
    std::uint8_t event[1 + kPointerEventRest] = { rfb::kPointerEvent };
    if (!readAll(event + 1, kPointerEventRest))
        return false;
    m_buttons = event[1];
    m_pointerX = rfb::read16(event + 2);
    m_pointerY = rfb::read16(event + 4);
    return m_hooks.forward(event, sizeof event);
}

bool RelayViewer::forwardMessage(std::uint8_t type, std::size_t rest)
{
    Bytes message(1 + rest);
    message[0] = type;
    return readAll(message.data() + 1, rest) && m_hooks.forward(message.data(), message.size());
}

void RelayViewer::sendLoop()
{
    const auto due = [this] { return m_closing || m_frame.ended() || (m_requested && !m_dirty.empty()); };
    // The handshake's bytes wait for the viewer from now on, until it is seen to have read them.
    m_progressAt = Clock::now();
    m_lookAt = m_progressAt + kLookPeriod;
    std::unique_lock lock(m_frame.lock());
    for (;;) {
        // While some of what the viewer was sent waits for it, it is looked at in turn.
        if (waiting())
            m_frame.changed().wait_until(lock, m_lookAt, due);
        else
            m_frame.changed().wait(lock, due);
        if (m_closing || m_frame.ended())
            break;
        if (waiting() && Clock::now() >= m_lookAt) {
            lock.unlock();
            m_stalled = !keepsReading();
            lock.lock();
            if (m_stalled)
                break;
            continue;
        }
        if (!due())
            continue;
        const PanelRegion changed = std::move(m_dirty);
        m_dirty.clear();
        m_requested = false;
        const Quillmark::OPtr<Quillmark::FMemoryStream> update = m_encoder->update(changed);
        lock.unlock();
        if (!update) {
            m_hooks.trace("viewer " + std::to_string(m_index) + ": an update could not be encoded");
            break;
        }
        const bool sent = sendUpdate(update->getData(), std::size_t(update->getSize()));
        lock.lock();
        if (!sent)
            break;
    }
    lock.unlock();
    if (m_stalled)
        m_hooks.trace("viewer " + std::to_string(m_index) + " read nothing of what it was sent for "
            + std::to_string(kWriteTimeout.count()) + " s: dropped");
    // The reader ends with the session: a viewer whose panel is gone is closed.
    ::shutdown(m_socket, SHUT_RDWR);
}

bool RelayViewer::sendUpdate(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::send(m_socket, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            noteSent(std::size_t(written));
            bytes += written;
            count -= std::size_t(written);
            continue;
        }
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
        // No room: the viewer has not read what fills its socket.
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_lookAt - Clock::now());
            pollfd wait { m_socket, POLLOUT, 0 };
            const int ready = left.count() > 0 ? ::poll(&wait, 1, int(left.count())) : 0;
            // An error or a hang-up is the send's to report.
            if (ready > 0 || (ready < 0 && errno != EINTR))
                break;
            if (ready == 0 && !keepsReading()) {
                m_stalled = true;
                return false;
            }
        }
    }
    return true;
}

void RelayViewer::noteSent(std::size_t count)
{
    // What the viewer is sent once it read all before waits from now on.
    if (!waiting()) {
        m_progressAt = Clock::now();
        m_lookAt = m_progressAt + kLookPeriod;
    }
    m_written += count;
}

bool RelayViewer::keepsReading()
{
    const Clock::time_point now = Clock::now();
    m_lookAt = now + kLookPeriod;
    const std::uint64_t read = m_written - std::min(unreadBytes(m_socket), m_written);
    if (read > m_readSeen) {
        m_readSeen = read;
        m_progressAt = now;
    }
    return !waiting() || now - m_progressAt < kWriteTimeout;
}

void RelayViewer::releaseButtons()
{
    if (m_buttons == 0)
        return;
    const std::uint8_t event[1 + kPointerEventRest] = { rfb::kPointerEvent, 0, std::uint8_t(m_pointerX >> 8),
        std::uint8_t(m_pointerX), std::uint8_t(m_pointerY >> 8), std::uint8_t(m_pointerY) };
    m_hooks.forward(event, sizeof event);
    m_hooks.trace("viewer " + std::to_string(m_index) + " left with buttons held: let go at " + std::to_string(m_pointerX)
        + "," + std::to_string(m_pointerY));
    m_buttons = 0;
}

bool RelayViewer::readAll(std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        if (!readableInTime()) {
            m_overdue = true;
            return false;
        }
        const ssize_t received = ::recv(m_socket, bytes, count, 0);
        if (received <= 0)
            return false;
        bytes += received;
        count -= std::size_t(received);
    }
    return true;
}

bool RelayViewer::readableInTime()
{
    if (m_deadline == Clock::time_point::max())
        return true;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wait { m_socket, POLLIN, 0 };
        const int ready = ::poll(&wait, 1, int(left.count()));
        // An error or a hang-up is the receive's to report.
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
    }
}

bool RelayViewer::writeAll(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::send(m_socket, bytes, count, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        m_written += std::uint64_t(written);
        bytes += written;
        count -= std::size_t(written);
    }
    return true;
}

void RelayViewer::endSession(const std::string& why)
{
    // Finished before it tells: a viewer that connects once the trace shows this one leave
    // finds its place free.
    m_finished = true;
    m_hooks.trace("viewer " + std::to_string(m_index) + " " + why);
}

} // namespace sim
