#include "extension/rfb/ServerProtocol.h"

#include "extension/rfb/encoders/ColourCube.h"
#include "extension/rfb/encoders/EncoderBase.h"
#include "extension/rfb/encoders/IUpdateSink.h"
#include "extension/rfb/IProtocolHandler.h"
#include "extension/rfb/encoders/PixelFormat.h"
#include "extension/rfb/URegion.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/streams/FMemoryStream.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Quillmark::RFB {

namespace {

constexpr int32 kVersionLength = 12;
constexpr int32 kSupportedMajor = 3;
constexpr int32 kHighestMinor = 8;
constexpr int32 kMinor37 = 7;
constexpr int32 kLowestMinor = 3;
constexpr int32 kPixelFormatPadding = 3;
constexpr uint32 kSecurityResultOk = 0;
constexpr int64 kSkipChunk = 4096;
// A pointer event after its type: the button mask, then x and y as 16-bit values.
constexpr int64 kPointerEventBody = 5;

// An update's header: type, padding, rectangle count; then each rectangle's position and
// size before its encoding.
constexpr int32 kUpdateHeaderBytes = 4;
constexpr int32 kRectanglePlaceBytes = 8;

// Puts value at at, big-endian as the wire has it, in one store; the byte after it.
static_assert(std::endian::native == std::endian::little, "the byte swaps below assume a little-endian processor");
uint8* putBigEndian(uint8* at, uint32 value)
{
    const uint32 wire = __builtin_bswap32(value);
    std::memcpy(at, &wire, sizeof wire);
    return at + sizeof wire;
}

uint8* putBigEndian(uint8* at, uint64 value)
{
    const uint64 wire = __builtin_bswap64(value);
    std::memcpy(at, &wire, sizeof wire);
    return at + sizeof wire;
}

// A rectangle's place as its header has it: x, y, width and height, 16 bits each.
uint64 placeOf(const Rect& rect)
{
    return uint64(uint16(rect.left)) << 48 | uint64(uint16(rect.top)) << 32 | uint64(uint16(width(rect))) << 16
        | uint64(uint16(height(rect)));
}

OPtr<FMemoryStream> messageStream()
{
    OPtr<FMemoryStream> message = adoptRef(new FMemoryStream);
    message->setByteOrder(FStreamer::kBigEndian);
    return message;
}

void writePixelFormat(FStream& out, const PixelFormat& format)
{
    out.writeUChar8(uint8(format.bitsPerPixel));
    out.writeUChar8(uint8(format.depth));
    out.writeUChar8(format.bigEndian ? 1 : 0);
    out.writeUChar8(format.trueColour ? 1 : 0);
    out.writeInt16u(uint16(format.redMax));
    out.writeInt16u(uint16(format.greenMax));
    out.writeInt16u(uint16(format.blueMax));
    out.writeUChar8(uint8(format.redShift));
    out.writeUChar8(uint8(format.greenShift));
    out.writeUChar8(uint8(format.blueShift));
    const uint8 padding[kPixelFormatPadding] {};
    out.writeRaw(padding, kPixelFormatPadding);
}

} // namespace

bool ServerProtocol::start(NStream* stream, IProtocolHandler* handler)
{
    m_stream = stream;
    m_handler = handler;
    if (!stream || !handler)
        return false;
    stream->setByteOrder(FStreamer::kBigEndian);
    char8 version[kVersionLength + 1];
    std::snprintf(version, sizeof(version), "RFB %03d.%03d\n", kSupportedMajor, kHighestMinor);
    if (!handler->sendMessage(reinterpret_cast<const uint8*>(version), kVersionLength))
        return false;
    m_state = kVersionSent;
    return true;
}

bool ServerProtocol::step()
{
    if (m_state == kFailed || !m_stream)
        return false;
    bool stepped = false;
    switch (m_state.load()) {
    case kVersionSent: stepped = stepVersion(); break;
    case kSecurityOffered: stepped = stepSecurityType(); break;
    case kSecurityPassed: stepped = stepClientInit(); break;
    case kNormal: stepped = stepMessage(); break;
    default: break;
    }
    if (!stepped)
        m_state = kFailed;
    return stepped;
}

