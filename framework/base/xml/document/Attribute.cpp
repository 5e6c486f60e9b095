/*
 * Composes the whole name and value pair in a buffer first, so that nothing reaches the stream
 * when escaping or buffering fails.
 */
#include "base/xml/document/Attribute.h"

#include "base/core/templates/Buffer.h"
#include "base/xml/writer/XmlEscaping.h"

namespace Quillmark {

bool Attribute::write(IByteStream& stream) const
{
    Buffer text;
    bool built = appendXmlText16(text, m_name.wideText()) && text.put("=\"")
        && appendXmlText16(text, m_value.wideText()) && text.put('"');
    return built && writeBytes(stream, text.getData(), text.getFillSize());
}

} // namespace Quillmark
