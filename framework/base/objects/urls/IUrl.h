#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IByteStream;

// A URL for code that knows only interfaces. Every operation answers kResultOk unless
// stated otherwise.
class IUrl : public FUnknown {
public:
    static constexpr FUID iid { 0xF9B5EF29, 0x21924B75, 0xAC5C3C6B, 0xB33C54A7 };
    // Units of the buffer that getUrlText fills.
    static constexpr int32 kBufferSize = 1024;

    virtual tresult setUrlText(const char16* text) = 0;
    // At most kBufferSize - 1 units, terminated.
    virtual tresult getUrlText(char16* buffer) = 0;
    // The URL made of these parts; user and password empty.
    virtual tresult setParts(const char8* protocol, const char8* host, uint16 port,
        const char16* file)
        = 0;
    // Opens the URL through its scheme handler. stream receives the opened stream without
    // a reference of its own. kInvalidArgument for a null stream, kResultFalse when no
    // handler serves the URL or it cannot be opened.
    virtual tresult getStream(IByteStream** stream) = 0;

protected:
    ~IUrl() = default;
};

} // namespace Quillmark
