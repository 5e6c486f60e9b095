/*
 * Files keys under their element ids and sends the LEDs of the chosen ones again in a kept order.
 */
#include "extension/masterunit/keys/JMU_KeyArea.h"

#include "extension/masterunit/keys/Jmu_Btn.h"

using namespace Quillmark;

namespace JMU {

void JMU_KeyArea::addKey(uint8 elementId, const OPtr<KIV_Button>& key, bool refreshed)
{
    if (!key || findElement(elementId))
        return;
    addElement(elementId, key.get());
    if (refreshed)
        m_refreshOrder.push_back(elementId);
}

void JMU_KeyArea::refresh()
{
    for (uint8 elementId : m_refreshOrder) {
        // An id without an element, or with one that is no Jmu_Btn, is passed over.
        if (auto* key = dynamic_cast<Jmu_Btn*>(findElement(elementId)))
            key->refreshLed();
    }
}

} // namespace JMU
