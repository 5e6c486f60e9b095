#include "extension/model/KIV_BusSlots.h"

#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_BusSlots::KIV_BusSlots(const char8* listName, IMixerObject* channel, FUnknown* hostContext, bool panCheck)
    : KIV_ChParameters(channel, hostContext, listName)
{
    IMixerObject* list = currentObject();
    if (!list)
        return;
    addValueByName("bypass");
    addValueByName("summingMode");
    for (int32 index = 0; index < list->countChildren(); ++index) {
        IMixerObject* child = list->getChild(index);
        if (child && std::strcmp(child->getIdentifier(), "Slot") == 0)
            m_slots.add(IPtr<KIV_BusSlot>(adoptRef(new KIV_BusSlot(child, hostContext, panCheck)).get()));
    }
}

KIV_BusSlot* KIV_BusSlots::slot(int32 index)
{
    return index >= 0 && index < m_slots.count() ? m_slots.at(index).get() : nullptr;
}
