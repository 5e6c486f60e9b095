/*
 * Composes each tag, text line or comment in m_line and sends it through writeLine, which adds the
 * indentation and the line end. The stack of open element names serves two purposes: its count is
 * the indentation, and its top is what an end tag has to match. Start tags that are not empty push
 * a name and endElement pops it, so calls have to nest properly. The array-based startElement
 * wraps its arguments in attribute objects and joins the same path as the container-based one.
 */
#include "base/xml/writer/FXmlWriter.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/writer/XmlEscaping.h"

#include <cstring>

namespace Quillmark {

MetaClass FXmlWriter::metaClassRecord {
    nullptr,
    []() -> FUnknown* { return static_cast<IXmlWriter*>(new FXmlWriter(nullptr, kEscapeAttributes)); },
    &FXmlWriter::cid,
    &CmObject::metaClassRecord,
};

FXmlWriter::FXmlWriter(FStream* stream, int32 options)
    : m_stream(stream)
    , m_options(options)
{
    m_openElements.setOwnership(CmContainer::kOwned);
}

tresult FXmlWriter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IXmlWriter>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool FXmlWriter::write(const void* bytes, uint32 count)
{
    // A missing stream and a short write both count as failure.
    return m_stream && m_stream->writeRaw(bytes, count) == int64(count);
}

bool FXmlWriter::writeLine(const char8* text, int32 indent)
{
    if (!text || !*text)
        return true;
    for (int32 i = 0; i < indent; ++i) {
        if (!write("\t", 1))
            return false;
    }
    return write(text, uint32(std::strlen(text))) && write("\r\n", 2);
}

bool FXmlWriter::writeLineBuffer(int32 indent)
{
    // writeLine takes a zero-terminated string, so the terminator is added here and the fill size
    // reset afterwards; otherwise the zero would stay in front of whatever is put next.
    m_line.put(uint8(0));
    bool written = writeLine(reinterpret_cast<const char8*>(m_line.getData()), indent);
    m_line.setFillSize(0);
    return written;
}

bool FXmlWriter::startElement(const char8* name, const CmContainer& attributes, bool empty)
{
    m_line.setFillSize(0);
    m_line.put('<');
    m_line.put(name);
    for (int32 i = 0; i < attributes.count(); ++i) {
        auto* attribute = static_cast<FXmlAttribute*>(attributes.at(i));
        const char8* value = attribute->value.narrowText();
        if ((m_options & kSkipEmptyAttributes) && !*value)
            continue;
        m_line.put(' ');
        m_line.put(attribute->name.narrowText());
        m_line.put("=\"");
        // Without this option the value is copied as it is, so the caller has to supply text that
        // is already valid inside double quotes.
        if (m_options & kEscapeAttributes)
            appendXmlText8(m_line, value, false);
        else
            m_line.put(value);
        m_line.put('"');
    }
    // Read before the push, so that a start tag lines up with its end tag, which is indented by
    // the count after the pop: a root gets 0 tabs, its child 1.
    int32 indent = m_openElements.count();
    if (empty) {
        m_line.put("/>");
    } else {
        m_line.put('>');
        m_openElements.push(new CmString(name));
    }
    return writeLineBuffer(indent);
}

tresult FXmlWriter::endElement(const char8* name)
{
    auto* innermost = static_cast<CmString*>(m_openElements.top());
    // Checked before anything is popped or composed, so a wrong name leaves the stack as it was
    // and the right end tag can still follow.
    if (!innermost || !name || std::strcmp(innermost->narrowText(), name) != 0)
        return kResultFalse;
    m_openElements.pop()->release();
    m_line.setFillSize(0);
    m_line.put("</");
    m_line.put(name);
    m_line.put('>');
    return writeLineBuffer(m_openElements.count()) ? kResultOk : kResultFalse;
}

tresult FXmlWriter::writeText(const char8* text, bool enabled)
{
    if (!enabled)
        return kResultFalse;
    if (!text)
        return kResultOk;
    int32 indent = m_openElements.count();
    // Splits at LF and writes the text unescaped. An empty line produces no output, because
    // writeLine ignores empty text: "a\n\nb" gives two lines.
    for (const char8* line = text; *line;) {
        const char8* end = std::strchr(line, '\n');
        size_t length = end ? size_t(end - line) : std::strlen(line);
        m_line.setFillSize(0);
        m_line.put(line, uint32(length));
        writeLineBuffer(indent);
        line += length + (end ? 1 : 0);
    }
    return kResultOk;
}

bool FXmlWriter::writeComment(const char8* text)
{
    String comment(text);
    comment.trim();
    if (comment.isEmpty())
        return true;
    m_line.setFillSize(0);
    m_line.put("<!-- ");
    m_line.put(comment.narrowText());
    m_line.put(" -->");
    writeLineBuffer(m_openElements.count());
    return true;
}

void FXmlWriter::writeLineEnd()
{
    write("\r\n", 2);
}

tresult FXmlWriter::setStream(FUnknown* stream)
{
    // Cleared first, so an argument that is null or no FStream leaves the writer without a stream
    // instead of with the previous one.
    m_stream = nullptr;
    FObject* object = nullptr;
    if (stream && stream->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) == kResultOk) {
        if (object->isTypeOf("FStream", true))
            m_stream = static_cast<FStream*>(object);
        // Gives back the reference obtained from queryInterface, after m_stream has been set.
        object->release();
    }
    return kResultOk;
}

tresult FXmlWriter::startElement(const char8* name, int32 count, const char8** names, const char8** values,
    bool empty)
{
    CmArray attributes(count > 0 ? count : 0, 10);
    // The array owns the attribute objects created below, so they go away with it on return.
    attributes.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < count; ++i)
        attributes.add(new FXmlAttribute(names[i], values[i]));
    return startElement(name, attributes, empty) ? kResultOk : kResultFalse;
}

} // namespace Quillmark
