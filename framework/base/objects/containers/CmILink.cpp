#include "base/objects/containers/CmILink.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmILink, &CmObject::metaClassRecord);

CmObject* CmILink::clone() const
{
    auto* copy = new CmILink;
    copy->m_nextLink = m_nextLink;
    return copy;
}

} // namespace Quillmark
