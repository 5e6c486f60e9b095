/*
 * Follows the control room's selected speaker output from its mixer channel to the channel's
 * ports, and from these to an arrangement name, a table entry or the racks they feed over Dante.
 * The port list is the shared step: its speaker masks give the name, its ports the Dante routes. A
 * separate path takes a sample rate reported for the driver's own Dante device and hands it to
 * every rack.
 */
#include "extension/iounit/SpeakerOutput.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/SpeakerArrangementNames.h"

#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

// Each row holds a name, the number of positions and the positions in channel order, which need
// not ascend: "5.1" has six, 1, 2, 5, 7, 3, 4. The names must equal those of
// getSpeakerArrangementName(), and an arrangement without a row counts as unsupported. The count
// must match the positions listed.
const SpeakerPositions kSpeakerTable[] = {
    { "LRC", 3, { 1, 2, 5 } },
    { "LRC+LFE", 4, { 1, 2, 5, 7 } },
    { "LRS", 3, { 1, 2, 3 } },
    { "LRS+LFE", 4, { 1, 2, 7, 3 } },
    { "LRCS", 4, { 1, 2, 5, 3 } },
    { "LRCS+LFE", 5, { 1, 2, 5, 7, 3 } },
    { "Quadro", 4, { 1, 2, 3, 4 } },
    { "Quadro+LFE", 5, { 1, 2, 7, 3, 4 } },
    { "5.0", 5, { 1, 2, 5, 3, 4 } },
    { "5.1", 6, { 1, 2, 5, 7, 3, 4 } },
    { "6.0 Cine", 6, { 1, 2, 5, 3, 4, 6 } },
    { "6.0 Music", 6, { 1, 2, 3, 4, 6, 8 } },
    { "6.1 Cine", 7, { 1, 2, 5, 7, 3, 4, 6 } },
    { "6.1 Music", 7, { 1, 2, 7, 3, 4, 6, 8 } },
    { "7.0 Cine (SDDS)", 7, { 1, 2, 5, 3, 4, 6, 8 } },
    { "7.0 Music (Dolby)", 7, { 1, 2, 5, 3, 4, 6, 8 } },
    { "7.1 Cine (SDDS)", 8, { 1, 2, 5, 7, 3, 4, 6, 8 } },
    { "7.1 Music (Dolby)", 8, { 1, 2, 5, 7, 3, 4, 6, 8 } },
};

// The rates "mixer/fs" takes, highest first.
const struct {
    double rate;
    const char8* text;
} kSampleRateTexts[] = {
    { 192000, "192000" },
    { 176400, "176400" },
    { 96000, "96000" },
    { 88200, "88200" },
    { 48000, "48000" },
};
// The fallback for every rate below 48000.
constexpr const char8* kLowestSampleRateText = "44100";

} // namespace

IMixerObject* selectedSpeakerChannel(CR_Device& controlRoom)
{
    return findNthMixerChannel(controlRoom.controlRoom(), kSpeakerOutChannel, controlRoom.getOutputSelect());
}

String speakerArrangementOfPorts(IRoutingList* list)
{
    if (!list)
        return String();
    // Each port adds its speaker bits, so the order of the ports does not affect the name.
    uint64 mask = 0;
    for (int32 index = 0; index < list->countEntries(); ++index)
        mask |= list->getSpeakerMask(index);
    return String(getSpeakerArrangementName(mask));
}

String selectedSpeakerArrangement(CR_Device& controlRoom)
{
    OPtr<IRoutingList> list = channelPorts(selectedSpeakerChannel(controlRoom));
    return speakerArrangementOfPorts(list.get());
}

bool isSelectedArrangementSupported(CR_Device& controlRoom)
{
    return isSupportedSurroundFormat(selectedSpeakerArrangement(controlRoom));
}

bool isSupportedSurroundFormat(const String& name)
{
    for (const SpeakerPositions& entry : kSpeakerTable) {
        // The match is exact, so "lrc" is not supported although "LRC" is.
        if (name.compare(entry.format, String::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

const SpeakerPositions* speakerPositions(IMixerObject* channel)
{
    OPtr<IRoutingList> list = channelPorts(channel);
    if (!list)
        return nullptr;
    const String arrangement = speakerArrangementOfPorts(list.get());
    for (const SpeakerPositions& entry : kSpeakerTable) {
        // The result points into the static table: it stays valid and must not be freed. Null
        // means no port list or no matching row.
        if (arrangement.compare(entry.format, String::kCaseSensitive) == 0)
            return &entry;
    }
    return nullptr;
}

void findRackForSpeakerOutput(CR_Device* controlRoom, TArray<ITQ16D_Device*>& racks)
{
    // The first rack looks up the routes for all of them; without one nothing is found.
    ITQ16D_Device* asking = IoUnits::firstRack();
    if (!controlRoom || !asking)
        return;
    OPtr<IRoutingList> list = channelPorts(selectedSpeakerChannel(*controlRoom));
    if (!list)
        return;
    for (int32 index = 0; index < list->countEntries(); ++index) {
        const int32 port = controlRoom->audioPortIndex(list->getPort(index));
        // A port the control room cannot place has no channel to look up.
        if (port < 0)
            continue;
        TxPortList routes;
        asking->collectDanteChannels(port, routes, nullptr);
        for (TxPortObject* route : routes) {
            ITQ16D_Device* rack = findRackByDanteName(route->name);
            // Several ports often feed one rack, which is added only once. A receiver that is no
            // known rack is skipped.
            if (rack && !racks.contains(rack))
                racks.add(rack);
            delete route;
        }
    }
}

const char8* sampleRateText(double rate)
{
    for (const auto& entry : kSampleRateTexts) {
        // The first row not above the rate wins, which is why the table must run from high to low:
        // 100000 gives "96000".
        if (rate >= entry.rate)
            return entry.text;
    }
    return kLowestSampleRateText;
}

void applySampleRate(double rate)
{
    const String text(sampleRateText(rate));
    // The setup item gets the table's text, while the rack itself is given the rate as it came.
    IoUnits::forEachRack([&text, rate](ITQ16D_Device* rack) {
        rack->forceSetupValue(kSampleRateItem, text, String(kSampleRateUnit), true);
        rack->setSampleRate(rate);
    });
}

void onDanteSampleRate(Dante::IHandler2* handler, const char* name, int64 value)
{
    if (!handler || !name)
        return;
    const int32 kind = handler->getDeviceKind(name);
    // Only the two sound card kinds can be the driver's device; other Dante devices are dropped
    // before the name is compared.
    if (kind != DanteDeviceInfo::kVirtualSoundcard && kind != DanteDeviceInfo::kMakersCard)
        return;
    const DanteDeviceInfo* driver = findIoUnitDeviceInfo();
    // Another computer's card can be of the same kind, so the name must also be that of the
    // driver's own device.
    if (!driver || driver->name.compare(name, String::kCaseSensitive) != 0)
        return;
    applySampleRate(double(uint64(value)));
}

} // namespace RUX
