#pragma once

#include "base/core/object/Types.h"
#include "extension/iounit/ITQ16D_Device.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX {

class ITQ16D_Device;

// The operations of a rack that keep its direct-monitoring bus lists in step with the host:
// the candidates it registers by itself, the buses the user adds and removes on the
// direct-monitoring page, the lists of a project built when it becomes active and rebuilt
// when it becomes active again, and the watches of the bus channels' names. Flagging a
// change sets the rack's routingPending. Main thread only.
class BusListOperations {
public:
    explicit BusListOperations(ITQ16D_Device& rack)
        : m_rack(rack)
    {
    }

    // The ITQ16D_Device operations, as the interface describes them.
    bool setDirectMonitorState(Quillmark::TrackMixer::IMixerObject* channel, bool notify, Quillmark::int32 added);
    void assignSpeakerOutBus(Quillmark::TrackMixer::IMixerObject* channel, DirectMonitorInfo* record);
    bool removeDirectMonitor(DirectMonitorInfo* record, BusList* list);
    void markDirectMonitorRemoved(Quillmark::TrackMixer::IMixerObject* channel);
    void refreshDirectMonitorChannel(Quillmark::TrackMixer::IMixerObject* channel);
    void watchDirectMonitorNames();
    void replaceProjectBusList(ITQ16D_Device* otherRack, Quillmark::FUnknown* project, BusList* source);
    void copyBusList(BusList* source, BusList* destination);
    void addDriverBuses(const ChannelList& channels);
    void driverBusesCleared();
    Quillmark::FUnknown* refreshDirectMonitorBuses();
    void reactivateProjectBuses(Quillmark::FUnknown* project);
    void clearProjectDirectMonitor();
    void restartOpenProjectBuses();
    // The list part of building a new project's list: the default list's records, the
    // control-room candidates, the stored records, then the project's output channels.
    void loadProjectBuses(Quillmark::FUnknown* project);

    // Drops the name watches of the pair of the type (0: the active project's list, 1: the
    // default list): of every watched value with all, else only of the channels that are
    // still candidates.
    void unwatchBusNames(Quillmark::int32 type, bool all);
    void watchBusNames(Quillmark::int32 type);

private:
    void registerControlRoomBuses();
    void registerProjectOutputBuses(Quillmark::FUnknown* project);
    bool pruneStaleBuses();
    void dropVanishedBuses();
    void setDefaultListState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 added);
    void dropDefaultTwin(DirectMonitorInfo& record);
    // Registers the channel as a candidate when it has no current record of the type and
    // fits.
    void registerCandidate(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 type);
    // Appends a copy of the record to the list when its port count fits the list's free
    // channels (the record over capacity is taken in any case with overCapacityToo).
    void flagChange();

    ITQ16D_Device& m_rack;
};

} // namespace RUX
