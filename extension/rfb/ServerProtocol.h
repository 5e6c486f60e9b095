#pragma once

#include "extension/rfb/encoders/IColourMapWriter.h"

#include "base/core/object/Types.h"

#include <atomic>

namespace Quillmark {
class FMemoryStream;
class NStream;
} // namespace Quillmark

namespace Quillmark::RFB {

class IProtocolHandler;
class IUpdateSink;
class PixelTranslator;
class URegion;
struct PixelFormat;
namespace Encoder {
class Base;
}

// The server side of one client's byte stream (RFC 6143, versions 3.3, 3.7 and 3.8,
// security None): the handshake one step at a time, then one client message a step. The
// stream is read by the connection's receive thread; what the server sends is built whole
// in memory and handed to the handler to send.
class ServerProtocol : public IColourMapWriter {
public:
    enum State : int32 {
        kCreated = 0,
        kVersionSent = 1,
        kSecurityOffered = 2,
        kSecurityPassed = 3,
        kNormal = 4,
        kFailed = 5,
    };
    enum ClientMessage : uint8 {
        kSetPixelFormat = 0,
        kSetEncodings = 2,
        kFramebufferUpdateRequest = 3,
        kKeyEvent = 4,
        kPointerEvent = 5,
        kClientCutText = 6,
    };
    static constexpr uint8 kFramebufferUpdate = 0;
    static constexpr uint8 kSetColourMapEntries = 1;
    static constexpr uint8 kSecurityNone = 1;
    // Longer cut texts are read and dropped.
    static constexpr uint32 kMaxCutText = 0x40000;

    ServerProtocol() = default;
    ServerProtocol(const ServerProtocol&) = delete;
    ServerProtocol& operator=(const ServerProtocol&) = delete;

    // Makes the stream big-endian and sends the version; false, staying created, when it
    // cannot be sent. The stream and handler outlive the protocol's use.
    bool start(NStream* stream, IProtocolHandler* handler);
    // One step of the handshake or one client message; false, failed from then on, for
    // input out of the protocol, a short read or a closed stream.
    bool step();
    // Read by other threads (the update a drawing sends) while the receive thread steps.
    int32 getState() const { return m_state.load(); }
    int32 getMinorVersion() const { return m_minor; }

    // Writes a FramebufferUpdate of the region's rectangles, each through the encoder, to
    // out, or its first parts to sink (which may be null) and the rest to out
    // (Encoder::Base::encode); false, writing nothing, for an empty region.
    static bool writeFramebufferUpdate(const URegion& region, PixelTranslator& translator, Encoder::Base& encoder,
        FMemoryStream& out, IUpdateSink* sink);
    bool sendColourMapEntries(int32 firstColour, int32 count, const ColourCube& colours) override;

private:
    bool stepVersion();
    bool stepSecurityType();
    bool stepClientInit();
    bool stepMessage();
    bool readPixelFormat(PixelFormat& format);
    bool readCutText();
    bool skip(int64 count);
    // Security passed: the client counts.
    void passSecurity();

    std::atomic<int32> m_state { kCreated };
    int32 m_major = 3;
    int32 m_minor = 8;
    NStream* m_stream = nullptr;
    IProtocolHandler* m_handler = nullptr;
};

} // namespace Quillmark::RFB
