#include "host/audio/HostDriverReset.h"

using namespace Quillmark;

namespace hostsim {

tresult HostDriverReset::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostDriverReset>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

} // namespace hostsim
