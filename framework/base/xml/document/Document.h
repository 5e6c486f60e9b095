#pragma once

#include "base/core/object/IPtr.h"
#include "base/xml/document/Element.h"

namespace Quillmark {

class IByteStream;

// An XML document read as a whole into a tree of elements, queried and written back as
// UTF-8.
class Document : public FObject {
    QM_CLASS(Document, FObject)
public:
    // Shares root, which may be null.
    explicit Document(Element* root = nullptr);

    Element* getRoot() const { return m_root.get(); }

    // Replaces the tree by the document the stream holds; on a parse error the document
    // is left without a root. True when a root element was read.
    bool load(IByteStream& stream);
    // A UTF-8 byte-order mark, the XML declaration, a line feed and the root element,
    // re-indented first when asked (one tab per level). False without a root or as soon
    // as a write fails.
    bool write(IByteStream& stream, bool indent);

private:
    IPtr<Element> m_root;
};

} // namespace Quillmark
