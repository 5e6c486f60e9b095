/*
 * Builds a channel's EQ as named values on the channel, then adds a slot and a module that present
 * the same EQ. The channel's values come first, because the module shares those objects instead of
 * making its own. The curves and the preset list are attached to the module last.
 */
#include "host/mixer/sections/HostChannelEq.h"

#include "host/parameters/HostChoiceValue.h"
#include "host/mixer/sections/HostEqResponse.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>
#include <utility>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kEqMostUses = 1000;
constexpr int32 kEqLastType = 3;
constexpr int32 kEqMostQ = 12800;
constexpr int32 kEqUnitQ = 1000;
// Sized by kBandCount: a higher count still compiles but starts the added bands at 0, so each band
// needs an entry here.
constexpr float kEqStartFrequencies[HostEqResponse::kBandCount] = { 100, 500, 2000, 8000 };
constexpr const char* kEqPresets[] = { "Flat", "Vocal Presence", "Kick Punch", "Bass Warmth" };
// The sharing loop in addChannelEq dereferences the channel value for each of these names, so each
// must also be created in its first loop.
constexpr const char* kEqBandValues[] = { "on", "type", "gain", "freq", "q" };

// Bands count from 0 in code and from 1 in names: band 0 with "gain" gives "eqs:band1:gain".
std::string eqBandValue(int band, const char* value)
{
    return "eqs:band" + std::to_string(band + 1) + ":" + value;
}

void addEqSwitch(HostMixerObject& object, const std::string& name, int32 initial)
{
    object.addValue(name, adoptRef(new UValue)).setValueNotify(initial, false);
}

void addEqInteger(HostMixerObject& object, const std::string& name, int32 maximum, int32 initial)
{
    object.addValue(name, adoptRef(new UIntValue(0, maximum))).setValueNotify(initial, false);
}

void addEqFloat(HostMixerObject& object, const std::string& name, float minimum, float maximum, float initial)
{
    object.addValue(name, adoptRef(new UFloatDefValue(minimum, maximum, initial))).setFloatValue(initial, false);
}

} // namespace

void addChannelEq(HostMixerObject& channel)
{
    addEqInteger(channel, "eqs:fftUseCount", kEqMostUses, 0);
    // The top is the last preset's tag, 3 for four presets.
    addEqInteger(channel, "eqs:preset", int32(std::size(kEqPresets)) - 1, 0);
    addEqSwitch(channel, "editSetting", 0);
    addEqSwitch(channel, "eqs:bypass", 0);
    for (int band = 0; band < HostEqResponse::kBandCount; ++band) {
        addEqSwitch(channel, eqBandValue(band, "on"), 1);
        addEqInteger(channel, eqBandValue(band, "type"), kEqLastType, 0);
        addEqFloat(channel, eqBandValue(band, "gain"), HostEqResponse::kLowestGain, HostEqResponse::kHighestGain, 0);
        addEqFloat(channel, eqBandValue(band, "freq"), HostEqResponse::kLowestFrequency, HostEqResponse::kHighestFrequency,
            kEqStartFrequencies[band]);
        addEqInteger(channel, eqBandValue(band, "q"), kEqMostQ, kEqUnitQ);
    }
    HostMixerObject& slot = channel.addObject("Channel EQ Slot");
    addEqSwitch(slot, "on", 1);
    addEqInteger(slot, "effectType", 1, 1);
    // The module holds the channel's own EQ values under its names, so that every reader
    // of either name sees and edits one EQ.
    HostMixerObject& module = channel.addObject("Channel EQ");
    module.shareValue("bypass", *channel.value("eqs:bypass"));
    for (int band = 0; band < HostEqResponse::kBandCount; ++band) {
        for (const char* value : kEqBandValues)
            module.shareValue("band" + std::to_string(band + 1) + ":" + value, *channel.value(eqBandValue(band, value)));
    }
    // The response reads the channel because it looks values up by their "eqs:" names, which the
    // module does not use. The temporary pointer drops its reference when the statement ends, so
    // the facet lives on only by a reference that addFacet takes.
    module.addFacet(static_cast<TrackMixer::IEQResponse*>(
        adoptRef(new HostEqResponse(channel, HostEqResponse::kChannelEq)).get()));
    OPtr<HostChoiceValue> presets = adoptRef(new HostChoiceValue);
    for (int32 tag = 0; tag < int32(std::size(kEqPresets)); ++tag)
        presets->choices().addEntry(kEqPresets[tag], tag);
    module.addValue("soundshelfPresetSyncronous", std::move(presets));
}

} // namespace hostsim
