/*
 * Keeps an area's controls and cap sliders in two separate tables indexed by element id.
 */
#include "extension/device/controls/KIV_Area.h"

#include "extension/device/controls/KIV_CapSlider.h"

using namespace Quillmark;

KIV_Area::KIV_Area() = default;

KIV_Area::~KIV_Area()
{
    m_capSliders.fill(nullptr);
    m_elements.fill(nullptr);
}

KIV_CapSlider* KIV_Area::element(int32 elementId) const
{
    // The id is a signed 32-bit value here, unlike the uint8 of the add methods, which cannot
    // leave the 256 slots.
    if (elementId < 0 || elementId >= int32(m_capSliders.size()))
        return nullptr;
    return m_capSliders[size_t(elementId)].get();
}

void KIV_Area::addElement(uint8 elementId, KIV_Command* control)
{
    m_elements[elementId] = control;
}

void KIV_Area::addCapSlider(uint8 elementId, KIV_CapSlider* slider)
{
    m_capSliders[elementId] = slider;
}
