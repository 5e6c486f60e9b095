// The multi-function knob's dynamics modules and equaliser bands (knob functions 7 and 8).

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "platform/system/Assert.h"

#include <iterator>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// One past the last parameter number, so it lies outside the range of every module. It also sizes
// kDynamicsParameters, which therefore has entries 0 to 42; a new parameter means raising it.
constexpr int32 kNoParameter = 43;
// The strips of a module page that carry parameters. The page's first strip holds the effect type
// and is not counted.
constexpr int32 kPageStrips = 7;

struct DynamicsModuleSpec {
    // The child that holds the module's parameters. The effect type and the on switch are read
    // elsewhere, through findDynamicsSlotValue.
    const char8* moduleChild;
    const char8* label; // null: none
    const char8* toolsLabel; // with the host's tools module
    const char8* typeLabel;
    const char8* toolsTypeLabel;
    // The knob mode while the knob selects this module's effect type, set by bindModuleType.
    int32 typeMode;
    int32 activeColour;
    int32 idleColour;
    // First and last entry of kDynamicsParameters that belong to the module, both included. The
    // ranges follow on from each other without overlap: 1 to 7, 8 to 16, 17 to 25, 26 to 35 and 36
    // to 42.
    int32 firstNumber;
    int32 lastNumber;
};

// Indexed by module number, so the rows must stay in the order of the module constants, as must
// kModuleStripValues.
constexpr DynamicsModuleSpec kDynamicsModules[MultiFunctionKnob::kModuleCount] = {
    { "Channel Gate", "GATE", "GATE", "GATE TYPE", "GATE TYPE", MultiFunctionKnob::kGateType, 22, 45, 1, 7 },
    { "Channel Compressor", "COMP", "COMP", "COMP TYPE", "COMP TYPE", MultiFunctionKnob::kCompressorType, 1, 24, 8, 16 },
    { "Channel EnvShaper", "SHAPER", "TOOLS", "SHAPER TYPE", "TOOLS TYPE", MultiFunctionKnob::kToolsType, 1, 24, 17,
        25 },
    { "Channel Saturator", nullptr, nullptr, "SAT TYPE", "SAT TYPE", MultiFunctionKnob::kSaturationType, 22, 45, 26,
        35 },
    { "Channel Limiter", "LIMITER", "LIMITER", "LIMIT TYPE", "LIMIT TYPE", MultiFunctionKnob::kLimiterType, 2, 25, 36,
        42 },
};

struct DynamicsParameter {
    const char8* label;
    // The value ID within the module's child. IDs repeat between modules and even between effects
    // of one module: 4201 is THRESHOLD for the gate but REDUCTION or DRIVE elsewhere. A tag is
    // therefore meaningful only together with its module child.
    int32 tag;
};

// By number, 1 to 42 (0 unused).
constexpr DynamicsParameter kDynamicsParameters[kNoParameter] = {
    { "", 0 },
    { "THRESHOLD", 4201 },
    { "ATTACK", 4202 },
    { "RELEASE", 4203 },
    { "F", 4212 },
    { "Q", 4213 },
    { "FILTER", 4211 },
    { "RANGE", 4243 },
    { "THRESHOLD", 4201 },
    { "RATIO", 4210 },
    { "ATTACK", 4202 },
    { "RELEASE", 4203 },
    { "MAKEUP", 4205 },
    { "INPUT", 4216 },
    { "OUTPUT", 4217 },
    { "DRIVE", 4218 },
    { "MIX", 4219 },
    { "ATTACK", 4210 },
    { "LENGTH", 4211 },
    { "RELEASE", 4212 },
    { "OUTPUT", 4213 },
    { "REDUCTION", 4201 },
    { "RELEASE", 4206 },
    { "THRESHOLD", 4202 },
    { "LF", 4240 },
    { "HF", 4241 },
    { "DRIVE", 4201 },
    { "OUTPUT", 4202 },
    { "LF", 4203 },
    { "HF", 4204 },
    { "SATURATION", 4201 },
    { "HF-ADJUST", 4205 },
    { "LF", 4204 },
    { "HF", 4205 },
    { "LF", 4209 },
    { "HF", 4210 },
    { "INPUT", 4210 },
    { "RELEASE", 4203 },
    { "OUTPUT", 4205 },
    { "THRESHOLD", 4201 },
    { "OPTIMIZE", 4211 },
    { "MIX", 4214 },
    { "OUTPUT", 4212 },
};

// Numbers from the table above whose knobs need a mode of their own. They must be changed along
// with the table if entries are inserted before them.
constexpr int32 kGateFilterNumber = 6;
constexpr int32 kCompressorAttackNumber = 10;
constexpr int32 kCompressorReleaseNumber = 11;

