#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/streams/FStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmark {

class FXmlAttribute;
class XmlTagAttributes;

// The framework's own small tag reader for its own markup (skins, attribute trees, host
// settings). It reads 8-bit text from a stream token by token, keeps the open elements on
// a stack and calls the virtual operations that a subclass implements. It is lenient
// rather than validating: an element holds either child elements or text (markup inside
// text is text), entities are decoded in attribute values only, CDATA sections and
// document types are skipped. A file that ends inside an element is an error.
//
// Texts are delivered as read: 8-bit, in the code page the document declares (getCodePage).
// A subclass takes a start tag's attributes in one of two forms, fixed when it is made:
// FXmlAttribute objects (startElement) or views into the parser's text (startTag), which
// makes no object per attribute.
class FXmlTagParser {
public:
    enum class AttributeForm {
        // startElement is called, startTag is not.
        kObjects,
        // startTag is called, startElement is not; kWideDecodedValues has no effect, a value
        // that gained a high character says so (XmlTagAttributes::gainedHighChar).
        kViews,
    };

    enum Option : int32 {
        kDeliverComments = 0x1,
        // In a quoted value a backslash makes the next character literal.
        kBackslashEscapes = 0x2,
        // A "<!--" inside a comment delivers the comment so far instead of nesting.
        kFlatComments = 0x4,
        // Blanks and tabs are text outside tags, part of an attribute token inside.
        kKeepWhiteSpace = 0x8,
        kStopAtRootEnd = 0x10,
        // A value that gained a character of 0x80 or above by decoding becomes UTF-16.
        kWideDecodedValues = 0x20,
        kMacRomanEntities = 0x40,
    };

    enum Error : int32 {
        kNoError = 0,
        kMalformed = 1,
        kUnexpectedTag = 2,
        kUnexpectedEnd = 3,
        // Set by subclasses when a tag does not suit them.
        kMissingAttributes = 4,
        kWrongTag = 5,
    };
    static constexpr int32 kTokenSize = 4096;
    static constexpr int32 kMaxNameLength = 47;
    static constexpr int32 kMaxValueLength = 2047;
    // The deepest nesting of open elements; one more is kMalformed.
    static constexpr int32 kMaxDepth = 1000;

    // Reads through a buffer of 2048 bytes, or byte by byte (so the stream is never read
    // ahead by more than one byte) when bufferedReading is false.
    FXmlTagParser(FStream* stream, bool bufferedReading, AttributeForm form = AttributeForm::kObjects);
    FXmlTagParser(const FXmlTagParser&) = delete;
    FXmlTagParser& operator=(const FXmlTagParser&) = delete;
    virtual ~FXmlTagParser();

    // attributes holds FXmlAttribute objects in document order; isEmpty is set for a tag
    // closed by "/>". False ends the parse with kUnexpectedTag. Accepts every tag unless
    // overridden.
    virtual bool startElement(const char8* name, CmArray& attributes, bool isEmpty, void* user);
    // The same in the form kViews: the views are valid until it returns.
    virtual bool startTag(const char8* name, const XmlTagAttributes& attributes, bool isEmpty, void* user);
    // False ends the parse with kUnexpectedTag.
    virtual bool endElement(const char8* name, void* user);
    // A text run comes in one or more pieces, closed by a call with length 0.
    virtual void text(const char8* text, int32 length, void* user);
    virtual void comment(const char8* text, void* user, bool last);

    void setStream(FStream* stream);
    // Reads until the end of the data, an error or stopped; or, when it was called inside
    // an element, until that element closes; or, under kStopAtRootEnd, until the last open
    // element closes. True when no error was set.
    bool parse(void* user);
    // Reads the rest of the current element calling only startElement.
    bool skipElement();
    // The stream position of the next unread byte.
    int64 tell() const;
    // Moves the stream back to tell(), giving up what was read ahead.
    void syncStream();

    String getErrorText() const;
    // Appends "Line <n>", counted from 1.
    void appendErrorLine(String& text) const;

    int32 getError() const { return m_error; }
    int32 getLine() const { return m_line; }
    int32 getOptions() const { return m_options; }
    void setOptions(int32 options) { m_options = options; }
    // 0, or kCodePageUtf8 after a declaration with encoding "utf-8".
    uint32 getCodePage() const { return m_codePage; }

protected:
    void setError(int32 error) { m_error = error; }
    // Set by a subclass to end the parse without error.
    bool m_stopped = false;
    // While set, endElement and text are not called.
    bool m_skipMode = false;

private:
    enum class Token {
        EndOfData,
        // The data ended inside a token.
        Truncated,
        Malformed,
        LineBreak,
        WhiteSpace,
        StartTag,
        EndTag,
        Text,
        ProcessingInstruction,
        Comment,
        CData,
        DocType,
        // Inside a tag.
        Attribute,
        EmptyTagEnd,
        TagEnd,
        ProcessingInstructionEnd,
    };

