/*
 * Builds a tree of folders and tracks in which the presence of m_channel alone tells a track from
 * a folder. That pointer decides whether the colour interface is answered, which nodes
 * removeTracksOf takes out, and where getColor reads. Both add functions go through add, which
 * hands the node to the child list.
 */
#include "host/mixer/HostTrackNode.h"

#include "host/mixer/HostMixerObject.h"

#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostTrackNode::HostTrackNode(std::string name)
    : HostObject(std::move(name))
{
}

HostTrackNode::HostTrackNode(HostMixerObject& channel)
    : HostObject(channel.name())
    , m_channel(&channel)
{
}

HostTrackNode* HostTrackNode::cast(FUnknown* object)
{
    HostObject* hostObject = HostObject::cast(object);
    return hostObject && hostObject->isTypeOf("HostTrackNode", true) ? static_cast<HostTrackNode*>(hostObject)
                                                                     : nullptr;
}

tresult HostTrackNode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITrackNode>(iid, this, obj))
        return kResultOk;
    // A folder skips this and leaves the request to the base class.
    if (m_channel && answerInterface<ITrackColor>(iid, this, obj))
        return kResultOk;
    return HostObject::queryInterface(iid, obj);
}

HostTrackNode& HostTrackNode::add(OPtr<HostTrackNode> node)
{
    HostTrackNode& added = *node;
    addChild(added.name(), static_cast<IHostObjectTree*>(node.get()));
    return added;
}

HostTrackNode& HostTrackNode::addFolder(const std::string& name)
{
    return add(adoptRef(new HostTrackNode(name)));
}

HostTrackNode& HostTrackNode::addTrack(HostMixerObject& channel)
{
    return add(adoptRef(new HostTrackNode(channel)));
}

int HostTrackNode::removeTracksOf(HostMixerObject& channel)
{
    int removed = 0;
    // Runs from the last child to the first, so a removal does not shift children still to be
    // visited: with matches at 1 and 2, 2 goes first and 1 keeps its place.
    for (int index = HostObject::countChildren() - 1; index >= 0; --index) {
        HostTrackNode* node = cast(childAt(index));
        if (!node)
            continue;
        if (node->m_channel.get() == &channel) {
            // The node may be gone after this call, so the loop goes on without touching it.
            removeChild(static_cast<IHostObjectTree*>(node));
            ++removed;
            continue;
        }
        // Folders are searched but stay in the list, even when this empties them.
        removed += node->removeTracksOf(channel);
    }
    return removed;
}

ITrackNode* HostTrackNode::getChild(int32 index)
{
    HostTrackNode* node = cast(childAt(index));
    return node ? static_cast<ITrackNode*>(node) : nullptr;
}

IMixerObject* HostTrackNode::getMixerChannel()
{
    return m_channel ? static_cast<IMixerObject*>(m_channel.get()) : nullptr;
}

uint32 HostTrackNode::getColor(IHostObjectList*)
{
    UValue* colour = m_channel ? m_channel->value("colorspec") : nullptr;
    // The mask drops the top byte: 0xFF3366CC gives 0x003366CC.
    return colour ? static_cast<uint32>(colour->getValue()) & 0x00FFFFFF : 0;
}

} // namespace hostsim
