/*
 * Implements the base document's path, which it holds as a clone of its own.
 */
#include "ui/editing/application/GDocument.h"

#include "base/objects/files/FNPath.h"

namespace Quillmark {

QM_REGISTER_CLASS(GDocument, &CmObject::metaClassRecord);

GDocument::GDocument(const GDocument& other)
    : CmObject(other)
    , m_modified(other.m_modified)
{
    // Clones the path again, so copy and original never share one object.
    setPath(other.m_path);
}

void GDocument::setPath(const FNPath* path)
{
    if (!path) {
        m_path = nullptr;
        return;
    }
    m_path = adoptRef(static_cast<FNPath*>(path->clone()));
}

void GDocument::getSuggestedPath(FNPath&) { }

} // namespace Quillmark