// The numbers an effect offers: on the strip channels' rows, through the module binder's
// rows, and on the relative strips 1 to 7 of a module page.
struct DynamicsEffect {
    const char8* name; // null: any other effect
    // Indexed by knob row. For Quietkeeper, { 1, 3 } puts THRESHOLD on row 0 and RELEASE on row 1.
    int32 strip[2];
    int32 binder[2];
    // Indexed by the relative strip minus one, since relative strip 0 shows the effect type.
    // Unused places hold kNoParameter.
    int32 page[kPageStrips];
};
constexpr int32 N = kNoParameter;
constexpr DynamicsEffect kGateEffects[] = {
    { "Quietkeeper", { 1, 3 }, { 1, 3 }, { 1, 3, 2, 7, 4, 5, N } },
    { nullptr, { 1, 3 }, { 1, 3 }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kCompressorEffects[] = {
    { "Plain Squeeze", { 8, 9 }, { 8, 9 }, { 8, 9, 10, 11, 12, N, N } },
    { "RetroSqueeze", { 13, 14 }, { 13, 14 }, { 13, 14, 10, 11, N, N, N } },
    { "Valve Squeeze", { 13, 14 }, { 13, 14 }, { 13, 14, 10, 11, 15, 16, N } },
    { nullptr, { N, N }, { 8, 9 }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kToolsEffects[] = {
    { "TransientForm", { 17, 19 }, { 18, 18 }, { 17, 19, 18, 20, N, N, N } },
    { "SibilTamer", { 21, 22 }, { 23, 23 }, { 21, 22, 23, 24, 25, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kSaturatorEffects[] = {
    { "Fluxreel II", { 30, 27 }, { N, N }, { 30, 27, 34, 35, 31, N, N } },
    { "Reel Warmth", { 26, 27 }, { N, N }, { 26, 27, 32, 33, N, N, N } },
    { "Valve Warmth", { 26, 27 }, { N, N }, { 26, 27, 28, 29, N, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};
constexpr DynamicsEffect kLimiterEffects[] = {
    { "Plain Clamp", { 36, 38 }, { 36, 36 }, { 36, 38, 37, N, N, N, N } },
    { "Hardstop Clamp", { 39, 37 }, { 39, 39 }, { 39, 37, N, N, N, N, N } },
    { "Loudlift", { 40, 42 }, { 40, 40 }, { 40, 42, 41, N, N, N, N } },
    { nullptr, { N, N }, { N, N }, { N, N, N, N, N, N, N } },
};

bool isDynamicsModule(int32 module)
{
    return module >= 0 && module < MultiFunctionKnob::kModuleCount;
}

// The entry of the effect named text in the module's list, the last (any other) when none.
const DynamicsEffect& dynamicsEffect(int32 module, const String& text)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    const auto pick = [&text](const auto& effects) -> const DynamicsEffect& {
        // The entry without a name matches anything, so it has to stay last in each list or the
        // ones after it could not be reached. An empty text matches no named entry and ends there
        // too. With the compressor and "RetroSqueeze" the second entry is returned, whose strip
        // numbers 13 and 14 are INPUT and OUTPUT.
        for (const DynamicsEffect& effect : effects) {
            if (!effect.name || (!text.isEmpty() && textEquals(text.wideText(), effect.name)))
                return effect;
        }
        return effects[std::size(effects) - 1];
    };
    switch (module) {
    case MultiFunctionKnob::kGate:
        return pick(kGateEffects);
    case MultiFunctionKnob::kCompressor:
        return pick(kCompressorEffects);
    case MultiFunctionKnob::kTools:
        return pick(kToolsEffects);
    case MultiFunctionKnob::kSaturator:
        return pick(kSaturatorEffects);
    default:
        return pick(kLimiterEffects);
    }
}

struct EqKindSpec {
    const char8* suffix;
    // Used as a printf format with the band number: "G %d" gives "G 2" for band 2, and the labels
    // without a placeholder come out unchanged.
    const char8* label;
    int32 activeColour;
    int32 idleColour;
    int32 mode;
    bool stepEnabled;
    bool selectsType;
    int32 showMode;
    int32 style;
};
// Indexed by the equaliser kind, so the rows must keep the order frequency, Q, gain, type.
constexpr EqKindSpec kEqKinds[] = {
    { "freq", "F", 6, 29, MultiFunctionKnob::kFrequency, true, false, 0, 0 },
    { "q", "Q", 6, 29, MultiFunctionKnob::kUnbound, true, false, 0, 3 },
    { "gain", "G %d", 5, 28, MultiFunctionKnob::kDecibels, true, false, 0, 0 },
    { "type", "TYPE", 6, 29, MultiFunctionKnob::kBandType, false, true, 1, 0 },
};

// The console device's values of the exclusive channel-strip mode, by module.
constexpr const char8* kExclusiveStripMode = "exclusiveChannelStripMode";
constexpr const char8* kModuleStripValues[MultiFunctionKnob::kModuleCount] = { "showGateChannelStrip",
    "showCompressorChannelStrip", "showEnvelopeChannelStrip", "showSaturatorChannelStrip",
    "showLimiterChannelStrip" };

} // namespace

// Reads from the channel's slot child named in kDynamicsSlots, which is separate from the module
// child that holds the parameters. An out-of-range module gives null, so callers may pass a slot's
// number before checking it.
IValue* findDynamicsSlotValue(IMixerObject* channel, int32 module, const char8* name)
{
    if (!isDynamicsModule(module))
        return nullptr;
    IMixerObject* slot = findChildByName(channel, kDynamicsSlots[size_t(module)]);
    return slot ? slot->findValue(name) : nullptr;
}

String MultiFunctionKnob::effectTypeText() const
{
    return valueString(m_effectTypeValue);
}

// Replaces the watched effect type. After this call m_effectTypeValue may be null, either because
// the module is out of range or because the channel lacks the slot, and effectTypeText then works
// on a null value.
void MultiFunctionKnob::watchEffectType(IMixerObject* channel, int32 module)
{
    drop(m_effectTypeValue);
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    watch(m_effectTypeValue.get());
}

int32 MultiFunctionKnob::bindDynamicsParameter(int32 module, IMixerObject* moduleChild, int32 number)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    const bool inRange = number >= spec.firstNumber && number <= spec.lastNumber;
    // For the compressor an unsuitable number ends here, before colours, step and mode are
    // touched. An unknown effect has number 43 on the strip rows, which is outside 8 to 16.
    if (module == kCompressor && !inRange)
        return 1;
    // Other modules go on with entry 0, an empty label and tag 0, and still receive their colours
    // below. For the saturator, 43 is outside 26 to 35 and so lands there.
    const DynamicsParameter& parameter = kDynamicsParameters[inRange ? number : 0];
    m_stepEnabled = true;
    m_selectsType = false;
    // Numbers without a case here leave m_mode as it was, which is the unbound mode after unbind.
    // Number 10 of the compressor selects the attack mode, number 11 the release mode.
    if (module == kGate && number == kGateFilterNumber) {
        m_stepEnabled = false;
        m_selectsType = true;
        m_mode = kGateFilter;
    } else if (module == kCompressor && number == kCompressorAttackNumber)
        m_mode = kAttack;
    else if (module == kCompressor && number == kCompressorReleaseNumber)
        m_mode = kRelease;
    int32 result = 1;
    if (moduleChild) {
        drop(m_target);
        if (module == kCompressor)
            result = bindByIndex(moduleChild, parameter.tag, parameter.label);
        else if (IValue* value = moduleChild->findValueById(parameter.tag)) {
            takeTarget(value);
            result = showTarget(moduleChild, value, parameter.label, 0, 0, false);
        }
    }
    setColours(spec.activeColour, spec.idleColour);
    return result;
}

// Turns the knob into a selector of the module's effect type. It relies on the caller having put
// that type into m_effectTypeValue.
int32 MultiFunctionKnob::bindModuleType(int32 module, FUnknown* owner)
{
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    const int32 result = showTarget(owner, m_effectTypeValue.get(),
        m_hostHasTools ? spec.toolsTypeLabel : spec.typeLabel, kSelectorShowMode, 0, false);
    // Assigned directly because the callers watch this same value as m_effectTypeValue. If it
    // could not be shown, the target stays as it was, but the colours and selector mode are still
    // set.
    if (result == 0)
        m_target = m_effectTypeValue;
    setBinding({ spec.activeColour, spec.idleColour, false, true, false, spec.typeMode });
    return result;
}

int32 MultiFunctionKnob::bindDynamicsModule(IMixerObject* channel, int32 module)
{
    // The saturator has no binder numbers in its effect table and no label, so there is nothing
    // for this path to show.
    if (!channel || !isDynamicsModule(module) || module == kSaturator)
        return 1;
    watchEffectType(channel, module);
    const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
    const DynamicsModuleSpec& spec = kDynamicsModules[module];
    IMixerObject* moduleChild = findChildByName(channel, spec.moduleChild);
    const int32 result = bindDynamicsParameter(module, moduleChild, effect.binder[m_knobRow]);
    // When no parameter could be shown, the module's name takes its place: on both rows for the
    // tools and the limiter, but on row 0 alone for the gate and the compressor, so that the name
    // does not appear twice. Without an effect type no name is shown either.
    const bool labelInstead = module == kTools || module == kLimiter || m_knobRow == 0;
    if (result != 1 || !labelInstead || !m_effectTypeValue)
        return result;
    return showTarget(nullptr, nullptr, m_hostHasTools ? spec.toolsLabel : spec.label, 0, 0, false);
}

// Binds a knob of an ordinary channel strip, where the slot value is the module number and the
// knob row picks one of the effect's two strip numbers.
int32 MultiFunctionKnob::bindDynamicsStrip()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    const int32 module = slot->getValue();
    watchEffectType(m_stripChannel.get(), module);
    int32 result = 1;
    if (isDynamicsModule(module)) {
        const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
        IMixerObject* moduleChild = findChildByName(m_stripChannel.get(), kDynamicsModules[module].moduleChild);
        // With the compressor set to "Valve Squeeze", row 0 gets number 13, INPUT with tag 4216,
        // and row 1 gets number 14, OUTPUT with tag 4217.
        result = bindDynamicsParameter(module, moduleChild, effect.strip[m_knobRow]);
        IValue* on = findDynamicsSlotValue(m_stripChannel.get(), module, "on");
        // While the module is switched off and row 1 has no parameter to show, that knob offers
        // the effect type instead, so a type can be chosen from the strip.
        if (result == 1 && m_knobRow == 1 && on && on->getValue() == 0 && m_effectTypeValue)
            result = bindModuleType(module, m_stripChannel.get());
    }
    drop(m_exclusiveStripValue);
    // Watched and applied for any slot number, even one that names no module, so the console's
    // view follows each rebinding of the strip.
    m_exclusiveStripValue = m_consoleDevice ? m_consoleDevice->findValue(kExclusiveStripMode) : nullptr;
    watch(m_exclusiveStripValue.get());
    applyExclusiveChannelStrip();
    return result;
}

void MultiFunctionKnob::applyExclusiveChannelStrip()
{
    IValue* slot = slotValue();
    if (!slot || !m_exclusiveStripValue || m_exclusiveStripValue->getValue() == 0 || !m_consoleDevice)
        return;
    // All module views are switched off before one is switched on, which leaves at most one
    // showing. Slot 1 ends with showCompressorChannelStrip at 1 and the other four at 0; a slot
    // outside the modules leaves all of them at 0.
    for (const char8* name : kModuleStripValues) {
        if (IValue* shown = m_consoleDevice->findValue(name))
            shown->setValueNotify(0, true);
    }
    if (!isDynamicsModule(slot->getValue()))
        return;
    if (IValue* shown = m_consoleDevice->findValue(kModuleStripValues[slot->getValue()]))
        shown->setValueNotify(1, true);
}

// Lays one module out over consecutive strips from firstStrip: the effect type first, then up to
// seven parameters. m_effectTypeValue must be set beforehand, since it is both the first strip's
// target and the key to the effect's page.
int32 MultiFunctionKnob::bindModulePage(int32 module, IMixerObject* channel, int32 firstStrip)
{
    QM_ASSERT(isDynamicsModule(module), "dynamics module out of range");
    const int32 relative = m_stripIndex - firstStrip;
    if (relative == 0)
        return m_effectTypeValue ? bindModuleType(module, channel) : 1;
    if (relative < 1 || relative > kPageStrips)
        return 1;
    const DynamicsEffect& effect = dynamicsEffect(module, effectTypeText());
    IMixerObject* moduleChild = findChildByName(channel, kDynamicsModules[module].moduleChild);
    // With firstStrip 0 and "Plain Squeeze", strip 3 reads page[2], number 10, and so becomes
    // ATTACK with tag 4202.
    return bindDynamicsParameter(module, moduleChild, effect.page[relative - 1]);
}

int32 MultiFunctionKnob::bindDynamicsSplit()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    // Indexed by page, then knob row. The limiter has the last page to itself, so row 1 is unused
    // there, and a page number outside 0 to 2 binds nothing.
    static constexpr int32 kPages[3][2] = { { kGate, kCompressor }, { kTools, kSaturator }, { kLimiter, -1 } };
    const int32 page = slot->getValue();
    const int32 module = page >= 0 && page < 3 ? kPages[page][m_knobRow] : -1;
    if (module < 0)
        return 1;
    IMixerObject* channel = focusChannel();
    // Set before bindModulePage, which reads it. No old value needs dropping, as unbind has
    // already cleared the member.
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    const int32 result = bindModulePage(module, channel, m_stripIndex < kHalfStrips ? 0 : kHalfStrips);
    watch(m_effectTypeValue.get());
    return result;
}

int32 MultiFunctionKnob::bindDynamicsSpread()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    const bool left = m_stripIndex < kHalfStrips;
    int32 module = -1;
    // One channel is spread over both halves: slot 0 shows four modules, the gate and compressor
    // on the left, the tools and saturator on the right. Slot 1 shows the limiter on the upper
    // left row and nothing elsewhere.
    if (slot->getValue() == 0)
        module = left ? (m_knobRow == 0 ? kGate : kCompressor) : (m_knobRow == 0 ? kTools : kSaturator);
    else if (slot->getValue() == 1 && left && m_knobRow == 0)
        module = kLimiter;
    if (module < 0)
        return 1;
    IMixerObject* channel = m_stripMap->focusChannelA.get();
    m_effectTypeValue = findDynamicsSlotValue(channel, module, "effectType");
    const int32 result = bindModulePage(module, channel, left ? 0 : kHalfStrips);
    watch(m_effectTypeValue.get());
    return result;
}

int32 MultiFunctionKnob::bindDynamics()
{
    // The second focus channel is tested first, because with both set the split layout has to win
    // over the spread one.
    if (m_stripMap->focusChannelB)
        return bindDynamicsSplit();
    if (m_stripMap->focusChannelA)
        return bindDynamicsSpread();
    return m_stripChannel ? bindDynamicsStrip() : 1;
}

int32 MultiFunctionKnob::bindEqBandParameter(IMixerObject* channel, int32 kind, int32 band)
{
    QM_ASSERT(kind >= kEqFrequency && kind <= kEqType, "equaliser kind out of range");
    const EqKindSpec& spec = kEqKinds[kind];
    String name;
    // Bands count from 1 in the value names: kind frequency and band 2 give "band2:freq".
    name.printf("band%d:", band);
    name.append(spec.suffix);
    String label;
    label.printf(spec.label, band);
    // Done before the value is looked up, so colours and mode are set even when the channel has no
    // equaliser and the result is 1.
    setBinding({ spec.activeColour, spec.idleColour, spec.stepEnabled, spec.selectsType, false, spec.mode });
    IMixerObject* eq = findChildByName(channel, "Channel EQ");
    IValue* value = eq ? eq->findValue(name.narrowText()) : nullptr;
    if (!value)
        return 1;
    takeTarget(value);
    return showTarget(eq, value, label.narrowText(), spec.showMode, spec.style, false);
}

// The band pair of two strips: gain and Q on the even strip, frequency and type on the odd.
int32 MultiFunctionKnob::bindEqSplit()
{
    const int32 inHalf = stripInHalf(m_stripIndex);
    const bool even = inHalf % 2 == 0;
    // For the sixth strip of a half, inHalf is 5 and therefore odd: row 0 takes the frequency and
    // row 1 the type, both of band 5 / 2 + 1 = 3.
    const int32 kind = m_knobRow == 0 ? (even ? kEqGain : kEqFrequency) : (even ? kEqQ : kEqType);
    return bindEqBandParameter(focusChannel(), kind, inHalf / 2 + 1);
}

int32 MultiFunctionKnob::bindEqSpread()
{
    // The spread layout keeps the equaliser on the right half; the strips there use the same band
    // pairs as the split.
    if (m_stripIndex < kHalfStrips)
        return 1;
    return bindEqSplit();
}

int32 MultiFunctionKnob::bindEqStrip()
{
    IValue* slot = slotValue();
    if (!m_stripChannel || !slot)
        return 1;
    // The slot counts from 0 and the bands from 1, so slot 0 is band 1.
    const int32 band = slot->getValue() + 1;
    if (m_knobRow == 0)
        return bindEqBandParameter(m_stripChannel.get(), kEqGain, band);
    IValue* view = eqViewValue();
    if (!view)
        return 1;
    // Row 0 always has the gain, so frequency and Q share row 1 and the view value decides:
    // non-zero shows the frequency, zero the Q.
    return bindEqBandParameter(m_stripChannel.get(), view->getValue() != 0 ? kEqFrequency : kEqQ, band);
}

int32 MultiFunctionKnob::bindEq()
{
    if (m_stripMap->focusChannelB)
        return bindEqSplit();
    if (m_stripMap->focusChannelA)
        return bindEqSpread();
    return m_stripChannel ? bindEqStrip() : 1;
}

} // namespace JLU
