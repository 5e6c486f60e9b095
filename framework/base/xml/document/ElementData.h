#pragma once

#include "base/core/templates/Buffer.h"
#include "base/xml/document/Node.h"

namespace Quillmark {

// A run of character data, kept as UTF-8 bytes followed by a zero byte that is not part
// of the data. Its node name is empty.
class ElementData : public Node {
    QM_CLASS(ElementData, Node)
public:
    ElementData(const void* bytes, uint32 length);

    // Replaces the data; false, the data empty, when memory runs out.
    bool setData(const void* bytes, uint32 length);
    // Adds bytes after the data; false, the data unchanged, when memory runs out.
    bool appendData(const void* bytes, uint32 length);

    // The data, zero-terminated.
    const char8* getData() const;
    uint32 getLength() const;
    // True when every data byte is blank, tab, CR or LF (so also for no data).
    bool isWhitespace() const;

    // The data with the ampersand, angle brackets and double quote escaped.
    bool write(IByteStream& stream) const override;

private:
    Buffer m_data;
};

} // namespace Quillmark
