/*
 * Models a project's track list as a tree that the test builds and the code under test walks
 * through interfaces. addFolder and addTrack append children that the node owns, each with a raw
 * pointer back to its parent; removal and destruction clear that pointer. Which interfaces a node
 * answers depends on its state, while the public fields let the test set answers and read back
 * what was asked.
 */
#include "extension/tests/support/TrackNode.h"

#include "base/core/object/VariantValue.h"

#include <algorithm>
#include <string>

namespace ExtensionTest {

TrackNode::~TrackNode()
{
    // A child may outlive this node through another reference, and its parent pointer would then
    // dangle.
    for (const OPtr<TrackNode>& child : m_children)
        child->m_parent = nullptr;
}

tresult TrackNode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::ITrackNode>(iid, this, obj))
        return kResultOk;
    if (m_coloured && answerInterface<TrackMixer::ITrackColor>(iid, this, obj))
        return kResultOk;
    // Answered only once addValue has been called, so a query made earlier fails and has to be
    // repeated.
    if (!m_values.empty() && answerInterface<TrackMixer::ITrackValues>(iid, this, obj))
        return kResultOk;
    if (answerInterface<TrackMixer::ITrackParent>(iid, this, obj))
        return kResultOk;
    if (answerInterface<TrackMixer::ITrackEvents>(iid, this, obj))
        return kResultOk;
    if (isFolder() && answerInterface<IHostAttributes>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IValue* TrackNode::findTrackValue(const char8* name)
{
    // find leaves the map unchanged; operator[] would add an entry and so make the node answer
    // ITrackValues.
    auto found = m_values.find(name ? name : "");
    return found == m_values.end() ? nullptr : static_cast<IValue*>(found->second.get());
}

UIntValue& TrackNode::addValue(const std::string& name)
{
    // A name already present returns its existing value with its current state.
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
    // A folder ignores the kind field: it is "track" and "folder", never "audio", though the field
    // holds that by default.
    return name == "track" || (isFolder() ? name == "folder" : name == this->kind);
}

uint32 TrackNode::getColor(IHostObjectList* list)
{
    lastList = list;
    return m_colour;
}

tresult TrackNode::select(FUnknown*, bool state)
{
    // Only this node changes; other selected nodes stay selected.
    selected = state;
    return kResultOk;
}

TrackMixer::ITrackNode* TrackNode::getParentTrack()
{
    // With a root holding a folder that holds a track, the track gets the folder and the folder
    // gets null.
    return m_parent && m_parent->m_parent ? m_parent : nullptr;
}

tresult TrackNode::setAttribute(const char8* name, const VariantValue& value)
{
    if (!name || std::string(name) != kExpanded)
        return kInvalidArgument;
    // Any non-zero integer expands; the type of the value is not looked at.
    expanded = value.intValue != 0;
    return kResultOk;
}

tresult TrackNode::getAttribute(const char8* name, VariantValue& value)
{
    if (!name || std::string(name) != kExpanded)
        return kInvalidArgument;
    // While collapsed, value is left untouched.
    if (!expanded)
        return kResultFalse;
    value.clear();
    value.type = VariantValue::kInteger;
    value.intValue = 1;
    return kResultOk;
}

TrackNode* TrackNode::addFolder()
{
    // The null channel is what makes this node a folder. It is coloured by default, so it answers
    // ITrackColor with 0.
    TrackNode* folder = m_children.emplace_back(adoptRef(new TrackNode(nullptr, 0))).get();
    folder->m_parent = this;
    return folder;
}

OPtr<TrackNode> TrackNode::removeChild(TrackNode* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(),
        [child](const OPtr<TrackNode>& node) { return node.get() == child; });
    if (found == m_children.end())
        return {};
    // Moved out before the erase, so the list's reference passes to the caller. Only direct
    // children are found; for others the result is empty.
    OPtr<TrackNode> removed = std::move(*found);
    m_children.erase(found);
    removed->m_parent = nullptr;
    return removed;
}

TrackNode* TrackNode::addTrack(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured)
{
    TrackNode* track = m_children.emplace_back(adoptRef(new TrackNode(channel, colour, coloured))).get();
    track->m_parent = this;
    return track;
}

tresult TrackNode::getEvent(int32 index, double* start, double* end, uint32* colour)
{
    // The bounds check calls countEvents, so a call with a non-negative index also raises
    // eventCountQueries. On failure no output is written.
    if (index < 0 || index >= countEvents() || !start || !end || !colour)
        return kInvalidArgument;
    const Event& event = events[size_t(index)];
    *start = event.start;
    *end = event.end;
    *colour = event.colour;
    return kResultOk;
}

} // namespace ExtensionTest
