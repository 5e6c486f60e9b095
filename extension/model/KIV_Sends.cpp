/*
 * Binds a channel's sends and finds the plug-in at the far end of one. The constructor takes the
 * slots from the base, adds values of the channel itself and wraps the unnamed children as
 * plug-ins. Following a send to its destination is left to a later call, which builds a temporary
 * model, asks the slot's routing test about each candidate channel and keeps the inserts it finds.
 */
#include "extension/model/KIV_Sends.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingTest.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Sends::KIV_Sends(IMixerObject* channel, FUnknown* hostContext)
    : KIV_BusSlots("Sends", channel, hostContext, true)
    , m_channel(channel)
{
    IMixerObject* sends = currentObject();
    // The ids belong to the channel, not to its "Sends", so the channel is made current just for
    // this lookup. The former object goes back before the null test, so it is restored on both
    // paths.
    setCurrentObject(channel);
    addValuesById(kChannelIds, int32(std::size(kChannelIds)));
    setCurrentObject(sends);
    if (!sends)
        return;
    for (int32 index = 0; index < sends->countChildren(); ++index) {
        IMixerObject* child = sends->getChild(index);
        // The index of a plug-in counts unnamed children only: with one named child followed by
        // two unnamed ones, plugin(0) is the second child.
        if (child && *child->getIdentifier() == 0)
            m_plugins.add(IPtr<KIV_Plugin>(adoptRef(new KIV_Plugin(child, hostContext)).get()));
    }
}

KIV_Plugin* KIV_Sends::plugin(int32 index)
{
    return index >= 0 && index < m_plugins.count() ? m_plugins.at(index).get() : nullptr;
}

KIV_Plugin* KIV_Sends::destinationFirstInsert(int32 index)
{
    KIV_BusSlot* send = slot(index);
    OPtr<IRoutingTest> routing = adoptRef(queryInterfaceOf<IRoutingTest>(send ? send->currentObject() : nullptr));
    if (!routing)
        return nullptr;
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(hostContext()));
    TArray<IPtr<KIV_Channel>> channels;
    // Both calls append to the same array, so this order is what puts FX channels ahead of outputs
    // in the search.
    model->collectChannels(KIV_Model::kFxChannel, channels);
    model->collectChannels(KIV_Model::kOutputChannel, channels);
    for (const IPtr<KIV_Channel>& channel : channels) {
        if (!routing->feeds(channel->hostObject()))
            continue;
        OPtr<KIV_ChParameters> part = createChannelParameters(KIV_ChParameters::kInserts, channel->hostObject(), hostContext());
        // The type test must come before the static_cast. The member holds the inserts after part
        // is released, which keeps the returned plug-in pointer usable.
        if (part && part->isTypeOf("KIV_Inserts", true))
            m_destinationInserts = static_cast<KIV_Inserts*>(part.get());
        if (m_destinationInserts)
            return m_destinationInserts->plugin(0);
    }
    return nullptr;
}
