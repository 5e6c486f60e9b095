/*
 * Switches up to three host modes per key, chosen from a table by element id and kept in m_modes.
 * input() turns one mode on and the release turns all of them off, while update() makes the LED
 * follow changes of the modes and of the tool made elsewhere. The tool also decides the colour and
 * the idle state, both through baseState().
 */
#include "extension/masterunit/wheel/TrimFadeBtn.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr size_t kPrimary = 0;
constexpr size_t kSelection = 1;
constexpr size_t kTrimFade = 2;

// The host modes of a key: its own, the selection's edge and the trim fade (none for fades).
struct TrimFadeModes {
    uint8 key;
    const char8* names[3];
};

// The names of a row stand in the order of kPrimary, kSelection and kTrimFade, because the
// constructor copies them to m_modes by index.
constexpr TrimFadeModes kTrimFadeModes[] { { TrimFadeBtn::kFadeIn, { "eventFadeIn", nullptr, nullptr } },
    { TrimFadeBtn::kFadeOut, { "eventFadeOut", nullptr, nullptr } },
    { TrimFadeBtn::kTrimStart, { "eventTrimStart", "selectionTopMode", "eventTrimFadeStart" } },
    { TrimFadeBtn::kTrimEnd, { "eventTrimEnd", "selectionBottomMode", "eventTrimFadeEnd" } } };

} // namespace

TrimFadeBtn::TrimFadeBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    uint8 elementId)
    : Jmu_Btn(hostContext, device, elementId, kAreaId, 0, nullptr, nullptr)
    , JMU_WheeMode(hostContext, sharedValues)
{
    const TrimFadeModes* modes = nullptr;
    for (const TrimFadeModes& row : kTrimFadeModes)
        modes = row.key == elementId ? &row : modes;
    QM_ASSERT(modes, "a fade or trim key is element 7, 8, 11 or 12");
    // An element id without a row leaves modes null, so the loop does not run and the entries of
    // m_modes stay null; the other methods test each entry for that.
    for (size_t index = 0; modes && index < m_modes.size(); ++index)
        m_modes[index] = hostMode(modes->names[index]);
    setColour(0, 255, 0);
    watch(toolModeValue());
    for (const IPtr<IValue>& mode : m_modes)
        watch(mode.get());
    refreshLed();
}

TrimFadeBtn::~TrimFadeBtn()
{
    unwatch(toolModeValue());
    for (const IPtr<IValue>& mode : m_modes)
        unwatch(mode.get());
    setLedState(kLedOff, 0);
}

int32 TrimFadeBtn::baseState()
{
    const bool rangeTool = toolMode() == kRangeTool;
    if (rangeTool && isTrim())
        setColour(255, 0, 0);
    else
        setColour(0, 255, 0);
    return rangeTool && !isTrim() ? kLedOff : kLedDim;
}

bool TrimFadeBtn::anyModeOn() const
{
    for (const IPtr<IValue>& mode : m_modes) {
        if (mode && mode->getValue() != 0)
            return true;
    }
    return false;
}

void TrimFadeBtn::clearModes()
{
    for (const IPtr<IValue>& mode : m_modes) {
        if (mode && mode->getValue() != 0)
            mode->setValueNotify(0, true);
    }
}

void TrimFadeBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are stopped while the host is modal: a release still passes, otherwise the mode
    // switched on by the press would stay on.
    if (!projectActive() || (!isTrim() && toolMode() == kRangeTool) || (pressed && isModal()))
        return;
    if (!pressed) {
        // Clears every mode, not just the one a press would choose now, as the alternate modifier
        // or the tool may have changed since the press.
        clearModes();
        setLedState(kLedDim, 0);
        validateWheelMode();
        return;
    }
    size_t target = kPrimary;
    if (isTrim() && (modifiers() & kAlternate) != 0)
        target = toolMode() == kRangeTool ? kSelection : kTrimFade;
    if (m_modes[target])
        m_modes[target]->setValueNotify(1, true);
    setLedState(kLedOn, 0);
    validateWheelMode();
}

void TrimFadeBtn::refreshLed()
{
    if (!projectActive()) {
        setLedState(kLedOff, 0);
        return;
    }
    // Called even when a mode is on, because it also sets the colour that the lit LED shows.
    const int32 base = baseState();
    setLedState(anyModeOn() ? kLedOn : base, 0);
}

void TrimFadeBtn::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    const FUnknown* identity = identityOf(changed);
    if (toolModeValue() && identity == identityOf(toolModeValue())) {
        // The modes are watched too, so clearing them can come back here and dim the LED. The base
        // state is therefore sent last, which leaves a fade key off under the range tool.
        clearModes();
        setLedState(baseState(), 0);
        return;
    }
    for (const IPtr<IValue>& mode : m_modes) {
        if (mode && identity == identityOf(mode.get())) {
            setLedState(mode->getValue() != 0 ? kLedOn : kLedDim, 0);
            return;
        }
    }
}

} // namespace JMU
