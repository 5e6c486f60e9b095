#include "base/objects/containers/CmIDLink.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmIDLink, &CmObject::metaClassRecord);

CmObject* CmIDLink::clone() const
{
    auto* copy = new CmIDLink;
    copy->m_next = m_next;
    copy->m_previous = m_previous;
    return copy;
}

} // namespace Quillmark
