#pragma once

#include "base/core/templates/Buffer.h"
#include "base/core/object/IPtr.h"
#include "base/core/streams/IByteStream.h"

namespace Quillmark {

// Writes XML line by line into a byte stream, keeping only the line being composed. Each
// finished line goes to the stream at once, indented by the nesting depth (tabs, or three
// spaces a level) and ended by CR LF. Write errors of the stream are not seen here: the
// caller checks the stream when it closes it.
//
// An element with attributes: openStartTag, the attribute operations, closeStartTag. An
// element with children: startElement(name, 0), the children, endElement(name, false). An
// element with text on one line: set inlineMode, startElement(name, 0), writeTextWide or
// writeText8, endElement(name, true).
class XmlStreamWriter {
public:
    explicit XmlStreamWriter(IByteStream* stream);
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // The declaration, "utf-8" after a byte-order mark when utf8 is set.
    void writeHeader(bool utf8);
    // empty 1 writes "<name/>", else "<name>" and the depth grows by one.
    void startElement(const char8* name, int32 empty);
    void openStartTag(const char8* name);
    // value is 8-bit text in the ANSI code page; it is written as escaped UTF-8.
    void addAttribute(const char8* name, const char8* value);
    void addAttributeWide(const char8* name, const char16* value);
    void addAttributeInt64(const char8* name, int64 value);
    void addAttributeUInt64(const char8* name, uint64 value);
    // Up to 50 significant digits, so every double reads back exactly.
    void addAttributeFloat(const char8* name, double value);
    void closeStartTag(int32 empty);
    // Appends element text to the line, escaped or not; false when it does not convert to
    // UTF-8.
    bool writeText(const char16* text, bool escape);
    // Append escaped text (UTF-16, or UTF-8 for writeText8) and write out the line as it
    // stands, without indentation or line end.
    void writeTextWide(const char16* text);
    void writeText8(const char8* text);
    // Straight to the stream; the line is not touched.
    void writeInt64(int64 value);
    void writeFloat(double value);
    // The depth shrinks by one first. In inlineMode the tag is not indented; endLine then
    // also ends the line and clears inlineMode.
    void endElement(const char8* name, bool endLine);
    // Comments start in column 0; their text is not escaped.
    void writeComment(const char8* text);
    void writeCommentWide(const char16* text);
    // Writes a non-empty line indented by count units, with CR LF unless inlineMode;
    // always clears the line.
    void flushLine(int32 count);
    void writeLineEnd();

    int32 depth() const { return m_depth; }

    // Lines are written without CR LF and end tags without indentation.
    bool inlineMode = false;
    // An indentation unit is three spaces instead of a tab.
    bool indentWithSpaces = false;

private:
    void write(const void* bytes, uint32 count);
    void writeLineBuffer();
    void appendAttributeStart(const char8* name);
    // Appends UTF-16 text to the line as UTF-8; false when it does not convert.
    bool appendUtf8(const char16* text);

    IPtr<IByteStream> m_stream;
    int32 m_depth = 0;
    Buffer m_line;
};

} // namespace Quillmark
