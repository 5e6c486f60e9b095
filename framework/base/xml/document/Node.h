#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/String.h"

namespace Quillmark {

class IByteStream;

// A node of the in-memory XML tree: an element, an attribute, a comment or a run of
// character data. Every node has a name field (the element's or attribute's name, the
// comment's text) and writes itself as UTF-8 XML.
class Node : public FObject {
    QM_CLASS(Node, FObject)
public:
    explicit Node(const String& name = String())
        : m_name(name)
    {
    }

    const String& getName() const { return m_name; }

    // False as soon as a write fails.
    virtual bool write(IByteStream& stream) const = 0;

protected:
    String m_name;
};

// Writes the bytes; true when every byte was written.
bool writeBytes(IByteStream& stream, const void* bytes, uint32 count);
bool writeBytes(IByteStream& stream, const char8* text);

// Writes UTF-16 text as UTF-8 (in the ANSI code page when it does not convert), 8-bit text
// as it is; true when every byte was written.
bool writeUtf8(const String& text, IByteStream& stream);

} // namespace Quillmark
