#pragma once

#include "host/objects/HostObject.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IEventContainer.h"
#include "base/modules/trackmixer/IMarkerChange.h"
#include "base/modules/trackmixer/IMarkerInsertion.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/modules/trackmixer/ITrackParent.h"

#include <string>
#include <vector>

namespace Quillmark {
class UpdateHandler;
}

namespace hostsim {

class HostMarkerEvent;
class HostMixerObject;
class HostTrackEvents;

// A node of the project's track list: a folder whose host object children are its nodes, a
// track that carries a mixer channel (kept alive) and whose colour is the red, green and
// blue of its channel's "colorspec", or a track of another kind without a channel ("marker",
// "tempo", "video" ...). Each node has the value "name" (its own values, ITrackValues,
// whose second set is its channel's values) and a selected state; a marker track holds its
// events in order and is their container (IEventContainer, IMarkerChange), and takes new
// markers unless it is locked (IMarkerInsertion; its attribute "lock" is there only while
// locked). A new marker lands in the host's record and is told to the track's dependents
// through the update handler the node got from the folder it was added to. A node tells the
// folder it was added to (ITrackParent: none at the top, below the project's root), and a
// folder is collapsed until its attribute "expanded" is set to 1.
class HostTrackNode final : public HostObject,
                            public Quillmark::TrackMixer::ITrackNode,
                            public Quillmark::TrackMixer::ITrackParent,
                            public Quillmark::TrackMixer::ITrackColor,
                            public Quillmark::TrackMixer::ITrackValues,
                            public Quillmark::TrackMixer::IEventContainer,
                            public Quillmark::TrackMixer::IMarkerChange,
                            public Quillmark::TrackMixer::IMarkerInsertion {
    QM_CLASS(HostTrackNode, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    static constexpr const char* kFolder = "folder";
    static constexpr const char* kMarker = "marker";
    static constexpr const char* kTrack = "track";
    static constexpr const char* kAudio = "audio";

    // A track of kind named name; a folder by default.
    explicit HostTrackNode(std::string name, std::string kind = kFolder);
    // A track of channel, named for it, of the kind that the channel's type has ("audio" for
    // an audio channel, "instrument" for a "Synth" ...).
    explicit HostTrackNode(HostMixerObject& channel);
    ~HostTrackNode() override;

    // The track node that object is, or null.
    static HostTrackNode* cast(Quillmark::FUnknown* object);

    // Tracks of channels answer ITrackColor, marker tracks IEventContainer and IMarkerChange,
    // every other node its events (ITrackEvents, trackEvents), every node ITrackValues unless
    // its values are withheld.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // A new folder at the end of this folder; the folder itself answers.
    HostTrackNode& addFolder(const std::string& name);
    // A new track of channel at the end of this folder.
    HostTrackNode& addTrack(HostMixerObject& channel);
    // A new track of kind without a channel at the end of this folder.
    HostTrackNode& addTrackOfKind(const std::string& kind, const std::string& name);
    const std::string& kind() const { return m_kind; }
    // The first node of that name at any depth below this one, or null.
    HostTrackNode* findTrack(const std::string& name);
    // Sets the selected state as the user does, without a record.
    void setSelected(bool selected) { m_selected = selected; }
    // Takes ITrackValues away, as a host's track without values.
    void withholdValues() { m_answersValues = false; }
    // The update handler that hears of new markers; the nodes added later below take it on.
    void setUpdates(Quillmark::UpdateHandler* updates);
    // A locked marker track takes no new markers.
    void setLocked(bool locked) { m_locked = locked; }

    // A marker track's events, in order.
    HostMarkerEvent& addEvent(const std::string& kind, double position, Quillmark::int32 id);
    void addEvent(HostMarkerEvent& event);
    // False when event is not one of this track's.
    bool removeEvent(HostMarkerEvent& event);
    HostMarkerEvent* event(int index) const;

    // The events the overview shows of a node that is not a marker track.
    HostTrackEvents& trackEvents() const { return *m_trackEvents; }

    // The flags that getFlags answers.
    void setFlags(Quillmark::int32 flags) { m_flags = flags; }
    // Removes every track of channel from this folder and the folders below; answers how many.
    int removeTracksOf(HostMixerObject& channel);
    // Selects the tracks of channel in this folder and the folders below and deselects every
    // other node there, as the user's click on a track does, without a record.
    void selectOnlyTracksOf(const HostMixerObject& channel);

    // ITrackNode
    bool isFolder() override { return m_kind == kFolder; }
    Quillmark::int32 countChildren() override { return HostObject::countChildren(); }
    ITrackNode* getChild(Quillmark::int32 index) override;
    Quillmark::TrackMixer::IMixerObject* getMixerChannel() override;
    bool isKind(const Quillmark::char8* kind) override;
    Quillmark::int32 getFlags() override { return m_flags; }
    bool isSelected() override { return m_selected; }
    // Lands in the host's record ("track select <name> = 0|1"); kInvalidArgument when
    // handle is not this node (its project's handle of it).
    Quillmark::tresult select(Quillmark::FUnknown* handle, bool state) override;

    // ITrackParent
    Quillmark::TrackMixer::ITrackNode* getParentTrack() override;

    // ITrackValues
    Quillmark::IValue* findTrackValue(const Quillmark::char8* name) override;
    Quillmark::TrackMixer::ITrackValues* getSecondaryValues() override;

    // IEventContainer
    Quillmark::int32 countEvents() override { return static_cast<Quillmark::int32>(m_events.size()); }
    Quillmark::TrackMixer::IProjectObject* getEvent(Quillmark::int32 index) override;

    // IMarkerChange
    Quillmark::TrackMixer::IEventContainer* getEventContainer() override { return this; }

    // IMarkerInsertion: a new marker is named "Marker" and its number.
    Quillmark::tresult addMarker(double position, Quillmark::int32 id) override;
    Quillmark::tresult addCycleMarker(double start, double end, Quillmark::int32 id) override;

    // IHostAttributes: "lock" answers while the track is locked, a folder's "expanded"
    // answers kResultFalse while it is collapsed, the others as HostObject.
    Quillmark::tresult getAttribute(const Quillmark::char8* name, Quillmark::VariantValue& value) override;

    // ITrackColor: the channel's "colorspec" without its alpha (0x00RRGGBB); 0 for a folder or
    // a channel without one.
    Quillmark::uint32 getColor(Quillmark::IHostObjectList* list) override;

private:
    HostTrackNode& add(Quillmark::OPtr<HostTrackNode> node);
    Quillmark::tresult insertMarker(const char* kind, double start, double end, Quillmark::int32 id);

    // The folder or root that holds this node; not owned, cleared when it lets the node go.
    HostTrackNode* m_parent = nullptr;
    Quillmark::IPtr<HostMixerObject> m_channel;
    std::string m_kind;
    // The node's own values, kept by an object outside the tree.
    Quillmark::IPtr<HostMixerObject> m_values;
    std::vector<Quillmark::IPtr<HostMarkerEvent>> m_events;
    Quillmark::int32 m_flags = 0;
    bool m_selected = false;
    bool m_answersValues = true;
    bool m_locked = false;
    Quillmark::IPtr<Quillmark::UpdateHandler> m_updates;
    Quillmark::OPtr<HostTrackEvents> m_trackEvents;
};

} // namespace hostsim
