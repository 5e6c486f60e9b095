/*
 * Builds the tree of tracks that modules walk, where a node is a folder, a mixer channel's track
 * or a track of a named kind such as the marker track. Every node enters through add, which hands
 * down the update handler and sets the raw parent pointer; removal and destruction clear that
 * pointer again. A marker track holds references to its events, which change either through queued
 * edits that call removeEvent and addEvent, or directly through insertMarker, which records and
 * notifies by itself.
 */
#include "host/tracks/HostTrackNode.h"

#include "host/objects/HostRecord.h"
#include "host/tracks/HostMarkerEvent.h"
#include "host/parameters/HostMixerObject.h"
#include "host/tracks/HostTrackEvents.h"

#include "base/core/object/VariantValue.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

// The track kind of a channel of each type; any other type is an audio track.
std::string trackKindOfChannel(const std::string& type)
{
    static const std::map<std::string, std::string> kinds { { "MidiChannel", "midi" }, { "Synth", "instrument" },
        { "GroupChannel", "group" }, { "FxChannel", "effect" }, { "Rewire", "rewire" }, { "VCAChannel", "vca" },
        { "SamplerChannel", "sampler" } };
    const auto found = kinds.find(type);
    return found == kinds.end() ? HostTrackNode::kAudio : found->second;
}

OPtr<HostMixerObject> makeTrackValues(const std::string& name)
{
    // Each node gets a values object of its own, which findTrackValue searches; the values of the
    // channel are reached separately, through getSecondaryValues.
    OPtr<HostMixerObject> values = adoptRef(new HostMixerObject(name, HostTrackNode::kTrack));
    values->addText("name", name);
    return values;
}

} // namespace

HostTrackNode::HostTrackNode(std::string name, std::string kind)
    : HostObject(name)
    , m_kind(std::move(kind))
    , m_values(makeTrackValues(name))
    , m_trackEvents(adoptRef(new HostTrackEvents))
{
}

HostTrackNode::HostTrackNode(HostMixerObject& channel)
    : HostObject(channel.name())
    , m_channel(&channel)
    , m_kind(trackKindOfChannel(channel.getTypeName()))
    , m_values(makeTrackValues(channel.name()))
    , m_trackEvents(adoptRef(new HostTrackEvents))
{
}

HostTrackNode::~HostTrackNode()
{
    // A child can outlive this node if someone else holds a reference to it, and its m_parent is a
    // plain pointer that would then dangle.
    for (int index = 0; index < HostObject::countChildren(); ++index) {
        if (HostTrackNode* node = cast(childAt(index)))
            node->m_parent = nullptr;
    }
}

HostTrackNode* HostTrackNode::cast(FUnknown* object)
{
    HostObject* hostObject = HostObject::cast(object);
    return hostObject && hostObject->isTypeOf("HostTrackNode", true) ? static_cast<HostTrackNode*>(hostObject)
                                                                     : nullptr;
}

tresult HostTrackNode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITrackNode>(iid, this, obj) || answerInterface<ITrackParent>(iid, this, obj))
        return kResultOk;
    // What a node answers depends on its state: colour needs a channel, the event container and
    // marker insertion need the marker kind. A caller can therefore tell tracks apart by asking
    // for an interface.
    if (m_channel && answerInterface<ITrackColor>(iid, this, obj))
        return kResultOk;
    if (m_answersValues && answerInterface<ITrackValues>(iid, this, obj))
        return kResultOk;
    if (m_kind == kMarker
        && (answerInterface<IEventContainer>(iid, this, obj) || answerInterface<IMarkerChange>(iid, this, obj)
            || answerInterface<IMarkerInsertion>(iid, this, obj)))
        return kResultOk;
    // The interface comes from the helper object, not from this node, so the reference the caller
    // receives counts on the helper.
    if (m_kind != kMarker && iid == ITrackEvents::iid)
        return m_trackEvents->queryInterface(iid, obj);
    return HostObject::queryInterface(iid, obj);
}

