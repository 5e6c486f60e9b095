#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/xml/document/Element.h"
#include "base/objects/markup/INewXmlHandler.h"

namespace Quillmark {

class IByteStream;

// Builds an element tree from the events of one parse: the first element becomes the
// root, later ones the children of the element they lie in; character data and comments
// inside the root are kept, comments before it are not. Consecutive runs of character
// data are joined into one, so that a text keeps its line breaks and entities however the
// parser splits it.
class DocumentBuilder : public FObject, public INewXmlHandler {
    QM_CLASS(DocumentBuilder, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Deeper documents are refused: the tree's copy, write and release recurse per level.
    static constexpr int32 kMaxDepth = 1000;

    DocumentBuilder();

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Parses the stream with a parser of its own. The root element read, or null when the
    // stream held no complete document. A builder builds once.
    OPtr<Element> build(IByteStream& stream);

    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override;
    void endElement(INewXmlParser* parser, const char8* name) override;
    void characterData(INewXmlParser* parser, const char8* text, int32 length) override;
    void comment(INewXmlParser* parser, const char8* text) override;

private:
    OPtr<Element> m_root;
    Element* m_current = nullptr;
    int32 m_depth = 0;
    bool m_done = false;
};

} // namespace Quillmark
