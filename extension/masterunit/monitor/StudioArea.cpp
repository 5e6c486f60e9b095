/*
 * Fills the studio area with its access key, four mute keys and four cue indicators. After
 * construction the keys work on their own.
 */
#include "extension/masterunit/monitor/StudioArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/monitor/CueIndicator.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/monitor/StudioMuteBtn.h"

using namespace Quillmark;

namespace JMU {

namespace {

// Page number handed to the access key; the area itself is number 4.
constexpr int32 kCuesPage = 7;

} // namespace

StudioArea::StudioArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    const AccessBtn::Values pages { unit->sharedValues().value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::StudioArea, 0, kCuesPage, pages)), true);
    for (uint8 element = 1; element <= 4; ++element)
        addKey(element, adoptRef(new StudioMuteBtn(hostContext, element, unit)), true);
    // The false keeps these out of the area's refresh, since they refresh themselves; the keys
    // above pass true.
    for (uint8 element = 5; element <= 8; ++element)
        addKey(element, adoptRef(new CueIndicator(hostContext, element, unit)), false);
}

} // namespace JMU
