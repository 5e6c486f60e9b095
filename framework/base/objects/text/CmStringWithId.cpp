#include "base/objects/text/CmStringWithId.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmStringWithId, &CmString::metaClassRecord);

CmObject* CmStringWithId::clone() const
{
    return new CmStringWithId(*this);
}

} // namespace Quillmark
