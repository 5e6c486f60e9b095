#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The network face of a stream over a TCP connection, for code that knows only the
// interface. The same id is the class id under which other modules create such a stream.
class INetStream : public FUnknown {
public:
    static constexpr FUID iid { 0xDAB80CB0, 0xDBE146B0, 0x895F633F, 0xC24BB5EA };

    // 0 when the connection is made, else 1.
    virtual tresult open(const char8* host, uint16 port, int32 protocol) = 0;
    // 0 when closed, else 1.
    virtual tresult close() = 0;
    // Dotted texts; valid while the stream is unchanged.
    virtual const char16* getPeerAddressText() = 0;
    virtual const char16* getLocalAddressText() = 0;
    // kInvalidArgument for a null port.
    virtual tresult getPeerPort(uint16* port) = 0;
    virtual tresult getLocalPort(uint16* port) = 0;
    // 1 aborted, 0 connected, 2 otherwise.
    virtual int32 getState() = 0;
    // Waits for data to read: timeout 0 without limit, -1 not at all, otherwise at most that
    // many milliseconds.
    virtual bool waitForData(int32 timeout) = 0;
    // 0 with the count of bytes ready to read; 1 on failure or without a connection;
    // kInvalidArgument for a null count.
    virtual tresult getBytesAvailable(uint32* count) = 0;

protected:
    ~INetStream() = default;
};

} // namespace Quillmark
