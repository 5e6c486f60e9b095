/*
 * Looks up a project's visibility object through the host's service and keeps a page's listener on
 * exactly the object the page holds, with follow using find for the lookup and drop to let go of
 * the former object.
 */
#include "extension/panel/shared/TrackVisibilityLink.h"

#include "platform/system/Assert.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;
using Quillmark::TrackMixer::ITrackVisibility;
using Quillmark::TrackMixer::ITrackVisibilityListener;

ITrackVisibility* TrackVisibilityLink::find(IHostServiceDirectory* directory, FUnknown* project)
{
    if (!project)
        return nullptr;
    OPtr<TrackMixer::ITrackVisibilityService> service = lookupHostService<TrackMixer::ITrackVisibilityService>(directory);
    FUnknown* holderObject = service ? service->getHolder(project) : nullptr;
    OPtr<TrackMixer::ITrackVisibilityHolder> holder
        = adoptRef(queryInterfaceOf<TrackMixer::ITrackVisibilityHolder>(holderObject));
    return holder ? holder->getTrackVisibility() : nullptr;
}

bool TrackVisibilityLink::follow(
    ITrackVisibility*& held, ITrackVisibilityListener* listener, IHostServiceDirectory* directory, FUnknown* project)
{
    QM_ASSERT(listener, "a followed visibility object has a listener");
    ITrackVisibility* found = find(directory, project);
    // The same object, or null both times, keeps its registration; going on would remove and add
    // the listener for nothing.
    if (found == held)
        return false;
    drop(held, listener, true);
    held = found;
    if (held)
        held->addListener(listener);
    return true;
}

void TrackVisibilityLink::drop(ITrackVisibility*& held, ITrackVisibilityListener* listener, bool unregister)
{
    // When the object has already gone away, the caller passes false and the pointer is cleared
    // without a call through it.
    if (held && unregister)
        held->removeListener(listener);
    held = nullptr;
}
