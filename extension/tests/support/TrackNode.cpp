#include "extension/tests/support/TrackNode.h"

#include <algorithm>
#include <string>

namespace ExtensionTest {

TrackNode::~TrackNode() = default;

tresult TrackNode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::ITrackNode>(iid, this, obj))
        return kResultOk;
    if (m_coloured && answerInterface<TrackMixer::ITrackColor>(iid, this, obj))
        return kResultOk;
    if (!m_values.empty() && answerInterface<TrackMixer::ITrackValues>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IValue* TrackNode::findTrackValue(const char8* name)
{
    auto found = m_values.find(name ? name : "");
    return found == m_values.end() ? nullptr : static_cast<IValue*>(found->second.get());
}

UIntValue& TrackNode::addValue(const std::string& name)
{
    OPtr<UIntValue>& value = m_values[name];
    if (!value)
        value = adoptRef(new UIntValue(0, 1));
    return *value;
}

TrackMixer::ITrackNode* TrackNode::getChild(int32 index)
{
    return index >= 0 && index < countChildren() ? m_children[size_t(index)].get() : nullptr;
}

bool TrackNode::isKind(const char8* kind)
{
    const std::string name = kind ? kind : "";
    return name == "track" || (isFolder() ? name == "folder" : name == this->kind);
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

OPtr<TrackNode> TrackNode::removeChild(TrackNode* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(),
        [child](const OPtr<TrackNode>& node) { return node.get() == child; });
    if (found == m_children.end())
        return {};
    OPtr<TrackNode> removed = std::move(*found);
    m_children.erase(found);
    return removed;
}

TrackNode* TrackNode::addTrack(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured)
{
    return m_children.emplace_back(adoptRef(new TrackNode(channel, colour, coloured))).get();
}

} // namespace ExtensionTest
