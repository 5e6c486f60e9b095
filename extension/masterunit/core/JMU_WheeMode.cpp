/*
 * Maps a wheel mode number to named on/off values in the host's jog-wheel container and keeps the
 * two in step. A static table drives it: isWheelModeActive and clearWheelMode walk a row's lists,
 * and validateWheelMode uses the former to pick a new number when the host has left the current
 * mode. Reads and writes of host modes go through hostMode, so a missing container or name counts
 * as off and is never written. The numbers themselves live in the shared values, so a change made
 * elsewhere is seen at the next call.
 */
#include "extension/masterunit/core/JMU_WheeMode.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

using namespace Quillmark;

namespace JMU {

namespace {

// The zoom family fills all five places; shorter lists end in null pointers, which the loops over
// them skip.
constexpr size_t kMostFamily = 5;
using ModeFamily = std::array<const char8*, kMostFamily>;

// A wheel mode: the host mode it names, the host modes of which any one makes it active, and
// those cleared when it is left.
struct WheelModeRow {
    const char8* name;
    ModeFamily active;
    ModeFamily cleared;
};

constexpr ModeFamily kZoomFamily { "vZoomMode", "hZoomMode", "wZoomMode", "tmp:hZoomMode", "tmp:wZoomMode" };

// The row's position is the wheel mode number, so rows must not be reordered. A row with an empty
// active list can never be reported active, and such modes are kept out of kCheckedModes.
constexpr std::array<WheelModeRow, JMU_WheeMode::kModeCount> kWheelModes { {
    { "posMode", { "posMode", "trackSelectMode" }, {} },
    { "hScrollMode", {}, {} },
    { "shuttleMode", { "shuttleMode" }, { "shuttleMode" } },
    { "hScrollMode", { "vScrollMode", "hScrollMode" }, { "vScrollMode", "hScrollMode" } },
    { "rangeSelectMode", {}, {} },
    { "hZoomMode", kZoomFamily, kZoomFamily },
    { "trackZoomMode", {}, {} },
    { "eventFadeIn", {}, {} },
    { "eventFadeOut", {}, {} },
    { "eventSnapMode", { "selectionVMoveMode", "eventSnapMode", "eventSlip" },
        { "eventSnapMode", "selectionVMoveMode", "eventSlip" } },
    { "eventGain", { "eventGain" }, { "eventGain" } },
    { "eventTrimStart", {}, {} },
    { "eventTrimEnd", {}, {} },
} };

// The wheel modes that validateWheelMode keeps consistent, in the order it tries them.
constexpr std::array<int32, 6> kCheckedModes { JMU_WheeMode::kPositionMode, JMU_WheeMode::kShuttleMode,
    JMU_WheeMode::kScrollMode, JMU_WheeMode::kZoomMode, JMU_WheeMode::kEventMode, JMU_WheeMode::kGainMode };

const WheelModeRow* rowOf(int32 wheelMode)
{
    if (wheelMode < 0 || wheelMode >= JMU_WheeMode::kModeCount)
        return nullptr;
    return &kWheelModes[size_t(wheelMode)];
}

int32 valueOf(IValue* value)
{
    return value ? value->getValue() : 0;
}

} // namespace

JMU_WheeMode::JMU_WheeMode(IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues)
    : m_hostContext(hostContext)
{
    if (!sharedValues)
        return;
    // Without shared values this stays null as well, and then hostMode returns null for every
    // name.
    m_navigationModes = sharedValues->wheelValues();
    m_wheelMode = sharedValues->value(JMU_SharedValues::kWheelMode);
    m_modifiers = sharedValues->value(JMU_SharedValues::kModifiers);
    m_toolMode = sharedValues->value(JMU_SharedValues::kToolMode);
}

JMU_WheeMode::~JMU_WheeMode()
{
    m_toolMode = nullptr;
    m_modifiers = nullptr;
    m_wheelMode = nullptr;
    m_navigationModes = nullptr;
    m_hostContext = nullptr;
}

const char8* JMU_WheeMode::modeName(int32 wheelMode)
{
    const WheelModeRow* row = rowOf(wheelMode);
    return row ? row->name : nullptr;
}

int32 JMU_WheeMode::wheelMode() const
{
    return valueOf(m_wheelMode.get());
}

int32 JMU_WheeMode::modifiers() const
{
    return valueOf(m_modifiers.get());
}

int32 JMU_WheeMode::toolMode() const
{
    return valueOf(m_toolMode.get());
}

IPtr<IValue> JMU_WheeMode::hostMode(const char8* name) const
{
    IValue* value = nullptr;
    // The container hands out a reference with the value; adoptRef takes it over, so the callers'
    // smart pointers release it.
    if (!m_navigationModes || !name || m_navigationModes->getValue(name, &value) != kResultOk || !value)
        return nullptr;
    return adoptRef(value);
}

void JMU_WheeMode::setHostMode(const char8* name)
{
    // A mode already on is not written again, which spares its listeners a notification without a
    // change.
    if (const IPtr<IValue> mode = hostMode(name); mode && mode->getValue() == 0)
        mode->setValueNotify(1, true);
}

void JMU_WheeMode::clearHostMode(const char8* name)
{
    if (const IPtr<IValue> mode = hostMode(name); mode && mode->getValue() != 0)
        mode->setValueNotify(0, true);
}

bool JMU_WheeMode::toggleHostMode(const char8* name)
{
    const IPtr<IValue> mode = hostMode(name);
    if (!mode)
        return false;
    mode->setValueNotify(mode->getValue() == 0 ? 1 : 0, true);
    return true;
}

int32 JMU_WheeMode::hostModeValue(const char8* name) const
{
    return valueOf(hostMode(name).get());
}

void JMU_WheeMode::restoreBaseMode()
{
    if (wheelMode() == kZoomMode)
        setHostMode(hostModeValue("rangeSelectMode") != 0 ? "tmp:hZoomMode" : "hZoomMode");
    else if (wheelMode() == kEventMode)
        setHostMode("eventSnapMode");
}

void JMU_WheeMode::applyModifiers()
{
    // The base mode comes first, so the modifiers are applied on top of a zoom or event mode that
    // is on again.
    restoreBaseMode();
    const int32 held = modifiers();
    auto follow = [this, held](const char8* name, int32 alone) {
        // Compares the whole value, not a bit: with coarse and fine held together held is 3, which
        // equals neither 1 nor 2, so both modes are cleared.
        if (held == alone)
            setHostMode(name);
        else
            clearHostMode(name);
    };
    follow("coarseMode", kCoarse);
    follow("fineMode", kFine);
    const bool toolChosen = toolMode() == 1 || toolMode() == 2;
    // Returning here leaves "alternateMode" as it is, neither set nor cleared.
    if (toolChosen && (isTrimStartActive() || isTrimEndActive() || isFadeActive()))
        return;
    follow("alternateMode", kAlternate);
}

void JMU_WheeMode::applyModifierFlags()
{
    const int32 held = modifiers();
    for (const auto& [name, bit] : { std::pair { "alternateMode", kAlternate }, std::pair { "coarseMode", kCoarse },
             std::pair { "fineMode", kFine } }) {
        // Tests single bits, so keys combine, unlike in applyModifiers: held 5 sets
        // "alternateMode" and "coarseMode" and clears "fineMode".
        if ((held & bit) != 0)
            setHostMode(name);
        else
            clearHostMode(name);
    }
}

void JMU_WheeMode::validateWheelMode()
{
    const int32 current = wheelMode();
    const bool checked = std::find(kCheckedModes.begin(), kCheckedModes.end(), current) != kCheckedModes.end();
    // The null test is needed because wheelMode gives 0 for a missing value, and 0 is one of the
    // checked modes.
    if (!checked || !m_wheelMode || isWheelModeActive(current))
        return;
    int32 chosen = kPositionMode;
    // The order decides when several modes are active. If the current mode is 5 with its zoom
    // modes off, and "vScrollMode" and "eventGain" are on, then 0 and 2 fail and 3 is chosen
    // before 10 is tried.
    for (int32 mode : kCheckedModes) {
        if (isWheelModeActive(mode)) {
            chosen = mode;
            break;
        }
    }
    m_wheelMode->setValueNotify(chosen, true);
}

bool JMU_WheeMode::isWheelModeActive(int32 wheelMode) const
{
    const WheelModeRow* row = rowOf(wheelMode);
    if (!row)
        return false;
    // One host mode of the row that is on is enough; the others may be off or unknown to the host.
    for (const char8* name : row->active) {
        if (name && hostModeValue(name) != 0)
            return true;
    }
    return false;
}

void JMU_WheeMode::clearWheelMode(int32 wheelMode)
{
    const WheelModeRow* row = rowOf(wheelMode);
    if (!row)
        return;
    // Each mode that is on is cleared with its own notification, in the order of the row. Position
    // mode has an empty list, so leaving it clears nothing.
    for (const char8* name : row->cleared) {
        if (name)
            clearHostMode(name);
    }
}

namespace {

// Names the host does not know read as 0 and so count as off.
bool anyOn(const JMU_WheeMode& modes, std::initializer_list<const char8*> names)
{
    for (const char8* name : names) {
        if (modes.hostModeValue(name) != 0)
            return true;
    }
    return false;
}

} // namespace

bool JMU_WheeMode::isTrimStartActive() const
{
    return anyOn(*this, { "selectionTopMode", "eventTrimStart", "eventTrimFadeStart" });
}

bool JMU_WheeMode::isTrimEndActive() const
{
    return anyOn(*this, { "selectionBottomMode", "eventTrimEnd", "eventTrimFadeEnd" });
}

bool JMU_WheeMode::isFadeActive() const
{
    return anyOn(*this, { "eventFadeIn", "eventFadeOut" });
}

} // namespace JMU
