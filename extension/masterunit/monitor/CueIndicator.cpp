/*
 * Shows a studio's cue level as a coloured LED by polling the meter's text. The constructor draws
 * the LED once and joins the host's idle calls; onIdle then repeats refreshLed at intervals, and
 * levelOf turns the text into a colour. A change message from the control room only switches the
 * LED off, and the next poll lights it again if there is a level.
 */
#include "extension/masterunit/monitor/CueIndicator.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <cstdlib>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

namespace {

// Each limit belongs to the band above it: -40 is green, -18 amber and 0 red.
constexpr double kLowestLevel = -40;
constexpr double kAmberLevel = -18;
constexpr double kRedLevel = 0;

} // namespace

CueIndicator::CueIndicator(IHostServiceDirectory* hostContext, uint8 elementId, IControlDevice* device)
    : Jmu_Btn(hostContext, device, elementId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
{
    watch(m_controlRoom.controlRoom());
    refreshLed();
    joinIdle();
    // The constructor has just drawn the LED, so the first idle refresh waits a full period from
    // here.
    m_lastTick = now();
}

// Undoes the constructor's registrations, so that neither idle calls nor messages reach a
// destroyed key.
CueIndicator::~CueIndicator()
{
    leaveIdle();
    unwatch(m_controlRoom.controlRoom());
}

CueIndicator::Level CueIndicator::levelOf(const std::string& text)
{
    // Tested before the conversion, because strtod gives 0 for both texts, which would light the
    // LED red at silence.
    if (text.empty() || text == "-oo")
        return { false, 0, 0, 0 };
    // strtod stops at the first character that is not part of the number, so a unit after it does
    // no harm: "-23.5 dB" gives -23.5, which is green.
    const double level = std::strtod(text.c_str(), nullptr);
    if (level < kLowestLevel)
        return { false, 0, 0, 0 };
    if (level < kAmberLevel)
        return { true, 0, 255, 0 };
    if (level < kRedLevel)
        return { true, 200, 150, 0 };
    return { true, 255, 0, 0 };
}

void CueIndicator::refreshLed()
{
    IMixerObject* room = m_controlRoom.controlRoom();
    if (!findMixerChannel(room, "ControlRoomChannel")) {
        setLedState(kLedOff, 1);
        return;
    }
    // LED 5 is studio index 0, LED 8 index 3.
    IMixerObject* studio = findNthMixerChannel(room, "StudioChannel", ledId() - kFirstLed);
    IValue* meter = studio ? studio->findValue("allMeter") : nullptr;
    if (!meter)
        return;
    // Silence is the meter's lowest position, whatever its unit: a decibel meter reads 0 at
    // full level.
    if (meter->getNormalized() == 0.0f) {
        setLedState(kLedOff, 1);
        return;
    }
    std::string narrow;
    // strtod needs narrow characters. Anything outside ASCII becomes '?', which ends the number
    // instead of being cut down to some other character.
    for (char16 c : valueText(meter))
        narrow.push_back(c < 0x80 ? char(c) : '?');
    const Level level = levelOf(narrow);
    if (!level.lit) {
        setLedState(kLedOff, 1);
        return;
    }
    setColour(level.red, level.green, level.blue);
    setLedState(kLedOn, 1);
}

void CueIndicator::onIdle()
{
    // Idle calls may come far more often than the meter needs reading; this limits the work to
    // about five times a second.
    if (!periodPassed(m_lastTick, kRefreshMs))
        return;
    // Switched off on each period while modal; the first period afterwards draws the level again
    // without further help.
    if (isModal())
        setLedState(kLedOff, 1);
    else
        refreshLed();
}

void CueIndicator::update(FUnknown* changed, int32 message)
{
    // Comes first, so that a control room being destroyed is not used below.
    if (forgetDestroyedControlRoom(m_controlRoom, changed, message))
        return;
    IMixerObject* room = m_controlRoom.controlRoom();
    // Compares identities because one object can have different pointers for its different
    // interfaces.
    if (!room || identityOf(changed) != identityOf(room))
        return;
    if (message == UValue::kChanged)
        setLedState(kLedOff, 1);
}

} // namespace JMU
