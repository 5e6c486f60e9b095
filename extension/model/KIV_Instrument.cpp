/*
 * Finds the plug-in of an instrument channel, first in the channel itself and then in the host's
 * rack, where each entry is asked in turn whether it feeds the channel's bus.
 */
#include "extension/model/KIV_Instrument.h"

#include "extension/model/MixerChildLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingTest.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Instrument::KIV_Instrument(IMixerObject* channel, FUnknown* hostContext)
    : KIV_Plugin(channel, hostContext, "Slot")
{
    // The base constructor has already found the channel's own slot, so the rack is not searched
    // and rack() stays false.
    if (currentObject())
        return;
    OPtr<IChannelBus> bus = adoptRef(queryInterfaceOf<IChannelBus>(channel));
    if (!bus)
        return;
    OPtr<IHostObjectTree> lookup = queryHostService<IHostObjectTree>(hostContext);
    IMixerObject* entry = findRackInstrument(lookup.get(), bus.get());
    if (!entry)
        return;
    setCurrentObject(entry);
    m_rack = true;
    // Follows setCurrentObject() because the base constructor had no slot to work on.
    bindSlot();
}

IMixerObject* findRackInstrument(IHostObjectTree* lookup, IChannelBus* bus)
{
    if (!lookup)
        return nullptr;
    OPtr<IMixerObject> mixer = adoptRef(queryInterfaceOf<IMixerObject>(lookup->findChild("PLX Mixer", 0)));
    IMixerObject* rack = JLU::findChildByName(mixer.get(), "PLX Instruments");
    if (!rack)
        return nullptr;
    for (int32 index = 0; index < rack->countChildren(); ++index) {
        IMixerObject* entry = rack->getChild(index);
        OPtr<IRoutingTest> routing = adoptRef(queryInterfaceOf<IRoutingTest>(entry));
        // Entries without a routing test are passed over; if two feed the bus, the lower index
        // wins.
        if (routing && routing->feeds(bus))
            return entry;
    }
    return nullptr;
}
