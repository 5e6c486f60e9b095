/*
 * Answers for IHostObjectList itself and leaves every other interface id to FObject.
 */
#include "host/objects/HostObjectList.h"

using namespace Quillmark;

namespace hostsim {

tresult HostObjectList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostObjectList>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

} // namespace hostsim
