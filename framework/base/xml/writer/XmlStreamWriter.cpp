/*
 * Tags and comments are composed in m_line and leave through flushLine, which adds indentation and
 * line end and empties the line. Element text takes a shorter way: it is appended to the same line
 * and written without either. Since the operations that begin a tag or comment clear the line
 * first, text added with writeText has to be sent by writeTextWide, writeText8 or flushLine before
 * the next tag. m_depth grows when a start tag is closed as non-empty and shrinks in endElement,
 * and inlineMode decides whether line ends are written.
 */
#include "base/xml/writer/XmlStreamWriter.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/xml/writer/XmlEscaping.h"
#include "platform/locale/TextCodec.h"

#include <algorithm>

namespace Quillmark {
namespace {

constexpr char8 kUtf8Declaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr char8 kDeclaration[] = "<?xml version=\"1.0\"?>";
constexpr char8 kLineEnd[] = "\r\n";
constexpr char8 kSpaceIndent[] = "   ";
constexpr char8 kInt64Format[] = "%I64d";
constexpr char8 kUInt64Format[] = "%I64u";
constexpr char8 kFloatFormat[] = "%.50g";

} // namespace

XmlStreamWriter::XmlStreamWriter(IByteStream* stream)
    : m_stream(stream)
{
}

void XmlStreamWriter::write(const void* bytes, uint32 count)
{
    // Without a stream the output is dropped silently, so the composing code needs no checks of
    // its own.
    if (m_stream && count)
        m_stream->write(bytes, int32(count), nullptr);
}

void XmlStreamWriter::writeLineBuffer()
{
    write(m_line.getData(), m_line.getFillSize());
}

void XmlStreamWriter::writeLineEnd()
{
    write(kLineEnd, 2);
}

void XmlStreamWriter::flushLine(int32 count)
{
    // An empty line yields neither indentation nor CR LF.
    if (m_line.getFillSize() > 0) {
        for (int32 i = 0; i < count; ++i) {
            if (indentWithSpaces)
                write(kSpaceIndent, 3);
            else
                write("\t", 1);
        }
        writeLineBuffer();
        // In inlineMode the start tag still gets its indentation from the loop above, but the text
        // can follow it directly.
        if (!inlineMode)
            writeLineEnd();
    }
    m_line.setFillSize(0);
}

void XmlStreamWriter::writeHeader(bool utf8)
{
    m_line.setFillSize(0);
    if (utf8) {
        // The mark shares the line with the declaration and is flushed with no indentation, so on
        // a new stream it forms the first bytes.
        m_line.put(kUtf8Mark, sizeof kUtf8Mark);
        m_line.put(kUtf8Declaration);
    } else {
        m_line.put(kDeclaration);
    }
    flushLine(0);
}

void XmlStreamWriter::startElement(const char8* name, int32 empty)
{
    openStartTag(name);
    closeStartTag(empty);
}

void XmlStreamWriter::openStartTag(const char8* name)
{
    m_line.setFillSize(0);
    m_line.put('<');
    m_line.put(name);
}

void XmlStreamWriter::appendAttributeStart(const char8* name)
{
    m_line.put(' ');
    m_line.put(name);
    m_line.put("=\"");
}

void XmlStreamWriter::addAttribute(const char8* name, const char8* value)
{
    appendAttributeStart(name);
    appendXmlText8(m_line, value, false);
    m_line.put('"');
}

void XmlStreamWriter::addAttributeWide(const char8* name, const char16* value)
{
    appendAttributeStart(name);
    appendXmlText16(m_line, value);
    m_line.put('"');
}

void XmlStreamWriter::addAttributeInt64(const char8* name, int64 value)
{
    // The temporary String lives until the end of this statement, so the pointer from narrowText
    // stays valid during the call.
    addAttribute(name, String().printf(kInt64Format, value).narrowText());
}

void XmlStreamWriter::addAttributeUInt64(const char8* name, uint64 value)
{
    addAttribute(name, String().printf(kUInt64Format, value).narrowText());
}

void XmlStreamWriter::addAttributeFloat(const char8* name, double value)
{
    addAttribute(name, String().printf(kFloatFormat, value).narrowText());
}

void XmlStreamWriter::closeStartTag(int32 empty)
{
    // Taken before the depth grows, so the tag is indented as a child of its parent and not of
    // itself.
    int32 indent = m_depth;
    // Only the value 1 means an empty element; any other value opens one that needs endElement.
    if (empty == 1) {
        m_line.put("/>");
    } else {
        m_line.put('>');
        ++m_depth;
    }
    flushLine(indent);
}

bool XmlStreamWriter::appendUtf8(const char16* text)
{
    // Converts in a buffer of its own, so a failed conversion adds nothing to the line.
    Buffer utf8;
    if (!utf8.put(text) || !utf8.toMultibyteString(platform::kCodePageUtf8))
        return false;
    return utf8.getFillSize() == 0 || m_line.put(utf8.getData(), utf8.getFillSize());
}

bool XmlStreamWriter::writeText(const char16* text, bool escape)
{
    if (!text || !*text)
        return true;
    if (escape)
        return appendXmlText16(m_line, text);
    return appendUtf8(text);
}

void XmlStreamWriter::writeTextWide(const char16* text)
{
    // On null text or a failed append nothing is sent, and what writeText gathered earlier stays
    // in the line.
    if (!text || !appendXmlText16(m_line, text))
        return;
    writeLineBuffer();
    m_line.setFillSize(0);
}

void XmlStreamWriter::writeText8(const char8* text)
{
    appendXmlText8(m_line, text, true);
    writeLineBuffer();
    m_line.setFillSize(0);
}

void XmlStreamWriter::writeInt64(int64 value)
{
    String text = String().printf(kInt64Format, value);
    // Goes out at once, and therefore ahead of any text still waiting in m_line.
    write(text.narrowText(), uint32(text.length()));
}

void XmlStreamWriter::writeFloat(double value)
{
    String text = String().printf(kFloatFormat, value);
    write(text.narrowText(), uint32(text.length()));
}

void XmlStreamWriter::endElement(const char8* name, bool endLine)
{
    // Reduced first, so the end tag gets the indentation its start tag had.
    --m_depth;
    m_line.setFillSize(0);
    m_line.put("</");
    m_line.put(name);
    m_line.put('>');
    // The clamp covers an end tag without a start tag, where the depth becomes -1.
    flushLine(inlineMode ? 0 : std::max(m_depth, 0));
    if (inlineMode && endLine) {
        inlineMode = false;
        // flushLine left out the CR LF because inlineMode was still set at that point, so the line
        // is ended here.
        writeLineEnd();
    }
}

void XmlStreamWriter::writeComment(const char8* text)
{
    m_line.setFillSize(0);
    m_line.put("<!-- ");
    m_line.put(text);
    m_line.put(" -->");
    flushLine(0);
}

void XmlStreamWriter::writeCommentWide(const char16* text)
{
    m_line.setFillSize(0);
    m_line.put("<!-- ");
    if (text)
        appendUtf8(text);
    m_line.put(" -->");
    flushLine(0);
}

} // namespace Quillmark
