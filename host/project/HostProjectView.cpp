#include "host/project/HostProjectView.h"

#include "host/objects/HostRecord.h"
#include "host/tracks/HostTrackNode.h"

using namespace Quillmark;

namespace hostsim {

tresult HostProjectView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostProjectView>(iid, this, obj) || answerInterface<IProjectTrackView>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* HostProjectView::getProjectView(FUnknown* project)
{
    return project ? static_cast<IProjectTrackView*>(this) : nullptr;
}

tresult HostProjectView::showTrack(FUnknown* track)
{
    HostTrackNode* node = HostTrackNode::cast(track);
    if (!node)
        return kInvalidArgument;
    m_record.add("track shown " + node->name());
    return kResultOk;
}

} // namespace hostsim
