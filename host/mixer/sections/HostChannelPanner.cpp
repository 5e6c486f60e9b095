/*
 * Replaces a channel's panner with one built from a table of kinds. The title selects a kind,
 * whose rows give each value's name, parameter id and steps, and one routine turns a row into a
 * value object. The old part is removed before the new one is added, and the bypass and preset
 * values follow the kind's own. Supporting another kind takes a table of values and a row in the
 * list of kinds.
 */
#include "host/mixer/sections/HostChannelPanner.h"

#include "host/parameters/HostChoiceValue.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <iterator>
#include <span>
#include <string_view>

using namespace Quillmark;

namespace hostsim {

namespace {

// Used both to create the part and to find it for removal, so the two must agree.
constexpr const char* kPannerPart = "Panner";
// "pannerType": 6 and 7 mark the channel's panner as absent; a panner made here is in place.
constexpr int32 kMostPannerType = 8;
constexpr int32 kPannerInPlace = 1;
constexpr float kCentre = 0.5f;
constexpr const char* kPresets[] = { "Default", "Wide", "Narrow", "Front Only" };

// A value of a panner: its name, its parameter id (0: none) and its steps: kLevel for a
// level 0-1 starting at the centre, else an integer 0 to steps (1: a switch).
constexpr int32 kLevel = 0;
constexpr int32 kSwitch = 1;
constexpr int32 kElevationModes = 7;
// One row of a kind's table. The rows are added in table order, which the panel depends on, so a
// new row's place matters.
struct PannerValue {
    const char* name;
    int32 id;
    int32 steps;
};

// The span refers to a table without copying it, so the table must have static storage. Two kinds
// may share one, as the first two entries of kKinds do.
struct PannerKind {
    const char* title;
    std::span<const PannerValue> values;
};

// An id has meaning only within its kind: 4201 is "panMode" here but "panX" in kRoundPlacerValues,
// and "panX" is 4204 here.
constexpr PannerValue kBlendShiftValues[] = { { "panX", 4204, kLevel }, { "panY", 4205, kLevel },
    { "panDivergence", 4206, kLevel }, { "panCenterLevel", 4245, kLevel }, { "panLfe", 4248, kLevel },
    { "panMode", 4201, kLevel } };
// Seven levels come first, then fifteen output speakers and the same fifteen for the input, then
// the solo and routing switches. The ids are all 0, so these values can be told apart only by
// name.
constexpr PannerValue kSurroundValues[] = { { "surroundLevel", 0, kLevel }, { "centerLevel", 0, kLevel },
    { "lfeGain", 0, kLevel }, { "lowPassFilter", 0, kLevel }, { "globalLevel", 0, kLevel }, { "sideLevel", 0, kLevel },
    { "topLevel", 0, kLevel }, { "out:speaker:front:left", 0, kSwitch }, { "out:speaker:front:right", 0, kSwitch },
    { "out:speaker:front:center", 0, kSwitch }, { "out:speaker:rear:left", 0, kSwitch },
    { "out:speaker:rear:right", 0, kSwitch }, { "out:speaker:front:midleft", 0, kSwitch },
    { "out:speaker:front:midright", 0, kSwitch }, { "out:speaker:rear:center", 0, kSwitch },
    { "out:speaker:side:left", 0, kSwitch }, { "out:speaker:side:right", 0, kSwitch },
    { "out:speaker:rear:midleft", 0, kSwitch }, { "out:speaker:rear:midright", 0, kSwitch },
    { "out:speaker:subbass", 0, kSwitch }, { "out:speaker:top:side:left", 0, kSwitch },
    { "out:speaker:top:side:right", 0, kSwitch }, { "speaker:front:left", 0, kSwitch }, { "speaker:front:right", 0, kSwitch },
    { "speaker:front:center", 0, kSwitch }, { "speaker:rear:left", 0, kSwitch }, { "speaker:rear:right", 0, kSwitch },
    { "speaker:front:midleft", 0, kSwitch }, { "speaker:front:midright", 0, kSwitch }, { "speaker:rear:center", 0, kSwitch },
    { "speaker:side:left", 0, kSwitch }, { "speaker:side:right", 0, kSwitch }, { "speaker:rear:midleft", 0, kSwitch },
    { "speaker:rear:midright", 0, kSwitch }, { "speaker:subbass", 0, kSwitch }, { "speaker:top:side:left", 0, kSwitch },
    { "speaker:top:side:right", 0, kSwitch }, { "out:solo:front", 0, kSwitch }, { "out:solo:rear", 0, kSwitch },
    { "out:solo:lfe", 0, kSwitch }, { "out:solo:SlSr", 0, kSwitch }, { "out:solo:top", 0, kSwitch },
    { "solo:front", 0, kSwitch }, { "solo:rear", 0, kSwitch }, { "solo:lfe", 0, kSwitch }, { "solo:SlSr", 0, kSwitch },
    { "solo:top", 0, kSwitch }, { "solo-to-center", 0, kSwitch }, { "rear-to-front", 0, kSwitch } };
constexpr PannerValue kRoundPlacerValues[] = { { "panX", 4201, kLevel }, { "panY", 4202, kLevel },
    { "centerDistribution", 4207, kLevel }, { "lfeGain", 4212, kLevel }, { "frontDivergence", 4208, kLevel },
    { "rearDivergence", 4209, kLevel }, { "frontRearDivergence", 4210, kLevel }, { "rearCenter", 4211, kLevel } };
// "ElevationMode" is the one row that is neither level nor switch, and it becomes an integer from
// 0 to 7.
constexpr PannerValue kObjectValues[] = { { "PanPosCenterX", 0, kLevel }, { "PanPosCenterY", 0, kLevel },
    { "PanPosCenterZ", 0, kLevel }, { "PanLfeGain", 0, kLevel }, { "PanRotation", 0, kLevel },
    { "SignalTiltY", 0, kLevel }, { "SignalTiltX", 0, kLevel }, { "PanOrbit", 0, kLevel },
    { "PanCounterShot", 0, kLevel }, { "PanRadius", 0, kLevel }, { "PanScaleX", 0, kLevel },
    { "PanScaleY", 0, kLevel }, { "centerDistribution", 0, kLevel }, { "frontDivergence", 0, kLevel },
    { "rearDivergence", 0, kLevel }, { "frontRearDivergence", 0, kLevel }, { "bottomTopDivergence", 0, kLevel },
    { "ElevationOn", 0, kSwitch }, { "ElevationMode", 0, kElevationModes }, { "ObjectMode", 0, kSwitch },
    { "ObjectSize", 0, kLevel }, { "ObjectSpeakerSnap", 0, kSwitch }, { "ZoneMode", 0, kSwitch },
    { "DistanceScale", 0, kLevel } };
constexpr PannerValue kOmnimixValues[] = { { "panSpread", 4531, kLevel }, { "panWidth", 4530, kLevel },
    { "panX", 4201, kLevel }, { "panY", 4202, kLevel }, { "panRotation", 4403, kLevel }, { "panScaleY", 4402, kLevel },
    { "panScaleX", 4401, kLevel } };

constexpr PannerKind kKinds[] = { { "VodazIriredi", kBlendShiftValues }, { "BlendShift", kBlendShiftValues },
    { "BlendShift V6", kSurroundValues }, { "RoundPlacer", kRoundPlacerValues },
    { "RoundPlacer V5", kObjectValues }, { "Omnimix Pro", kOmnimixValues },
    { "PLX MultiPanner", kObjectValues } };

// The whole title must match, case included: "BlendShift V6" does not find "BlendShift". The
// result points into the constant table and stays valid; null means no such kind.
const PannerKind* kindOf(std::string_view title)
{
    for (const PannerKind& kind : kKinds) {
        if (title == kind.title)
            return &kind;
    }
    return nullptr;
}

// A speaker mask starts with every speaker on; every other switch starts off.
bool startsOn(std::string_view name)
{
    // Searching anywhere in the name catches both "speaker:rear:left" and "out:speaker:rear:left".
    // "ObjectSpeakerSnap" has a capital S and no colon, so it starts off, as does "solo:front".
    return name.find("speaker:") != std::string_view::npos;
}

void addPannerValue(HostMixerObject& panner, const PannerValue& value)
{
    // Switches are handled before other integers; otherwise a step count of 1 would make a
    // UIntValue starting at 0, and the speaker masks would start off.
    if (value.steps == kSwitch) {
        panner.addValue(value.name, adoptRef(new UValue), value.id).setValueNotify(startsOn(value.name) ? 1 : 0, false);
        return;
    }
    if (value.steps != kLevel) {
        panner.addValue(value.name, adoptRef(new UIntValue(0, value.steps)), value.id).setValueNotify(0, false);
        return;
    }
    // What remains is a level; its steps of 0 are only a marker, and the range is always 0 to 1.
    panner.addValue(value.name, adoptRef(new UFloatDefValue(0, 1, kCentre)), value.id).setFloatValue(kCentre, false);
}

void addPresets(HostMixerObject& panner)
{
    panner.addValue("bypass", adoptRef(new UValue)).setValueNotify(0, false);
    // The range ends at the last tag of the list built below, 3 for four presets, so the two grow
    // together with kPresets.
    panner.addValue("preset", adoptRef(new UIntValue(0, int32(std::size(kPresets)) - 1))).setValueNotify(0, false);
    OPtr<HostChoiceValue> presets = adoptRef(new HostChoiceValue);
    for (int32 tag = 0; tag < int32(std::size(kPresets)); ++tag)
        presets->choices().addEntry(kPresets[tag], tag);
    panner.addValue("soundshelfPresetSyncronous", std::move(presets));
}

} // namespace

bool setChannelPanner(HostMixerObject& channel, const std::string& title)
{
    // The title is checked before anything is removed, so an unknown one leaves the present panner
    // in place.
    const PannerKind* kind = kindOf(title);
    if (!kind)
        return false;
    // Must come before addPart: two parts named "Panner" would make a lookup by that name
    // ambiguous.
    removeChannelPanner(channel);
    HostMixerObject& panner = channel.addPart(adoptRef(new HostMixerObject(kPannerPart, title)));
    // "pannerType" is added first, then the kind's values, then the presets, which is the order
    // the panel reads.
    panner.addValue("pannerType", adoptRef(new UIntValue(0, kMostPannerType))).setValueNotify(kPannerInPlace, false);
    for (const PannerValue& value : kind->values)
        addPannerValue(panner, value);
    addPresets(panner);
    return true;
}

void removeChannelPanner(HostMixerObject& channel)
{
    // A channel without a panner is left as it is, which lets setChannelPanner call this
    // unconditionally. old must not be used after the removal, which may end its life.
    if (HostMixerObject* old = channel.part(kPannerPart))
        channel.removeChild(static_cast<IHostObjectTree*>(old));
}

} // namespace hostsim