bool ServerProtocol::stepVersion()
{
    char8 text[kVersionLength + 1] {};
    if (!m_stream->readFully(text, kVersionLength))
        return false;
    int32 major = 0;
    int32 minor = 0;
    if (std::sscanf(text, "RFB %03d.%03d\n", &major, &minor) != 2 || major != kSupportedMajor)
        return false;
    if (minor != kLowestMinor && minor != kMinor37 && minor != kHighestMinor)
        minor = minor < kHighestMinor ? kLowestMinor : kHighestMinor;
    m_major = major;
    m_minor = minor;
    OPtr<FMemoryStream> offer = messageStream();
    if (m_minor == kLowestMinor) {
        // 3.3: the server names the type, and there is no SecurityResult.
        offer->writeInt32u(kSecurityNone);
        if (!m_handler->sendMessage(offer->getData(), offer->getSize()))
            return false;
        m_state = kSecurityOffered;
        passSecurity();
        return true;
    }
    offer->writeUChar8(1);
    offer->writeUChar8(kSecurityNone);
    if (!m_handler->sendMessage(offer->getData(), offer->getSize()))
        return false;
    m_state = kSecurityOffered;
    return true;
}

bool ServerProtocol::stepSecurityType()
{
    uint8 type = 0;
    if (!m_stream->readUChar8(type) || type != kSecurityNone)
        return false;
    if (m_minor == kHighestMinor) {
        OPtr<FMemoryStream> result = messageStream();
        result->writeInt32u(kSecurityResultOk);
        if (!m_handler->sendMessage(result->getData(), result->getSize()))
            return false;
    }
    passSecurity();
    return true;
}

void ServerProtocol::passSecurity()
{
    m_handler->authenticated(true);
    m_state = kSecurityPassed;
}

bool ServerProtocol::stepClientInit()
{
    uint8 shared = 0;
    if (!m_stream->readUChar8(shared))
        return false;
    m_handler->clientInit(shared != 0);
    PixelFormat format;
    int32 width = 0;
    int32 height = 0;
    String name;
    if (!m_handler->getPixelFormat(format) || !m_handler->getFramebufferSize(width, height)
        || !m_handler->getDesktopName(name))
        return false;
    name.toMultiByte(kCodePageUtf8);
    const char8* text = name.narrowText();
    const auto length = uint32(text ? std::strlen(text) : 0);
    OPtr<FMemoryStream> init = messageStream();
    init->writeInt16u(uint16(width));
    init->writeInt16u(uint16(height));
    writePixelFormat(*init, format);
    init->writeInt32u(length);
    init->writeRaw(text, length);
    if (!m_handler->sendMessage(init->getData(), init->getSize()))
        return false;
    // The framebuffer's own format serves until the client sends its own.
    m_handler->setPixelFormat(format);
    m_state = kNormal;
    return true;
}

bool ServerProtocol::stepMessage()
{
    uint8 type = 0;
    if (!m_stream->readUChar8(type))
        return false;
    switch (type) {
    case kSetPixelFormat: {
        PixelFormat format;
        return skip(kPixelFormatPadding) && readPixelFormat(format) && m_handler->setPixelFormat(format);
    }
    case kSetEncodings: {
        uint16 count = 0;
        if (!skip(1) || !m_stream->readInt16u(count))
            return false;
        std::vector<int32> encodings(count);
        for (int32& encoding : encodings) {
            if (!m_stream->readInt32(encoding))
                return false;
        }
        return m_handler->setEncodings(encodings);
    }
    case kFramebufferUpdateRequest: {
        uint8 incremental = 0;
        uint16 x = 0, y = 0, w = 0, h = 0;
        if (!m_stream->readUChar8(incremental) || !m_stream->readInt16u(x) || !m_stream->readInt16u(y)
            || !m_stream->readInt16u(w) || !m_stream->readInt16u(h))
            return false;
        m_handler->updateRequest(Rect(x, y, x + w, y + h), incremental != 0);
        return true;
    }
    case kKeyEvent: {
        uint8 down = 0;
        uint32 key = 0;
        if (!m_stream->readUChar8(down) || !skip(2) || !m_stream->readInt32u(key))
            return false;
        return m_handler->keyEvent(key, down != 0);
    }
    case kPointerEvent: {
        // The most frequent message, read in one piece: mask, x and y (big-endian).
        uint8 body[kPointerEventBody];
        if (!m_stream->readFully(body, kPointerEventBody))
            return false;
        return m_handler->pointerEvent(Point(body[1] << 8 | body[2], body[3] << 8 | body[4]), body[0]);
    }
    case kClientCutText: return readCutText();
    default: return false;
    }
}