    // Reading, with any number of bytes put back.
    char8 nextChar();
    char8 peekChar();
    void unreadChars(int64 count);
    bool refill();

    bool parseTokens();
    // A UTF-8 byte-order mark at the start of the stream is not text.
    void skipByteOrderMark();
    Token readToken(bool inTag);
    Token readOutsideTag(char8 c);
    Token readInsideTag(char8 c);
    Token readMarkup();
    Token readTagName(Token kind);
    Token readEndTag();
    Token readAttributeToken(char8 c);
    // Reads the rest of an attribute token whose first character c was read, when it lies
    // whole in the read buffer written name="value" without line breaks, in one pass, as
    // readAttributeToken would read it. False, having read nothing, for any other.
    bool readAttributeInBuffer(char8 c);
    Token readText(char8 c);
    // Consumes a LF after a CR or a CR after a LF, and counts the break.
    void readLineBreak(char8 c);
    // Counts line breaks in consumed text.
    void countLines(char8 c);
    bool appendToken(char8 c);
    // Consumes the bytes of the read buffer up to the first that stops is true for, a NUL or
    // a line break (those stay unread), appending them to the token: what nextChar and
    // appendToken do for each, without a call per byte. False when the token is full.
    template<typename Stops>
    bool appendRun(Stops stops);
    // Consumes the blanks that follow, a read buffer at a time.
    void skipBlanks();
    // True when the innermost open element's end tag begins at the '<' just read.
    bool atInnermostEndTag();
    bool beginsMarkup(char8 c) const;

    void handleEndTag();
    void handleStartTag();
    void handleText();
    void handleProcessingInstruction();
    // The attribute lists of one start tag being handled, in both forms, kept from tag to
    // tag for their storage.
    struct AttributeLists;
    // Reads attribute tokens up to the end of a tag into the list of lists in form.
    Token readAttributes(AttributeLists& lists, AttributeForm form);
    // The attribute token read, checked, its value decoded in place: false for a malformed
    // one.
    inline bool readAttributeParts(std::string_view& name, std::string_view& value, bool& highChar);
    bool parseAttribute(CmArray& attributes);
    bool parseAttribute(XmlTagAttributes& attributes);
    // Calls the start handler of the parser's form.
    bool deliverStartTag(const char8* name, AttributeLists& lists, bool isEmpty);
    FXmlAttribute* takeAttribute();
    void recycleAttributes(CmArray& attributes);
    // The empty attribute lists of the start tag now handled.
    AttributeLists& beginAttributeLists();
    void endAttributeLists(AttributeLists& lists);
    void readComment(bool deliver);
    void deliverComment(const char8* text, int32 length, bool last);
    void skipCData();
    void skipDoctype();

    IPtr<FStream> m_stream;
    int32 m_line = 0;
    int32 m_error = kNoError;
    int32 m_options = 0;
    uint32 m_codePage = 0;

    // The read buffer: bytes [0, m_fill) were read from the stream, m_position is the next.
    uint32 m_bufferSize;
    std::unique_ptr<uint8[]> m_buffer;
    uint32 m_fill = 0;
    uint32 m_position = 0;
    // The previous consumed character was a line break that a following CR or LF of the
    // other kind completes.
    char8 m_pendingBreak = 0;

    char8 m_token[kTokenSize + 1];
    int32 m_tokenLength = 0;
    // Where the "=" and the value begin in an attribute token.
    int32 m_equalsAt = 0;
    int32 m_valueAt = 0;
    // The user pointer of the parse in progress.
    void* m_user = nullptr;

    // The names of the open elements, the innermost last.
    std::vector<std::string> m_openTags;
    // Attributes of earlier tags, kept for their storage; the last goes out first.
    std::vector<OPtr<FXmlAttribute>> m_attributePool;
    AttributeForm m_attributeForm;
    // The attribute lists of the start tags being handled, one per level of nesting (a
    // subclass reads nested elements from startElement), kept for their storage.
    std::vector<std::unique_ptr<AttributeLists>> m_attributeLists;
    int32 m_attributeLevel = 0;
};

} // namespace Quillmark
