#pragma once

#include "base/core/object/FObject.h"
#include "base/objects/markup/INewXmlHandler.h"

#include <string>

namespace Quillmark {
class FMemoryStream;
}

// Looks for one path in a received hardware-setup document: the element names from the
// root joined by "/", compared in full and with case. Each search parses the whole
// document again from its start with a fresh path, so a document that breaks off spoils
// only the search that read it. The "value" attribute of the last matching element is the
// value found.
class MyXmlReader : public Quillmark::FObject, public Quillmark::INewXmlHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    // document: the received bytes, borrowed; it outlives the reader.
    explicit MyXmlReader(Quillmark::FMemoryStream* document);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Parses the document for target; true when an element of that path was found, its
    // "value" attribute (empty without one) in value.
    bool find(const std::string& target, std::string& value);

    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name) override;
    void characterData(Quillmark::INewXmlParser*, const Quillmark::char8*, Quillmark::int32) override { }
    void comment(Quillmark::INewXmlParser*, const Quillmark::char8*) override { }

private:
    Quillmark::FMemoryStream* m_document;
    std::string m_currentPath;
    std::string m_targetPath;
    std::string m_foundValue;
    bool m_found = false;
};
