#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackEvents.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/modules/trackmixer/ITrackParent.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <map>
#include <string>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// A node of a project's track list: a folder (no channel) or the track of a mixer channel in
// a colour; an uncoloured track answers no ITrackColor. The node owns its children; the
// channel is not owned.
// A node given values with addValue also answers ITrackValues (its own, no second set).
// Every node tells its folder (ITrackParent: none for the children of a node without a
// parent, the project's root); a folder answers IHostAttributes with its open state as
// "expanded" (collapsed when made). Selecting through select sets the selected state.
class TrackNode : public FObject,
                  public TrackMixer::ITrackNode,
                  public TrackMixer::ITrackColor,
                  public TrackMixer::ITrackValues,
                  public TrackMixer::ITrackParent,
                  public TrackMixer::ITrackEvents,
                  public IHostAttributes {
    QM_REFCOUNT_METHODS(FObject)
public:
    TrackNode(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured = true)
        : m_channel(channel)
        , m_colour(colour)
        , m_coloured(coloured)
    {
    }

    ~TrackNode() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    bool isFolder() override { return !m_channel; }
    int32 countChildren() override { return int32(m_children.size()); }
    TrackMixer::ITrackNode* getChild(int32 index) override;
    TrackMixer::IMixerObject* getMixerChannel() override { return m_channel; }
    // Every node is a "track", a folder also a "folder", a track also of its kind.
    bool isKind(const char8* kind) override;
    int32 getFlags() override { return flags; }
    bool isSelected() override { return selected; }
    tresult select(FUnknown*, bool state) override;
    // The colour; the list asked through is kept in lastList.
    uint32 getColor(IHostObjectList* list) override;

    IValue* findTrackValue(const char8* name) override;
    TrackMixer::ITrackValues* getSecondaryValues() override { return nullptr; }

    TrackMixer::ITrackNode* getParentTrack() override;

    // kExpanded of a folder: kResultFalse while collapsed; kInvalidArgument for any other.
    tresult setAttribute(const char8* name, const VariantValue& value) override;
    tresult getAttribute(const char8* name, VariantValue& value) override;

    // ITrackEvents: the events the test lists, in timeBase.
    int32 getTimeBase() override { return timeBase; }
    int32 countEvents() override
    {
        ++eventCountQueries;
        return int32(events.size());
    }
    tresult getEvent(int32 index, double* start, double* end, uint32* colour) override;
    // An on/off value of the track, 0 at first.
    UIntValue& addValue(const std::string& name);

    TrackNode* addFolder();
    // Takes the child out of the list (as the host deletes a track); the caller holds it.
    OPtr<TrackNode> removeChild(TrackNode* child);
    TrackNode* addTrack(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured = true);
    void setColour(uint32 colour) { m_colour = colour; }

    IHostObjectList* lastList = nullptr;
    // The kind name of a track.
    std::string kind = "audio";
    // What the node answers; nothing selected and no flags when made.
    bool selected = false;
    int32 flags = 0;
    struct Event {
        double start;
        double end;
        // 0xAARRGGBB; alpha 0 for none.
        uint32 colour = 0;
    };
    std::vector<Event> events;
    int32 timeBase = kLinearTime;
    // How often the host was asked how many events the track has.
    int32 eventCountQueries = 0;
    // A folder's open state.
    bool expanded = false;

private:
    // The node that holds this one; not owned.
    TrackNode* m_parent = nullptr;
    TrackMixer::IMixerObject* m_channel;
    uint32 m_colour;
    bool m_coloured;
    std::vector<OPtr<TrackNode>> m_children;
    std::map<std::string, OPtr<UIntValue>> m_values;
};

} // namespace ExtensionTest
