/*
 * Toggles one named value whose owner can change while the key lives. bind picks the owner from
 * the monitor target, the phones mode and the area, then looks the name up there; input and
 * refreshLed work on whatever bind found. update decides which changes call for a new binding and
 * which just for a redraw.
 */
#include "extension/masterunit/monitor/crOnOffBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

namespace {

// Indexed by colourOf and the k...Index constants of the class, so the order matters: entry 3 is
// the orange that kOrangeIndex picks.
constexpr std::array<crOnOffBtn::Colour, crOnOffBtn::kColourCount> kColours { { { 255, 0, 0 }, { 0, 255, 0 },
    { 0, 0, 255 }, { 255, 165, 0 }, { 200, 150, 0 }, { 230, 55, 55 } } };
constexpr uint8 kMonitorArea = 5;
constexpr uint8 kControlRoomArea = 6;
constexpr uint8 kAlertDimLed = 4;
constexpr uint8 kMuteLed = 3;
// Equal to kMuteLed, so the LED number alone does not identify a key; the code that uses either
// constant tests the area as well.
constexpr uint8 kMultipleSourcesLed = 3;
// Targets outside 2 to 5 leave the choice to the phones mode and the control room.
constexpr int32 kFirstStudioTarget = 2;
constexpr int32 kLastStudioTarget = 5;

} // namespace

crOnOffBtn::crOnOffBtn(IHostServiceDirectory* hostContext, uint8 areaId, uint8 ledId, const char8* valueName,
    JMU_SharedValues* sharedValues, IControlDevice* device, int32 colourIndex)
    : Jmu_Btn(hostContext, device, ledId, areaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_areaId(areaId)
    , m_valueName(valueName)
    , m_phonesMode(sharedValues ? sharedValues->value(JMU_SharedValues::kPhonesMode) : nullptr)
    , m_monitorTarget(sharedValues ? sharedValues->value(JMU_SharedValues::kMonitorTarget) : nullptr)
{
    const Colour colour = colourOf(colourIndex);
    setColour(colour.red, colour.green, colour.blue);
    watch(m_controlRoom.controlRoom());
    watch(m_phonesMode.get());
    watch(m_monitorTarget.get());
    bind();
    refreshLed();
}

crOnOffBtn::~crOnOffBtn()
{
    unwatch(m_value.get());
    unwatch(m_monitorTarget.get());
    unwatch(m_phonesMode.get());
    unwatch(m_controlRoom.controlRoom());
    // Done after the watches are gone, so no late change can light the LED again.
    setLedState(kLedOff, 1);
}

crOnOffBtn::Colour crOnOffBtn::colourOf(int32 index)
{
    // Both ends are tested, so index -1 or 6 gives entry 0, red, and does not read outside the
    // table.
    return index >= 0 && index < kColourCount ? kColours[size_t(index)] : kColours[0];
}

bool crOnOffBtn::controlRoomExists() const
{
    return findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel") != nullptr;
}

void crOnOffBtn::bind()
{
    IMixerObject* room = m_controlRoom.controlRoom();
    // This key stays with the control room whatever the target or phones mode. Once found, its
    // value is kept; it is looked up again just when it is null, for instance after update dropped
    // a destroyed one.
    if (ledId() == kAlertDimLed) {
        if (m_value || !controlRoomExists())
            return;
        m_value = room->findValue(m_valueName);
        watch(m_value.get());
        return;
    }
    // Let go before the new owner is known, so when a channel or the control room is missing the
    // key ends up without a value and does not keep toggling the former owner's.
    unwatch(m_value.get());
    m_value = nullptr;
    if (!controlRoomExists())
        return;
    // Without shared values the target counts as 0, which binds to the control room itself.
    const int32 target = m_monitorTarget ? m_monitorTarget->getValue() : 0;
    IMixerObject* object = room;
    // A studio target wins over the phones mode. With target 0 and phones mode on, a key in area 6
    // binds to the headphone channel, while one in area 5 stays with the control room.
    if (target >= kFirstStudioTarget && target <= kLastStudioTarget)
        object = findNthMixerChannel(room, "StudioChannel", target - 1);
    else if (m_phonesMode && m_phonesMode->getValue() != 0 && m_areaId != kMonitorArea)
        object = findMixerChannel(room, "HeadphoneChannel");
    if (!object)
        return;
    m_value = object->findValue(m_valueName);
    watch(m_value.get());
}

void crOnOffBtn::input(int32 value, uint8)
{
    if (isModal() || value == 0 || !m_value)
        return;
    m_value->setValueNotify(m_value->getValue() == 0 ? 1 : 0, true);
}

void crOnOffBtn::refreshLed()
{
    if (!controlRoomExists()) {
        setLedState(kLedOff, 1);
        return;
    }
    if (!m_value)
        return;
    if (m_areaId == kMonitorArea && ledId() == kMultipleSourcesLed) {
        const OPtr<TrackMixer::IMonitorSourceList> sources
            = adoptRef(queryInterfaceOf<TrackMixer::IMonitorSourceList>(m_controlRoom.controlRoom()));
        // With one source or none there is nothing to combine, so the key is dark whatever its
        // value. If the control room does not offer the source list, the value alone decides.
        if (sources && sources->countSources() <= 1) {
            setLedState(kLedOff, 1);
            return;
        }
    }
    setLedState(m_value->getValue() != 0 ? kLedOn : kLedDim, 1);
}

void crOnOffBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    // Handled before anything else so that the comparisons below do not work with a control room
    // that is being destroyed.
    if (!identity || forgetDestroyedControlRoom(m_controlRoom, changed, message))
        return;
    IMixerObject* room = m_controlRoom.controlRoom();
    if (room && identity == identityOf(room)) {
        if (message == UValue::kChanged) {
            // Channels may have come or gone, so the owner is chosen anew before drawing.
            bind();
            refreshLed();
        }
        return;
    }
    // The bound value is tested before the shared ones, and its messages end here: destruction
    // drops the reference, a change redraws.
    if (m_value && identity == identityOf(m_value.get())) {
        if (message == UValue::kDestroyed) {
            unwatch(m_value.get());
            m_value = nullptr;
        } else if (message == UValue::kChanged) {
            refreshLed();
        }
        return;
    }
    // Of these keys, just the mute key in area 6 moves to a new owner as soon as the target or
    // phones mode changes. The others ignore that message, and those that can move do so at the
    // next control room change.
    const bool followsTarget = m_areaId == kControlRoomArea && ledId() == kMuteLed;
    const bool fromTarget = (m_phonesMode && identity == identityOf(m_phonesMode.get()))
        || (m_monitorTarget && identity == identityOf(m_monitorTarget.get()));
    if (followsTarget && fromTarget && message == UValue::kChanged) {
        bind();
        refreshLed();
    }
}

} // namespace JMU
