#include "extension/tests/support/TrackNode.h"

#include <string>

namespace ExtensionTest {

tresult TrackNode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::ITrackNode>(iid, this, obj))
        return kResultOk;
    if (m_coloured && answerInterface<TrackMixer::ITrackColor>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

TrackMixer::ITrackNode* TrackNode::getChild(int32 index)
{
    return index >= 0 && index < countChildren() ? m_children[size_t(index)].get() : nullptr;
}

bool TrackNode::isKind(const char8* kind)
{
    const std::string name = kind ? kind : "";
    return name == "track" || (name == "folder" && isFolder());
}

uint32 TrackNode::getColor(IHostObjectList* list)
{
    lastList = list;
    return m_colour;
}

TrackNode* TrackNode::addFolder()
{
    return m_children.emplace_back(adoptRef(new TrackNode(nullptr, 0))).get();
}

TrackNode* TrackNode::addTrack(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured)
{
    return m_children.emplace_back(adoptRef(new TrackNode(channel, colour, coloured))).get();
}

} // namespace ExtensionTest
