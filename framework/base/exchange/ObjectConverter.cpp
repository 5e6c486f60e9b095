/*
 * Answers the converter interface itself and leaves every other id to CmObject.
 */
#include "base/exchange/ObjectConverter.h"

namespace Quillmark {

tresult ObjectConverter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IObjectConverter>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

} // namespace Quillmark