bool ServerProtocol::readPixelFormat(PixelFormat& format)
{
    uint8 bits = 0, depth = 0, bigEndian = 0, trueColour = 0, redShift = 0, greenShift = 0, blueShift = 0;
    uint16 redMax = 0, greenMax = 0, blueMax = 0;
    if (!m_stream->readUChar8(bits) || !m_stream->readUChar8(depth) || !m_stream->readUChar8(bigEndian)
        || !m_stream->readUChar8(trueColour) || !m_stream->readInt16u(redMax) || !m_stream->readInt16u(greenMax)
        || !m_stream->readInt16u(blueMax) || !m_stream->readUChar8(redShift) || !m_stream->readUChar8(greenShift)
        || !m_stream->readUChar8(blueShift) || !skip(kPixelFormatPadding))
        return false;
    format.bitsPerPixel = bits;
    format.depth = depth;
    format.bigEndian = bigEndian != 0;
    format.trueColour = trueColour != 0;
    format.redMax = redMax;
    format.greenMax = greenMax;
    format.blueMax = blueMax;
    format.redShift = redShift;
    format.greenShift = greenShift;
    format.blueShift = blueShift;
    return true;
}

bool ServerProtocol::readCutText()
{
    uint32 length = 0;
    if (!skip(3) || !m_stream->readInt32u(length))
        return false;
    if (length > kMaxCutText)
        return skip(length);
    std::vector<char8> text(size_t(length) + 1, 0);
    if (length > 0 && !m_stream->readFully(text.data(), length))
        return false;
    m_handler->cutText(text.data(), int32(length));
    return true;
}

bool ServerProtocol::skip(int64 count)
{
    uint8 chunk[kSkipChunk];
    while (count > 0) {
        const int64 part = count < kSkipChunk ? count : kSkipChunk;
        if (!m_stream->readFully(chunk, part))
            return false;
        count -= part;
    }
    return true;
}

bool ServerProtocol::writeFramebufferUpdate(const URegion& region, PixelTranslator& translator,
    Encoder::Base& encoder, FMemoryStream& out, IUpdateSink* sink)
{
    const Rect* rect = region.begin();
    const Rect* const end = region.end();
    if (rect == end)
        return false;
    // A stream whose memory went with the last part starts with room for a part and its
    // headers: a raw rectangle of up to a part is written without its memory moving.
    if (!out.reserve(out.getSize() + kUpdateHeaderBytes + kRectanglePlaceBytes + Encoder::Base::kNumberBytes + IUpdateSink::kPartBytes))
        return false;
    // Each header goes in at once, the update's with its first rectangle's place, each put
    // together in a register: a small update's headers cost as much as its pixels when
    // written field by field, and a fortieth of a button's raw encode through the C library's
    // copy of a few bytes.
    uint8* at = out.append(kUpdateHeaderBytes + kRectanglePlaceBytes);
    if (!at)
        return false;
    putBigEndian(at, uint32(kFramebufferUpdate) << 24 | uint32(uint16(end - rect)));
    putBigEndian(at + kUpdateHeaderBytes, placeOf(*rect));
    for (;;) {
        if (!encoder.encode(*rect, translator, out, sink))
            return false;
        if (++rect == end)
            return true;
        at = out.append(kRectanglePlaceBytes);
        if (!at)
            return false;
        putBigEndian(at, placeOf(*rect));
    }
}

bool ServerProtocol::sendColourMapEntries(int32 firstColour, int32 count, const ColourCube& colours)
{
    if (!m_handler)
        return false;
    OPtr<FMemoryStream> message = messageStream();
    message->writeUChar8(kSetColourMapEntries);
    message->writeUChar8(0);
    message->writeInt16u(uint16(firstColour));
    message->writeInt16u(uint16(count));
    for (int32 i = 0; i < count; ++i) {
        uint16 red = 0, green = 0, blue = 0;
        colours.getColour(firstColour + i, red, green, blue);
        message->writeInt16u(red);
        message->writeInt16u(green);
        message->writeInt16u(blue);
    }
    return m_handler->sendMessage(message->getData(), message->getSize());
}

} // namespace Quillmark::RFB
