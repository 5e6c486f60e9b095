#include "extension/tests/support/Project.h"

#include "base/core/runtime/UpdateHandler.h"

namespace ExtensionTest {

tresult Project::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProject>(iid, this, obj) || answerInterface<IHostProjectLength>(iid, this, obj))
        return kResultOk;
    // As a host's project, it answers the track node of its track list.
    if (answerInterface<TrackMixer::ITrackNode>(iid, static_cast<TrackMixer::ITrackNode*>(root.get()), obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IHostObjectList* Project::getObjectList(int32 index)
{
    if (index != 0)
        return nullptr;
    addRef();
    return this;
}

void Project::changed()
{
    UpdateHandler::instance()->triggerUpdates(face(), kChanged);
}

} // namespace ExtensionTest
