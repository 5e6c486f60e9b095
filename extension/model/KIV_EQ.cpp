/*
 * Binds the equaliser values in a fixed order, so that a band's value can be found by its
 * position, and ends with the EQ module as the current object for responseInterface(). Names are
 * looked up on whichever object is current, so the order of the constructor's steps matters.
 */
#include "extension/model/KIV_EQ.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IEQResponse.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <array>
#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kEqChannelNames[] = { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" };
constexpr std::array<const char8*, KIV_EQ::kValuesPerBand> kEqBandFormats { "eqs:band%d:on", "eqs:band%d:type",
    "eqs:band%d:gain", "eqs:band%d:freq", "eqs:band%d:q" };

} // namespace

KIV_EQ::KIV_EQ(IMixerObject* channel, FUnknown* hostContext)
    : KIV_SubDevice(channel, hostContext, nullptr)
{
    addValuesByName(kEqChannelNames, int32(std::size(kEqChannelNames)));
    // Bands count from 1 in the names: the gain of band 2 lands at position 4 + 5 + 2 = 11.
    for (int32 band = 1; band <= kBandCount; ++band) {
        for (const char8* format : kEqBandFormats) {
            char8 name[32];
            std::snprintf(name, sizeof name, format, band);
            addValueByName(name);
        }
    }
    OPtr<IChannelStrip> strip = adoptRef(queryInterfaceOf<IChannelStrip>(channel));
    if (!strip) {
        // Without this the channel itself would stay current and be asked for the response.
        setCurrentObject(nullptr);
        return;
    }
    setCurrentObject(strip->getStripChild("Channel EQ Slot"));
    if (currentObject()) {
        addValueByName("on");
        addValueByName("effectType");
    }
    setCurrentObject(strip->getStripChild("Channel EQ"));
}

IEQResponse* KIV_EQ::responseInterface()
{
    OPtr<IEQResponse> response = adoptRef(queryInterfaceOf<IEQResponse>(currentObject()));
    return response.get();
}
