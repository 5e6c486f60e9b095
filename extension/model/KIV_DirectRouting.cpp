#include "extension/model/KIV_DirectRouting.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_DirectRouting::KIV_DirectRouting(IMixerObject* channel, FUnknown* hostContext)
    : KIV_ChParameters(channel, hostContext, "DirectRouting")
{
    IMixerObject* routing = currentObject();
    if (!routing)
        return;
    addValueByName("summingMode");
    m_slots.add(IPtr<KIV_DirectRoutingSlot>(adoptRef(new KIV_DirectRoutingSlot(channel, hostContext, 0)).get()));
    for (int32 index = 0; index < routing->countChildren(); ++index) {
        m_slots.add(IPtr<KIV_DirectRoutingSlot>(
            adoptRef(new KIV_DirectRoutingSlot(routing->getChild(index), hostContext, index + 1)).get()));
    }
}

KIV_DirectRoutingSlot* KIV_DirectRouting::slot(int32 index)
{
    return index >= 0 && index < m_slots.count() ? m_slots.at(index).get() : nullptr;
}
