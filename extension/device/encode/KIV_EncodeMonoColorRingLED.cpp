/*
 * Collects a ring's levels in order for the derived commands to pack.
 */
#include "extension/device/encode/KIV_EncodeMonoColorRingLED.h"

using namespace Quillmark;

KIV_EncodeMonoColorRingLED::KIV_EncodeMonoColorRingLED(uint8 areaId, uint8 elementId)
    : m_areaId(areaId)
    , m_elementId(elementId)
{
}

bool KIV_EncodeMonoColorRingLED::addLevel(uint8 level)
{
    // The limit also keeps the level count within one byte.
    if (int32(m_levels.size()) >= kMaxLevels)
        return false;
    m_levels.push_back(level);
    return true;
}
