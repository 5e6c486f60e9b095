#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class INewXmlHandler;
class IByteStream;
class String;

// A streaming XML parser that reads a byte stream and reports its events to a handler.
class INewXmlParser : public FUnknown {
public:
    static constexpr FUID iid { 0xF36C8ED3, 0x96534BCC, 0xB627E1B8, 0x4951078F };

    // The parser keeps a reference to the handler; null is allowed.
    virtual void setHandler(INewXmlHandler* handler) = 0;
    // Reads and parses the whole stream. True when the document is complete, when a
    // handler suspended the parse, or when the document element is followed by other data:
    // the stream is then left at the first byte after the document element.
    virtual bool parse(IByteStream* stream) = 0;
    // From a handler: ends the parse in progress, which then fails.
    virtual void stop() = 0;
    // From a handler: pauses the parse in progress; parse returns true and resume goes on.
    virtual bool suspend() = 0;
    // Goes on with a suspended parse on the same stream.
    virtual bool resume(IByteStream* stream) = 0;
    // Makes the parser ready for a new document; null encoding: taken from the document.
    virtual bool reset(const char8* encoding) = 0;
    // False while a parse is running or suspended.
    virtual bool setEncoding(const char8* encoding) = 0;
    // The error of the last parse with its line; false when there was none.
    virtual bool getErrorText(String& text) = 0;

protected:
    ~INewXmlParser() = default;
};

} // namespace Quillmark