HostTrackNode& HostTrackNode::add(OPtr<HostTrackNode> node)
{
    HostTrackNode& added = *node;
    // The handler is copied once, at this moment. setUpdates does not walk the children, so it has
    // to be called on a parent before nodes are added for them to notify.
    added.m_updates = m_updates;
    addChild(added.name(), static_cast<IHostObjectTree*>(node.get()));
    added.m_parent = this;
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

HostTrackNode& HostTrackNode::addTrackOfKind(const std::string& kind, const std::string& name)
{
    return add(adoptRef(new HostTrackNode(name, kind)));
}

HostTrackNode* HostTrackNode::findTrack(const std::string& name)
{
    for (int index = 0; index < HostObject::countChildren(); ++index) {
        HostTrackNode* node = cast(childAt(index));
        if (!node)
            continue;
        if (node->name() == name)
            return node;
        // The search is depth first and a node's own subtree comes before its next sibling: with a
        // folder holding "Kick" followed by a top-level "Kick", the one in the folder is found.
        // The node the search starts from is not compared.
        if (HostTrackNode* found = node->findTrack(name))
            return found;
    }
    return nullptr;
}

HostMarkerEvent& HostTrackNode::addEvent(const std::string& kind, double position, int32 id)
{
    OPtr<HostMarkerEvent> event = adoptRef(new HostMarkerEvent(kind, position, id));
    addEvent(*event);
    return *event;
}

void HostTrackNode::addEvent(HostMarkerEvent& event)
{
    m_events.emplace_back(&event);
}

void HostTrackNode::setUpdates(UpdateHandler* updates)
{
    m_updates = updates;
}

tresult HostTrackNode::getAttribute(const char8* name, VariantValue& value)
{
    if (name && std::string(name) == "lock") {
        // An unlocked track reports the attribute as absent instead of giving 0, so a caller can
        // go by the result code alone.
        if (!m_locked)
            return kResultFalse;
        value.clear();
        value.type = VariantValue::kInteger;
        value.intValue = 1;
        return kResultOk;
    }
    int32 open = 0;
    // A folder that is closed, or was never given the attribute, likewise reports it as absent; an
    // open one falls through to the stored value.
    if (isFolder() && name && std::string(name) == kExpanded && (!getIntAttribute(kExpanded, open) || open == 0))
        return kResultFalse;
    return HostObject::getAttribute(name, value);
}

tresult HostTrackNode::insertMarker(const char* kind, double start, double end, int32 id)
{
    // Equal start and end pass, which addMarker relies on as it gives its position for both.
    if (m_locked || end < start)
        return kResultFalse;
    int32 highest = 0;
    for (const IPtr<HostMarkerEvent>& event : m_events) {
        if (event->kind() != kind)
            continue;
        if (event->id() == id)
            return kResultFalse;
        highest = std::max(highest, event->id());
    }
    // Numbers are counted per kind. With markers 1 and 4 and a range 1, any id gives the next
    // marker 5 and the next range 2; the first of a kind gets 1. Gaps are not filled.
    const int32 number = id == kAnyId ? highest + 1 : id;
    HostMarkerEvent& event = addEvent(kind, start, number);
    event.setEnd(end);
    const std::string digits = std::to_string(number);
    event.setName(u"Marker " + std::u16string(digits.begin(), digits.end()));
    if (HostRecord* log = record()) {
        char times[64];
        std::snprintf(times, sizeof times, "%g to %g", start, end);
        log->add("marker add " + std::string(kind) + " " + digits + " at " + times);
    }
    // This insertion does not pass through HostEditService, so nothing else would tell the
    // dependents. The event is complete by now, with its end and name set.
    if (m_updates)
        m_updates->triggerUpdates(static_cast<ITrackNode*>(this), kChanged);
    return kResultOk;
}

tresult HostTrackNode::addMarker(double position, int32 id)
{
    return insertMarker(HostMarkerEvent::kMarker, position, position, id);
}

tresult HostTrackNode::addCycleMarker(double start, double end, int32 id)
{
    return insertMarker(HostMarkerEvent::kRange, start, end, id);
}

bool HostTrackNode::removeEvent(HostMarkerEvent& event)
{
    // Events are matched by identity, not by number. Erasing drops the track's reference, so a
    // caller that goes on using the event must hold its own, as the edit closures do.
    const auto found = std::find_if(m_events.begin(), m_events.end(),
        [&event](const IPtr<HostMarkerEvent>& held) { return held.get() == &event; });
    if (found == m_events.end())
        return false;
    m_events.erase(found);
    return true;
}

HostMarkerEvent* HostTrackNode::event(int index) const
{
    return index >= 0 && index < static_cast<int>(m_events.size()) ? m_events[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

int HostTrackNode::removeTracksOf(HostMixerObject& channel)
{
    int removed = 0;
    // Counting down keeps the indexes still to be visited valid when a child is removed. For
    // children A, X, X, with X the channel's tracks, indexes 2 and 1 are removed, A is still met
    // at 0, and the result is 2.
    for (int index = HostObject::countChildren() - 1; index >= 0; --index) {
        HostTrackNode* node = cast(childAt(index));
        if (!node)
            continue;
        if (node->m_channel.get() == &channel) {
            // The parent is cleared first because removeChild may release the last reference to
            // the node. Its subtree leaves with it and is not searched, so it counts as one.
            node->m_parent = nullptr;
            removeChild(static_cast<IHostObjectTree*>(node));
            ++removed;
            continue;
        }
        removed += node->removeTracksOf(channel);
    }
    return removed;
}

void HostTrackNode::selectOnlyTracksOf(const HostMixerObject& channel)
{
    for (int index = 0; index < HostObject::countChildren(); ++index) {
        HostTrackNode* node = cast(childAt(index));
        if (!node)
            continue;
        // Folders and other nodes without a channel are deselected too, as their null never equals
        // the channel's address. Unlike select, this writes nothing to the record.
        node->m_selected = node->m_channel.get() == &channel;
        node->selectOnlyTracksOf(channel);
    }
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

bool HostTrackNode::isKind(const char8* kind)
{
    // A null kind becomes an empty string, since a std::string cannot be built from null.
    const std::string name = kind ? kind : "";
    return name == kTrack || name == m_kind;
}

tresult HostTrackNode::select(FUnknown* handle, bool state)
{
    // The handle must be this very node; another track's handle is refused and the selection stays
    // as it was.
    if (cast(handle) != this)
        return kInvalidArgument;
    m_selected = state;
    if (record())
        record()->add("track select " + name() + " = " + (state ? "1" : "0"));
    return kResultOk;
}

ITrackNode* HostTrackNode::getParentTrack()
{
    // A parent that has no parent itself is the root, which is not reported as a track. In root,
    // folder, track, the track gets the folder and the folder gets null.
    return m_parent && m_parent->m_parent ? static_cast<ITrackNode*>(m_parent) : nullptr;
}

IValue* HostTrackNode::findTrackValue(const char8* name)
{
    return m_values->findValue(name);
}

ITrackValues* HostTrackNode::getSecondaryValues()
{
    return m_channel ? static_cast<ITrackValues*>(m_channel.get()) : nullptr;
}

IProjectObject* HostTrackNode::getEvent(int32 index)
{
    HostMarkerEvent* found = event(index);
    return found ? static_cast<IProjectObject*>(found) : nullptr;
}

uint32 HostTrackNode::getColor(IHostObjectList*)
{
    UValue* colour = m_channel ? m_channel->value("colorspec") : nullptr;
    // The mask drops the top byte, so 0xFF336699 is given as 0x336699. A channel without the value
    // gives 0, as does a node without a channel.
    return colour ? static_cast<uint32>(colour->getValue()) & 0x00FFFFFF : 0;
}

} // namespace hostsim
