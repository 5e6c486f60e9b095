#include "base/objects/urls/FUrlStream.h"

namespace Quillmark {

QM_REGISTER_CLASS(FUrlStream, &NStream::metaClassRecord);

CmObject* FUrlStream::clone() const
{
    return new FUrlStream(*this);
}

} // namespace Quillmark
