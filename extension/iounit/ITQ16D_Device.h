#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"
#include "extension/iounit/DirectMonitorInfo.h"

namespace Quillmark::TrackMixer {
class IChannelRouting;
class IMixerObject;
}

class IUnitCommunication;
class KIV_Device;

namespace RUX {

struct TxPortObject;

// Rack output index (0 to 15) -> visible audio-port index, -1 for an output reserved but
// unassigned.
using OutputPatch = Quillmark::TDictionary<Quillmark::int32, Quillmark::int32>;
// Rack output indexes that carry the speaker output, in the order of the speaker positions.
using SpeakerPorts = Quillmark::TArray<Quillmark::int32>;
// Sources of receive channels; the list's filler makes them and its holder deletes them.
using TxPortList = Quillmark::TArray<TxPortObject*>;
using ChannelList = Quillmark::TArray<Quillmark::TrackMixer::IMixerObject*>;

// An I/O rack as the other parts reach it: the hardware-setup dialogs, the other racks and
// the direct-monitoring companion of the audio driver query it from the device registry
// (device keys 96 to 103). Projects are the host's project objects as its project registry
// hands them out, channels the host's mixer objects. The operations keep this order.
// Main thread only.
class ITQ16D_Device : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x6F2A61C4, 0x3B0E4D71, 0x9C58A2E6, 0x0D4B7F13 };

    // The direct-monitoring route batch and the close command to the rack.
    virtual bool sendDirectMonitorCommand(const Quillmark::uint8* bytes, Quillmark::uint32 length) = 0;
    virtual bool sendDirectMonitorClose() = 0;
    // A setup item (a "/"-separated path) with its value and unit texts, sent to the rack
    // with send; setSetupValue is gated, forceSetupValue not.
    virtual bool setSetupValue(const Quillmark::char8* item, const Quillmark::String& value,
        const Quillmark::String& unit, bool send)
        = 0;
    virtual bool forceSetupValue(const Quillmark::char8* item, const Quillmark::String& value,
        const Quillmark::String& unit, bool send)
        = 0;
    // Asks the workgroup program to open the rack's property page.
    virtual bool openPropertyPage() = 0;
    virtual void updateMonitorRouting() = 0;
    // The records of the active project's list that are not removed.
    virtual Quillmark::int32 directMonitorCount() = 0;
    // Record n of the active project's list, or of the default list when the project has
    // none; null past the end. Removed records are included.
    virtual DirectMonitorInfo* directMonitorAt(Quillmark::int32 n) = 0;
    virtual bool setDirectMonitorState(Quillmark::TrackMixer::IMixerObject* channel, bool notify, Quillmark::int32 added)
        = 0;
    virtual void assignSpeakerOutBus(Quillmark::TrackMixer::IMixerObject* channel, DirectMonitorInfo* record) = 0;
    virtual bool removeDirectMonitor(DirectMonitorInfo* record, BusList* list) = 0;
    virtual void markDirectMonitorRemoved(Quillmark::TrackMixer::IMixerObject* channel) = 0;
    virtual void refreshDirectMonitorChannel(Quillmark::TrackMixer::IMixerObject* channel) = 0;
    virtual void assignOutputPatch(const OutputPatch& patch, const SpeakerPorts& speakerPorts) = 0;
    // The rack's own records of the channels of the speaker-output and mixer buses take
    // their fitting (either may be null).
    virtual void adoptMonitorPorts(DirectMonitorInfo* speaker, DirectMonitorInfo* mixer) = 0;
    virtual void rebuildMonitorList() = 0;
    virtual void getSelectedCardName(Quillmark::String& name) = 0;
    virtual void setSelectedCardName(const Quillmark::String& name) = 0;
    virtual void syncCascadePatch(bool flag) = 0;
    virtual bool danteChannelForPort(Quillmark::int32 portIndex, Quillmark::int32* channel) = 0;
    virtual void collectDanteChannels(Quillmark::int32 transmitChannel, TxPortList& list, ITQ16D_Device* rack) = 0;
    virtual bool feedsMonitor(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32* count) = 0;
    virtual bool isChannelOnRack(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32* count) = 0;
    // Free direct-monitoring channels of the 16, by the live ports and by the stored counts.
    virtual Quillmark::int32 freeMonitorChannels() = 0;
    virtual Quillmark::int32 freeMonitorChannelsOfRecords() = 0;
    virtual IUnitCommunication* getSession() = 0;
    virtual Quillmark::uint64 getUnitDescriptor() = 0;
    virtual void watchDirectMonitorNames() = 0;
    virtual void replaceProjectBusList(ITQ16D_Device* otherRack, Quillmark::FUnknown* project, BusList* source) = 0;
    virtual void copyBusList(BusList* source, BusList* destination) = 0;
    virtual void clearDefaultBusList() = 0;
    virtual void applyOutputPatch(OutputPatch& patch, SpeakerPorts& speakerPorts, bool flag) = 0;
    virtual void addDriverBuses(bool flag, const ChannelList& channels) = 0;
    virtual void driverBusesCleared() = 0;
    virtual Quillmark::FUnknown* refreshDirectMonitorBuses() = 0;
    virtual void reactivateProjectBuses(Quillmark::FUnknown* project) = 0;
    virtual void clearProjectDirectMonitor() = 0;
    virtual void restartOpenProjectBuses() = 0;
    virtual void loadProjectBuses(Quillmark::FUnknown* project) = 0;
    virtual void resolveProjectBuses(Quillmark::FUnknown* project) = 0;
    virtual KIV_Device* getDevice() = 0;
    // The control-room output's routing, or null.
    virtual Quillmark::TrackMixer::IChannelRouting* controlRoomPorts() = 0;

protected:
    ~ITQ16D_Device() = default;
};

} // namespace RUX
