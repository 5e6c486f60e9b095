#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {
class String;
}

namespace Quillmark::RFB {

struct PixelFormat;

// The connection as the protocol of its byte stream calls it: what ServerInit tells, what
// the client's messages ask, and the way the protocol's messages leave.
class IProtocolHandler {
public:
    // The framebuffer's format; false without a source view or framebuffer.
    virtual bool getPixelFormat(PixelFormat& format) = 0;
    // 0 x 0 without a framebuffer; false without a source view.
    virtual bool getFramebufferSize(int32& width, int32& height) = 0;
    virtual bool getDesktopName(String& name) = 0;
    // The client passed security: it counts, and all of the framebuffer is modified for it.
    virtual bool authenticated(bool passed) = 0;
    // Not shared: every other connection is removed.
    virtual bool clientInit(bool shared) = 0;
    // False for a format that cannot be served: the connection is to be closed.
    virtual bool setPixelFormat(const PixelFormat& format) = 0;
    virtual bool setEncodings(const std::vector<int32>& encodings) = 0;
    virtual bool updateRequest(const Rect& rect, bool incremental) = 0;
    // False when the client is to be dropped (its input waited past the view's patience).
    virtual bool keyEvent(uint32 keySymbol, bool down) = 0;
    virtual bool pointerEvent(const Point& point, uint8 buttonMask) = 0;
    virtual bool cutText(const char8* text, int32 length) = 0;
    // Sends one whole message of the server; false when the connection is closing or
    // drops a client that does not drain what it is sent.
    virtual bool sendMessage(const uint8* bytes, int64 length) = 0;

protected:
    ~IProtocolHandler() = default;
};

} // namespace Quillmark::RFB
