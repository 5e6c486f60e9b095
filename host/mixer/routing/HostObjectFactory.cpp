/*
 * Creates a new object for each of two interface ids and leaves every other id to FObject.
 */
#include "host/mixer/routing/HostObjectFactory.h"

#include "host/mixer/routing/HostRoutingList.h"
#include "host/mixer/routing/HostSpeakerArrangement.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostObjectFactory::queryInterface(const FUID& iid, void** obj)
{
    // The cast to the interface comes before the pointer turns into void*, which could no longer
    // be adjusted.
    if (iid == IRoutingList::iid) {
        *obj = static_cast<IRoutingList*>(new HostRoutingList);
        return kResultOk;
    }
    if (iid == ISpeakerArrangement::iid) {
        *obj = static_cast<ISpeakerArrangement*>(new HostSpeakerArrangement);
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace hostsim
