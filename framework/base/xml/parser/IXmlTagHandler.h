#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Receives the elements and texts that an IXmlTagReader reads. Texts are 8-bit as read.
class IXmlTagHandler {
public:
    // names and values hold count attributes in document order. False ends the parse.
    virtual bool startElement(const char8* name, int32 count, const char8** names, const char8** values,
        bool isEmpty, void* user)
        = 0;
    virtual bool endElement(const char8* name, void* user) = 0;
    // A text run comes in one or more pieces, closed by a call with length 0.
    virtual void text(const char8* text, int32 length, void* user) = 0;

protected:
    ~IXmlTagHandler() = default;
};

} // namespace Quillmark
