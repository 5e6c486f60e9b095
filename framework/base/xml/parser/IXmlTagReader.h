#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IXmlTagHandler;
class String;

// The markup tag parser for code that creates it by class id.
class IXmlTagReader : public FUnknown {
public:
    static constexpr FUID iid { 0x1E918FA1, 0x96E911D5, 0xBECC00A0, 0xC9A636BC };

    // stream must be an FStream, of which the reader keeps a reference; the handler is
    // not referenced. kResultFalse when the reader was initialized before.
    virtual tresult initialize(FUnknown* stream, IXmlTagHandler* handler) = 0;
    // kResultOk when the parse succeeded, kResultFalse when not.
    virtual tresult parse(void* user) = 0;
    // From a handler: ends the parse with an error, kUnexpectedTag for reason 1, else
    // kMalformed.
    virtual tresult abort(int32 reason) = 0;
    virtual tresult getErrorText(String& text) = 0;
    virtual tresult setKeepWhiteSpace(bool keep) = 0;
    virtual tresult setStopAtRootEnd() = 0;
    // Moves the stream back to the first byte the parse has not used.
    virtual tresult syncStream() = 0;

protected:
    ~IXmlTagReader() = default;
};

} // namespace Quillmark
