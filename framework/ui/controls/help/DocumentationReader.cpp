#include "ui/controls/help/DocumentationReader.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/FLanguage.h"
#include "ui/controls/help/IDocumentationCondition.h"
#include "ui/controls/help/UDocumentationEntry.h"

#include <cstring>

namespace Quillmark {

namespace {

// The value of the first attribute of that name, or null.
const char8* documentationAttribute(const char8** attributes, const char8* name)
{
    for (int32 i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (std::strcmp(attributes[i], name) == 0)
            return attributes[i + 1];
    }
    return nullptr;
}

bool isFilledAttribute(const char8* text)
{
    return text && text[0];
}

String attributeText(const char8* text)
{
    String result;
    result.assignUtf8(text);
    return result;
}

} // namespace

DocumentationReader::DocumentationReader(CmArray& entries, const FNPath& folder, IDocumentationCondition* condition)
    : m_entries(entries)
    , m_folder(folder)
    , m_condition(condition)
{
}

void DocumentationReader::startElement(INewXmlParser*, const char8* name, const char8** attributes)
{
    if (std::strcmp(name, "doc") == 0)
        startDocument(attributes);
    else if (std::strcmp(name, "translation") == 0 && m_current)
        applyTranslation(attributes);
}

void DocumentationReader::endElement(INewXmlParser*, const char8* name)
{
    if (std::strcmp(name, "doc") != 0 || !m_current)
        return;
    m_entries.add(m_current.take());
}

void DocumentationReader::startDocument(const char8** attributes)
{
    m_current = nullptr;
    const char8* file = documentationAttribute(attributes, "file");
    const char8* title = documentationAttribute(attributes, "title");
    if (isSkipped(attributes) || !isFilledAttribute(file) || !isFilledAttribute(title))
        return;
    OPtr<FNPath> path = resolve(file);
    m_current = adoptRef(new UDocumentationEntry(attributeText(title).wideText(), path.take()));
}

bool DocumentationReader::isSkipped(const char8** attributes)
{
    const char8* condition = documentationAttribute(attributes, "condition");
    if (!isFilledAttribute(condition))
        return false;
    return !m_condition || m_condition->checkCondition(condition, "doc", attributes) != 0;
}

void DocumentationReader::applyTranslation(const char8** attributes)
{
    const char8* id = documentationAttribute(attributes, "id");
    const char8* file = documentationAttribute(attributes, "file");
    const char8* title = documentationAttribute(attributes, "title");
    if (!id || FLanguage::indexOfCode(id) != FLanguage::uiLanguageIndex() || !isFilledAttribute(file) || !isFilledAttribute(title))
        return;
    OPtr<FNPath> path = resolve(file);
    if (!FNFileSystem::instance().exists(path))
        return;
    m_current->setTranslation(attributeText(title).wideText(), path.take());
}

OPtr<FNPath> DocumentationReader::resolve(const char8* file) const
{
    OPtr<FNPath> path = adoptRef(new FNPath(attributeText(file).wideText(), FPath::kFile));
    if (path->isAbsolute())
        return path;
    return adoptRef(path->resolveAgainst(m_folder));
}

} // namespace Quillmark
