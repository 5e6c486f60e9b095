/*
 * Fills a channel's quick controls with destinations by looking up each candidate value on the
 * channel and passing on those that exist. The channel and EQ values have fixed names, while the
 * insert parameters are found by walking from slot to plug-in to its parameters.
 */
#include "host/mixer/channels/HostQuickControlDestinations.h"

#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/mixer/sections/HostQuickControls.h"

#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

constexpr int kEqBands = 4;

struct BandDestination {
    const char* value;
    const char* title;
};
constexpr BandDestination kBandDestinations[] = { { "on", "On" }, { "gain", "Gain" }, { "freq", "Freq" } };

void offerValue(HostQuickControls& controls, const std::string& folder, const std::string& title, UValue* value)
{
    if (value)
        controls.addDestination(folder, title, value);
}

// The parameters of the plug-in in each "Slot" of the channel's "Inserts".
void offerInsertParameters(HostQuickControls& controls, HostMixerObject& channel)
{
    HostMixerObject* inserts = channel.part("Inserts");
    // Without an "Inserts" part the loop ends at once; a child that is no HostMixerObject, or a
    // slot without plug-in or parameters, is skipped below.
    for (int index = 0; inserts && index < inserts->countChildren(); ++index) {
        HostMixerObject* slot = HostMixerObject::cast(inserts->childAt(index));
        HostMixerObject* plugin = slot ? slot->part("Plugin") : nullptr;
        HostMixerObject* parameters = plugin ? plugin->part("Parameters") : nullptr;
        std::string name;
        // The test of parameters comes first: it is non-null only when slot is, so slot can be
        // used after it.
        if (!parameters || !slot->valueText("effectType", name))
            continue;
        auto& object = static_cast<IMixerObject&>(*parameters);
        for (int32 place = 0; place < object.countValues(); ++place) {
            // Goes from place to id to name; the name serves both as the title and as the key of
            // the value.
            const int32 id = object.getValueId(place);
            offerValue(controls, "Inserts/" + name, object.getValueNameOfId(id), parameters->value(object.getValueNameOfId(id)));
        }
    }
}

} // namespace

void offerQuickControlDestinations(HostMixerObject& channel)
{
    HostQuickControls& controls = HostMixer::quickControlsOf(channel);
    offerValue(controls, "Channel", "Volume", channel.value(HostMixer::kVolume));
    offerValue(controls, "Channel", "Mute", channel.value(HostMixer::kMute));
    for (int band = 1; band <= kEqBands; ++band) {
        for (const BandDestination& destination : kBandDestinations) {
            // Band 2 with "gain" is looked up as "eqs:band2:gain" and titled "Band 2 Gain".
            offerValue(controls, "EQ", "Band " + std::to_string(band) + " " + destination.title,
                channel.value("eqs:band" + std::to_string(band) + ":" + destination.value));
        }
    }
    offerInsertParameters(controls, channel);
}

} // namespace hostsim
