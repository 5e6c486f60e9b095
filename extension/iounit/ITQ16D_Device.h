#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/DirectMonitorInfo.h"

namespace Quillmark {
class IDependent;
class IUpdateHandler;
class IValue;
}

namespace Quillmark::TrackMixer {
class IChannelRouting;
class IMixerObject;
}

class CR_Device;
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
// hands them out, channels the host's mixer objects. The operations keep this order; the
// last group is what the rack keeps, read and changed by the helpers of the I/O unit logic
// (the bus lists, the store, the patches, the monitor push), so that they need no more of
// the rack than this. Main thread only.
class ITQ16D_Device : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x6F2A61C4, 0x3B0E4D71, 0x9C58A2E6, 0x0D4B7F13 };

    // Where the rack's selected Dante card and its global bus records are stored.
    static constexpr const Quillmark::char8* kStoreSection = "Rux700 DirectMonitor";
    static constexpr const Quillmark::char8* kSelectedCardKey = "SELECT_NCX";
    // The texts the rack reads from the host store hold fewer units than this.
    static constexpr Quillmark::int32 kStoredTextLength = 260;
    // The monitoring channels of a rack.
    static constexpr Quillmark::int32 kMonitorCapacity = 16;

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

    // What the rack keeps, for the helpers of the I/O unit logic.
    // The watched "name" values of the bus channels of one list, index-aligned with their
    // channels.
    struct NameWatches {
        Quillmark::TArray<Quillmark::TrackMixer::IMixerObject*> channels;
        Quillmark::TArray<Quillmark::IValue*> names;
    };
    // The pair of the default list (type 1) or of the active project's list (type 0).
    virtual NameWatches& nameWatches(Quillmark::int32 type) = 0;
    virtual Quillmark::IUpdateHandler* updateHandler() const = 0;
    // The rack as the dependent of what it watches.
    virtual Quillmark::IDependent* dependent() = 0;
    virtual void flagRoutingChange() = 0;
    // Whether the direct-monitoring routes are to be sent to the rack in full, zero gains
    // included, until a full resend went.
    virtual bool isResendPending() const = 0;
    virtual void clearResendPending() = 0;
    // A new empty list for the project in place of the one it had (deleted with its
    // records).
    virtual BusList& enterProjectList(Quillmark::FUnknown* project) = 0;
    // The project's list out of the rack's lists, for the caller to delete; null for none.
    virtual BusList* takeProjectList(Quillmark::FUnknown* project) = 0;
    virtual bool hasProjectBusLists() const = 0;
    virtual BusList& defaultBusList() = 0;
    // The project's list, or null when the rack has none for it.
    virtual BusList* projectBusList(Quillmark::FUnknown* project) = 0;
    // The active project's list when it has one, else the default list.
    virtual BusList& activeBusList() = 0;
    // The host's active project, or null; the project the rack follows, or null; and
    // whether the active project waits to be attached on the next idle call.
    virtual Quillmark::FUnknown* activeProject() const = 0;
    virtual Quillmark::FUnknown* attachedProject() const = 0;
    virtual bool isProjectPending() const = 0;
    // Whether the global bus records were read from the host store: until then they are
    // not written.
    virtual bool globalBusesLoaded() const = 0;
    virtual void markGlobalBusesLoaded() = 0;
    // Rack output index -> visible audio-port index, the rack's own patch.
    virtual const OutputPatch& outputPatch() const = 0;
    // The speaker output of the last monitor push, or null; compared with the host's
    // channels before it is reached through, as it may have gone.
    virtual Quillmark::TrackMixer::IMixerObject* currentSpeakerChannel() const = 0;
    virtual void setCurrentSpeakerChannel(Quillmark::TrackMixer::IMixerObject* channel) = 0;
    // Whether a full monitor push was requested; the request is taken.
    virtual bool takeResyncRequest() = 0;
    // The rack's Dante device list, and its selected card taken without flagging the
    // routing.
    virtual DanteDeviceList& deviceEntries() = 0;
    virtual const Quillmark::String& selectedCardName() const = 0;
    virtual void takeSelectedCardName(const Quillmark::String& name) = 0;
    virtual void setSampleRate(double rate) = 0;
    // The rack's reach into the host's control room and mixer.
    virtual CR_Device& controlRoomAccess() = 0;

protected:
    ~ITQ16D_Device() = default;
};

} // namespace RUX
