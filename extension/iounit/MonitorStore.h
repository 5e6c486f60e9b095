#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "extension/iounit/MonitorInfo.h"

#include <string>
#include <vector>

namespace Quillmark {
class IHostValueStore;
}

class CR_Device;

namespace RUX {

// The monitors' speaker values as the rack's setup page keeps them in the host store,
// section "Rux700 AttDelay", keyed by monitor number m (1..4) and speaker position p
// (1..8): "Mon m Spk p" (integer, missing means on), "Mon m Attp" and "Mon m Delayp"
// (decimal UTF-16 texts), "Mon m Pins", "Mon m Portp" and "Mon m surroundType". The
// operations take monitor indexes (m - 1) and do nothing without a store. Main thread only.
class MonitorStore {
public:
    static constexpr const Quillmark::char8* kSection = "Rux700 AttDelay";
    static constexpr Quillmark::int32 kMonitorCount = 4;
    // The key formats, of the monitor number and (for a speaker's keys) its position; the
    // setup page's presets hold their attributes under the same names.
    static constexpr const Quillmark::char8* kSpeakerKey = "Mon %d Spk %d";
    static constexpr const Quillmark::char8* kAttenuationKey = "Mon %d Att%d";
    static constexpr const Quillmark::char8* kDelayKey = "Mon %d Delay%d";
    static constexpr const Quillmark::char8* kPortKey = "Mon %d Port%d";
    static constexpr const Quillmark::char8* kChannelKey = "Mon %d Channel%d";
    static constexpr const Quillmark::char8* kPinsKey = "Mon %d Pins";
    static constexpr const Quillmark::char8* kSurroundTypeKey = "Mon %d surroundType";

    // The key of the format for the monitor index and speaker position.
    static std::string keyOf(const Quillmark::char8* format, Quillmark::int32 index, Quillmark::int32 position = 0);

    explicit MonitorStore(Quillmark::IHostValueStore* store)
        : m_store(store)
    {
    }

    // The four records of the control room's speaker outputs, each loaded from the store
    // when the host has that monitor, whose arrangement becomes its stored surround type.
    static std::vector<MonitorInfo> buildMonitorList(CR_Device& controlRoom, Quillmark::IHostValueStore* store);
    // Brings the records and the store in line with the host's monitors: a monitor removed
    // in front moves the values of the ones behind it up by one, a monitor gone from the
    // end has its values reset, and every monitor's surround type follows its arrangement.
    // Nothing without records.
    static void followMonitorList(std::vector<MonitorInfo>& list, CR_Device& controlRoom,
        Quillmark::IHostValueStore* store);

    // Fills the record from the stored values of the monitor; missing ones keep the defaults.
    void loadMonitorRecord(MonitorInfo& record, Quillmark::int32 index);
    // Writes the defaults of the monitor: every speaker on, "0.0" attenuation and delay, no
    // surround type.
    void clearMonitorValues(Quillmark::int32 index);
    // Copies the stored values of the monitor behind index to index, and into the record;
    // values missing behind are not copied, but a missing port becomes an empty text.
    void moveMonitorValuesUp(MonitorInfo& record, Quillmark::int32 index);

    // The stored speaker switch of the monitor's position (1..8); 1 (on) when none is stored.
    Quillmark::int32 speakerSwitch(Quillmark::int32 index, Quillmark::int32 position);
    // The stored speaker switch of the monitor's position into on; false when none is stored.
    bool storedSpeakerSwitch(Quillmark::int32 index, Quillmark::int32 position, Quillmark::int32& on);
    // The stored attenuation or delay text of the monitor's position; false when none.
    bool attenuationText(Quillmark::int32 index, Quillmark::int32 position, Quillmark::String& text);
    bool delayText(Quillmark::int32 index, Quillmark::int32 position, Quillmark::String& text);
    // The stored surround type of the monitor; false when none.
    bool surroundType(Quillmark::int32 index, Quillmark::String& text);
    // Stores the arrangement of the monitor's channel as its surround type when it differs
    // from the stored one, so that the setup page applies the stored values to the
    // arrangement they were made for; nothing when the channel's ports cannot be read.
    void followArrangement(Quillmark::int32 index, Quillmark::TrackMixer::IMixerObject* channel);

    // The values of one speaker position of the monitor as the setup page writes them.
    void setSpeakerSwitch(Quillmark::int32 index, Quillmark::int32 position, Quillmark::int32 on);
    void setAttenuationText(Quillmark::int32 index, Quillmark::int32 position, const Quillmark::String& text);
    void setDelayText(Quillmark::int32 index, Quillmark::int32 position, const Quillmark::String& text);
    // The defaults of one speaker position: on, "0.0" attenuation and delay.
    void resetSpeaker(Quillmark::int32 index, Quillmark::int32 position);

private:
    bool readText(const char* key, Quillmark::String& text);
    void writeText(const char* key, const Quillmark::String& text);
    bool readInt(const char* key, Quillmark::int32& value);
    // The stored decimal text as a number; false when the key holds no text.
    bool readNumber(const char* key, double& value);

    Quillmark::IHostValueStore* m_store;
};

} // namespace RUX
