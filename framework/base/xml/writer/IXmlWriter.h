#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Writes markup line by line for code that creates the writer by class id. Results are
// kResultOk or kResultFalse.
class IXmlWriter : public FUnknown {
public:
    static constexpr FUID iid { 0xB17ED555, 0xCA824F33, 0xAF3AE93C, 0x6B7260B7 };

    // Writes to stream when it is an FStream, else to nothing.
    virtual tresult setStream(FUnknown* stream) = 0;
    // count attributes given as two arrays of names and values.
    virtual tresult startElement(const char8* name, int32 count, const char8** names, const char8** values,
        bool empty)
        = 0;
    // Fails, writing nothing, unless name is the innermost open element.
    virtual tresult endElement(const char8* name) = 0;
    // Writes each line of text (LF-separated) indented; fails when enabled is false.
    virtual tresult writeText(const char8* text, bool enabled) = 0;

protected:
    ~IXmlWriter() = default;
};

} // namespace Quillmark
