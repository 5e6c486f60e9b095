/*
 * Builds a channel's sends as a tree of value objects: one part with a bypass, then a slot for
 * each destination asked for, whose bus value carries its own choice list, filled here with a
 * fixed menu. The list must be filled and the start value set before the bus is moved into its
 * slot.
 */
#include "host/mixer/channels/HostChannelSends.h"

#include "host/parameters/HostChoiceText.h"
#include "host/parameters/HostChoiceValue.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kSendsPart = "Sends";
constexpr const char* kSlot = "Slot";
// The tag of the "Busy" group's disabled entry, past the destinations.
constexpr int32 kTakenTag = HostChannelSends::kMostDestination + 1;
constexpr int32 kSendLevelMaximum = 100;
constexpr int32 kSendLevelStart = 70;

// The tags, not the places in the menu, are what the bus value holds: "Delay" is 4 though it comes
// second in its group.
void fillDestinations(HostChoiceList& root)
{
    root.addEntry("No Bus", 0);
    HostChoiceList& outputs = root.addSubList("Outputs");
    outputs.addEntry("Main Out", 1);
    outputs.addEntry("Alt Out", 2);
    HostChoiceList& fx = root.addSubList("FX");
    fx.addEntry("Reverb", 3);
    fx.addEntry("Delay", 4);
    fx.addEntry("Chorus", 5, false);
    root.addSeparator();
    root.addSubList("Busy").addEntry("Taken", kTakenTag, false);
    root.addEntry("Direct Out", HostChannelSends::kMostDestination);
}

} // namespace

void HostChannelSends::add(HostMixerObject& channel, const std::vector<int32>& destinations)
{
    HostMixerObject& sends = channel.addObject(kSendsPart);
    sends.addValue("bypass", adoptRef(new UValue));
    // Destinations past the eighth are dropped: ten give eight slots, and an empty list gives the
    // part with its bypass and no slot.
    const size_t count = std::min(destinations.size(), size_t(kMostSends));
    for (size_t n = 0; n < count; ++n) {
        HostMixerObject& slot = sends.addObject(kSlot);
        slot.addValue("on", adoptRef(new UValue)).setValueNotify(1, false);
        slot.addValue("volume", adoptRef(new UIntValue(0, kSendLevelMaximum))).setValueNotify(kSendLevelStart, false);
        slot.addValue("prePost", adoptRef(new UValue));
        OPtr<HostChoiceValue> bus = adoptRef(new HostChoiceValue);
        bus->setMax(kTakenTag);
        fillDestinations(bus->choices());
        bus->setFormatter(OPtr<HostChoiceText>(adoptRef(new HostChoiceText(bus->choices()))).get());
        // A 9 becomes 6, "Direct Out", and a -2 becomes 0, "No Bus"; 7, the disabled entry's tag,
        // is in the value's range but never a start.
        bus->setValueNotify(std::clamp(destinations[n], 0, int32(kMostDestination)), false);
        slot.addValue("outputBus", std::move(bus));
        slot.addValue("edit", adoptRef(new UValue));
        slot.addPart(HostMixer::makePanner());
    }
}

} // namespace hostsim
