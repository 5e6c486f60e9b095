#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class INewXmlParser;

// Receives the events of a streaming XML parse. Texts are UTF-8; parser is the parser that
// reports the event, through which a handler may stop or suspend the parse.
class INewXmlHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x8BC2E9B8, 0x99104B12, 0xAB3540EA, 0x0F9DD7E1 };

    // attributes: names and values alternating, ended by a null pointer; entities and
    // character references in the values are resolved.
    virtual void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) = 0;
    virtual void endElement(INewXmlParser* parser, const char8* name) = 0;
    // One run of character data, not terminated; one text may come in several runs.
    virtual void characterData(INewXmlParser* parser, const char8* text, int32 length) = 0;
    // The comment's content without its delimiters.
    virtual void comment(INewXmlParser* parser, const char8* text) = 0;

protected:
    ~INewXmlHandler() = default;
};

} // namespace Quillmark
