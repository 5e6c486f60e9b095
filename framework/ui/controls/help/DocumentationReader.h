#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/markup/XmlHandler.h"

namespace Quillmark {

class CmArray;
class IDocumentationCondition;
class UDocumentationEntry;

// Reads a documentation description: each "doc" element with a "file" (relative to the
// description's folder) and a "title" adds a UDocumentationEntry to the list at its end
// tag; a "translation" inside it whose "id" is the UI language's code, and whose file
// exists, replaces the title and the file. A "doc" with a "condition" is listed only when
// the condition object keeps it. Attribute values are UTF-8.
class DocumentationReader : public XmlHandler {
    QM_CLASS(DocumentationReader, XmlHandler)
public:
    // entries gets the entries (owned); condition may be null.
    DocumentationReader(CmArray& entries, const FNPath& folder, IDocumentationCondition* condition);

    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override;
    void endElement(INewXmlParser* parser, const char8* name) override;

private:
    void startDocument(const char8** attributes);
    void applyTranslation(const char8** attributes);
    bool isSkipped(const char8** attributes);
    // The file attribute's path read from the description's folder.
    OPtr<FNPath> resolve(const char8* file) const;

    CmArray& m_entries;
    FNPath m_folder;
    IPtr<IDocumentationCondition> m_condition;
    OPtr<UDocumentationEntry> m_current;
};

} // namespace Quillmark
