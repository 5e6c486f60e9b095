// The multi-function knob's panners (knob function 3) and the strip default (knob function 10).

#include "extension/faderunit/knobs/MultiFunctionKnob.h"

#include "extension/faderunit/knobs/MultiFunctionKnobShared.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/ValueStepping.h"

#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr int32 kStereoBalance = 2;
constexpr int32 kPanEntries = 2;
// Row 1 continues where row 0 ends, so its first strip is position 8.
constexpr int32 kPositionsPerRow = 8;
constexpr int32 kObjectModeTag = 4314;
// The output arrangements of first, second and third order Ambisonics.
constexpr uint64 kAmbisonicsMasks[] = { 0xF00000ull, 0x7C000F00000ull, 0x3FFC000F00000ull };

struct PannerTitle {
    const char8* title;
    int32 kind;
};
// Panners are recognised by their title. One that is not listed counts as kOtherPanner and is
// bound through bindMappedPannerParameter().
constexpr PannerTitle kPannerTitles[] = {
    { "Plain Placer", MultiFunctionKnob::kStereoPanner },
    { "RoundPlacer V5", MultiFunctionKnob::kSurroundPanner },
    { "PLX MultiPanner", MultiFunctionKnob::kSurroundPanner },
    { "BlendShift V6", MultiFunctionKnob::kMixConverter },
};

// The panner parameters of kinds 5 to 24 bound by name, then by tag (0: by name only).
struct PannerParameter {
    const char8* label;
    const char8* name;
    int32 tag;
    int32 mode;
};
// Read with the kind minus kFirstNamedKind, so the place in the table is the kind: entry 0 is kind
// 5 and "CTR DIST" at entry 7 is kind 12. A row inserted in the middle would shift the kinds after
// it, including the ranges tested in bindPannerParameter().
constexpr PannerParameter kPannerParameters[] = {
    { "F-R PAN", "panY", 0, MultiFunctionKnob::kReversed }, // 5
    { "B-T PAN", "PanPosCenterZ", 4203, MultiFunctionKnob::kPannerParameter },
    { "ROTATE SIG", "PanRotation", 4403, MultiFunctionKnob::kPanAngle },
    { "TILT Y", "SignalTiltY", 4304, MultiFunctionKnob::kPanAngle },
    { "TILT X", "SignalTiltX", 4305, MultiFunctionKnob::kPanAngle },
    { "ORBIT CTR", "PanOrbit", 4458, MultiFunctionKnob::kPanAngle }, // 10
    { "RADIUS", "PanRadius", 4461, MultiFunctionKnob::kUnbound },
    { "CTR DIST", "centerDistribution", 4207, MultiFunctionKnob::kUnbound },
    { "F FOCUS", "frontDivergence", 4208, MultiFunctionKnob::kUnbound },
    { "SIDE FOCUS", "frontRearDivergence", 4210, MultiFunctionKnob::kUnbound },
    { "R FOCUS", "rearDivergence", 4209, MultiFunctionKnob::kUnbound }, // 15
    { "H FOCUS", "bottomTopDivergence", 4303, MultiFunctionKnob::kUnbound },
    { "SIG WIDTH", "PanScaleX", 4401, MultiFunctionKnob::kUnbound },
    { "SIG DEPTH", "PanScaleY", 4402, MultiFunctionKnob::kUnbound },
    { "GLOBAL", "globalLevel", 4335, MultiFunctionKnob::kUnbound },
    { "CENTER", "centerLevel", 4329, MultiFunctionKnob::kUnbound }, // 20
    { "SURROUND", "surroundLevel", 4330, MultiFunctionKnob::kUnbound },
    { "SIDE", "sideLevel", 0, MultiFunctionKnob::kUnbound },
    { "TOP", "topLevel", 0, MultiFunctionKnob::kUnbound },
    { "LFE", "lfeGain", 4212, MultiFunctionKnob::kUnbound },
};
constexpr int32 kFirstNamedKind = 5;
// These three stand in for kinds 14 and 15 when the focus parameters do not apply, and so have no
// kind of their own. The last two reach the same value and differ only in the label.
constexpr PannerParameter kFieldSize { "FIELD SIZE", "DistanceScale", 4318, MultiFunctionKnob::kUnbound };
constexpr PannerParameter kSourceSize { "SRC SIZE", "ObjectSize", 4315, MultiFunctionKnob::kUnbound };
constexpr PannerParameter kObjectSize { "OBJ SIZE", "ObjectSize", 4315, MultiFunctionKnob::kUnbound };

constexpr int32 kSurroundLastPosition = 15;
constexpr int32 kSurroundLfeKind = 24;
// In order of position: centre, LFE, surround, side, top and global level. Further positions are
// empty.
constexpr int32 kMixConverterKinds[] = { 20, 24, 21, 22, 23, 19 };

// The name is tried first, and the tag only if the name is not found and the tag is not 0.
IValue* pannerValue(IMixerObject* panner, const PannerParameter& parameter)
{
    if (!panner)
        return nullptr;
    if (IValue* value = panner->findValue(parameter.name))
        return value;
    return parameter.tag != 0 ? panner->findValueById(parameter.tag) : nullptr;
}

// Whether the panner is in balance mode or has no pan type, which hides its second pan.
bool hidesSecondPan(IMixerObject* panner)
{
    IValue* type = panner ? panner->findValue("stereoPanType") : nullptr;
    return !type || type->getValue() == kStereoBalance;
}

} // namespace

int32 pannerKindOf(IMixerObject* panner)
{
    const char16* title = panner ? panner->getTitle() : nullptr;
    for (const PannerTitle& known : kPannerTitles) {
        if (textEquals(title, known.title))
            return known.kind;
    }
    return MultiFunctionKnob::kOtherPanner;
}

// Maps a position on the surface to a parameter kind. -1 means that this position has nothing to
// show.
int32 pannerParameterAt(IMixerObject* panner, int32 position)
{
    if (position < 0 || position > kSurroundLastPosition)
        return -1;
    switch (pannerKindOf(panner)) {
    case MultiFunctionKnob::kStereoPanner:
        // For the stereo panner position and kind are the same. In balance mode the second pan and
        // the combined pan disappear, while the type at position 3 stays, so the mode can still be
        // changed from the knob.
        if (position > 3 || ((position == 1 || position == 2) && hidesSecondPan(panner)))
            return -1;
        return position;
    case MultiFunctionKnob::kSurroundPanner:
        // Surround positions start at kind 4: position 0 is the left-right pan and position 11 is
        // kind 15. Position 15 would come out as kind 19 and is set to the LFE level instead.
        return position == kSurroundLastPosition ? kSurroundLfeKind : position + 4;
    case MultiFunctionKnob::kMixConverter:
        return position < int32(std::size(kMixConverterKinds)) ? kMixConverterKinds[position] : -1;
    default:
        return -1;
    }
}

// Gives the object and the value name of the main pan. True does not promise an object: a strip
// without a panner leaves holder null, so callers test it as well.
bool findPanValue(IMixerObject* channel, IMixerObject*& holder, const char8*& name)
{
    if (isMidiChannel(channel)) {
        holder = channel;
        name = "pan";
        return true;
    }
    // The interface is asked for only to find out whether the channel is a strip. The adopted
    // reference is released on return.
    OPtr<IChannelStrip> strip = channel ? adoptRef(queryInterfaceOf<IChannelStrip>(channel)) : nullptr;
    if (!strip)
        return false;
    holder = findPannerChild(channel);
    name = "panX";
    return true;
}

void MultiFunctionKnob::watchPannerType(IMixerObject* panner)
{
    // The watch on the previous panner goes first, so only the current panner's type can trigger a
    // refresh in update().
    drop(m_pannerTypeValue);
    m_pannerTypeValue = panner ? panner->findValue("pannerType") : nullptr;
    watch(m_pannerTypeValue.get());
}

// The combined pan has no value of its own in the panner. The host makes a helper value as target,
// and stepStereoCombined() turns its distance from the default into an offset for both pans.
int32 MultiFunctionKnob::bindCombinedPan(IMixerObject* channel)
{
    setBinding({ kPannerActive, kPannerIdle, true, false, false, kStereoCombined });
    const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(hostContext());
    IPtr<IValue> combined = made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
    if (combined) {
        takeTarget(combined.get());
        IMixerObject* holder = nullptr;
        const char8* name = nullptr;
        IValue* pan = findPanValue(channel, holder, name) && holder ? holder->findValue(name) : nullptr;
        float fallback = 0.0f;
        if (pan && pan->getFloatDefault(&fallback)) {
            // For a pan from 0 to 100 with default 50 the helper runs from 0 to 200 with default
            // 100. It starts at that default, which stands for an offset of 0.
            combined->setMin(pan->getMin());
            combined->setMax(2 * pan->getMax());
            combined->setFloatDefault(2 * fallback);
            combined->setFloatValue(2 * fallback, true);
        }
    }
    return showTarget(nullptr, m_target.get(), "L & R", 0, kPanStyle, false);
}

int32 MultiFunctionKnob::bindStereoType(IMixerObject* channel)
{
    IMixerObject* holder = nullptr;
    const char8* name = nullptr;
    IValue* pan = findPanValue(channel, holder, name) && holder ? holder->findValue(name) : nullptr;
    // Without a valid main pan there is no type to choose, and the knob stays unbound.
    if (!isValidValue(pan))
        return 1;
    setBinding({ kPannerActive, kPannerIdle, false, true, false, kStereoPanType });
    IMixerObject* panner = findPannerChild(channel);
    drop(m_companionA);
    m_companionA = panner ? panner->findValue("stereoPanType") : nullptr;
    // The knob turns a list of two texts and not the pan type itself. update() keeps the two in
    // step.
    if (m_companionA && m_updateHandler) {
        const String texts[kPanEntries] = { String("Stereo Combined"), String("Stereo Balance") };
        IPtr<IValue> list = createHostListValue(hostContext(), std::vector<String>(texts, texts + kPanEntries));
        if (list) {
            float fallback = 0.0f;
            if (m_companionA->getFloatDefault(&fallback))
                list->setFloatDefault(fallback);
            takeTarget(list.get());
            // Pan types count from 1 and list entries from 0, so type 2 selects "Stereo Balance".
            list->setValueNotify(m_companionA->getValue() - 1, true);
        }
        // Watched so that a pan type changed elsewhere moves the list as well.
        watch(m_companionA.get());
    }
    return showTarget(nullptr, m_target.get(), "TYPE", kSelectorShowMode, kPanStyle, false);
}

// Kinds 0 to 4 have their own cases, and 5 to 24 come from the table. Returns 1 when the panner
// does not have the parameter, although the colours and mode may already be set by then.
int32 MultiFunctionKnob::bindPannerParameter(IMixerObject* channel, int32 kind)
{
    IMixerObject* panner = findPannerChild(channel);
    int32 result = 1;
    switch (kind) {
    // Both kinds turn the same main pan and differ only in the label, "L-R" on a stereo panner and
    // "L-R PAN" on a surround panner.
    case 0:
    case 4: {
        setBinding({ kPanLeftRightActive, kPanLeftRightIdle, true, false, false, kUnbound });
        IMixerObject* holder = nullptr;
        const char8* name = nullptr;
        if (findPanValue(channel, holder, name) && holder)
            result = bindByName(holder, name, kind == 0 ? "L-R" : "L-R PAN", 0, kPanStyle);
        break;
    }
    case 1:
        setBinding({ kPannerActive, kPannerIdle, true, false, false, kUnbound });
        result = bindByName(panner, "panX2", "L-R 2", 0, kPanStyle);
        break;
    case 2:
        result = bindCombinedPan(channel);
        break;
    case 3:
        result = bindStereoType(channel);
        break;
    default: {
        if (kind < kFirstNamedKind || kind > kSurroundLfeKind)
            return 1;
        const PannerParameter* parameter = &kPannerParameters[kind - kFirstNamedKind];
        // The focus kinds depend on the panner's object mode and on the output arrangement, so
        // both are read before the parameter is chosen.
        if (kind >= 12 && kind <= 16) {
            drop(m_companionB);
            m_companionB = panner ? panner->findValue("ObjectMode") : nullptr;
            if (!m_companionB && panner)
                m_companionB = panner->findValueById(kObjectModeTag);
            // Watched even if the knob ends up empty, because update() has to rebind it when the
            // object mode changes.
            watch(m_companionB.get());
            const bool objectMode = m_companionB && m_companionB->getValue() != 0;
            const uint64 mask = outputSpeakerMask(hostContext(), channel);
            const bool ambisonics = std::find(std::begin(kAmbisonicsMasks), std::end(kAmbisonicsMasks), mask)
                != std::end(kAmbisonicsMasks);
            const bool plain = !ambisonics && !objectMode;
            // Object mode wins over Ambisonics. Kind 14 becomes empty in object mode and the field
            // size in Ambisonics; kind 15 becomes the object size or the source size; kinds 12, 13
            // and 16 become empty in both.
            if (kind == 14 && !plain)
                parameter = objectMode ? nullptr : &kFieldSize;
            else if (kind == 15 && !plain)
                parameter = objectMode ? &kObjectSize : &kSourceSize;
            else if (!plain && kind != 15)
                parameter = nullptr;
            if (!parameter) {
                if (kind == 16)
                    setColours(kPannerActive, kPannerIdle);
                return 1;
            }
        }
        setBinding({ kPannerActive, kPannerIdle, true, false, false, parameter->mode });
        if (kind == 5) {
            result = bindByName(panner, parameter->name, parameter->label, 0, kPanStyle);
            break;
        }
        // Found by name or tag, so the value is taken as target directly. If neither finds it,
        // result keeps its initial 1.
        if (IValue* value = pannerValue(panner, *parameter)) {
            takeTarget(value);
            result = showTarget(panner, value, parameter->label, 0, kPanStyle, false);
        }
    }
    }
    setLedColour(m_activeColour);
    return result;
}

// Steps the helper value, then places both pans at their saved positions plus its distance from
// the default. With pans saved at 30 and 70 and the helper moved from 100 to 110, they go to 40
// and 80. The offset counts from the saved values and not from the current ones, so steps do not
// add up twice.
int32 MultiFunctionKnob::stepStereoCombined(int32 steps)
{
    float fallback = 0.0f;
    // Needs an open edit, which comes from a touch. That touch also saved the two pans used below.
    if (!isValidValue(m_target) || !m_target->getFloatDefault(&fallback) || !m_stepEnabled || !m_target->isEditing())
        return 1;
    stepValue(m_target.get(), steps, m_coarse && !m_fineModifier, false);
    const float offset = m_target->getFloatValue() - fallback;
    IMixerObject* panner = findPannerChild(focusChannel());
    if (IValue* pan = panner ? panner->findValue("panX") : nullptr)
        pan->setFloatValue(float(m_savedPanX) + offset, true);
    if (IValue* pan = panner ? panner->findValue("panX2") : nullptr)
        pan->setFloatValue(float(m_savedPanX2) + offset, true);
    return 0;
}

int32 MultiFunctionKnob::bindPannerAt(IMixerObject* channel, int32 position)
{
    IMixerObject* panner = findPannerChild(channel);
    if (!panner)
        return 1;
    // Watched before the position is checked, so an empty position can fill when the panner type
    // changes.
    watchPannerType(panner);
    if (pannerKindOf(panner) == kOtherPanner)
        return bindMappedPannerParameter(panner, position);
    const int32 kind = pannerParameterAt(panner, position);
    if (kind < 0) {
        // An empty position still gets the panner colours, although nothing is bound.
        setColours(kPannerActive, kPannerIdle);
        return 1;
    }
    return bindPannerParameter(channel, kind);
}

int32 MultiFunctionKnob::bindPannerSplit()
{
    IMixerObject* channel = focusChannel();
    if (!channel)
        return 1;
    // Strip 3 of a half in row 1 is position 3 + 8 = 11, which on a surround panner is kind 15.
    return bindPannerAt(channel, stripInHalf(m_stripIndex) + kPositionsPerRow * m_knobRow);
}

int32 MultiFunctionKnob::bindPannerSpread()
{
    // Only the second half shows the panner in this layout, and its first strip is position 0.
    if (m_stripIndex < kHalfStrips)
        return 1;
    return bindPannerAt(m_stripMap->focusChannelA.get(), m_stripIndex - kHalfStrips + kPositionsPerRow * m_knobRow);
}

int32 MultiFunctionKnob::bindPannerStrip()
{
    IValue* slot = slotValue();
    if (!slot)
        return 1;
    // Each slot holds two positions, one per row: slot 2 in row 1 is position 5, which is kind 9
    // on a surround panner and empty on a stereo one.
    return bindPannerAt(m_stripChannel.get(), 2 * slot->getValue() + m_knobRow);
}

int32 MultiFunctionKnob::bindPanner()
{
    // The second focus channel is tested first, since the spread layout is meant for the first one
    // alone.
    if (m_stripMap->focusChannelB)
        return bindPannerSplit();
    if (m_stripMap->focusChannelA)
        return bindPannerSpread();
    return m_stripChannel ? bindPannerStrip() : 1;
}

// Row 0 shows the main pan. Row 1 shows the second pan of a stereo panner, unless balance mode
// hides it, or the front-rear pan of a surround panner. Other panners have no default.
int32 MultiFunctionKnob::bindDefaultPanner(IMixerObject* channel, int32 row)
{
    IMixerObject* panner = findPannerChild(channel);
    if (!panner)
        return 1;
    watchPannerType(panner);
    switch (pannerKindOf(panner)) {
    case kStereoPanner:
        if (row == 0)
            return bindPannerParameter(channel, 0);
        return hidesSecondPan(panner) ? 1 : bindPannerParameter(channel, 1);
    case kSurroundPanner:
        return bindPannerParameter(channel, row == 0 ? 4 : 5);
    default:
        return 1;
    }
}

int32 MultiFunctionKnob::bindStripDefault()
{
    if (m_stripMap->focusChannelB)
        return bindStripDefaultSplit();
    if (m_stripMap->focusChannelA)
        return bindStripDefaultSpread();
    return m_stripChannel ? bindDefaultPanner(m_stripChannel.get(), m_knobRow) : 1;
}

int32 MultiFunctionKnob::bindStripDefaultSplit()
{
    IMixerObject* channel = focusChannel();
    if (!channel)
        return 1;
    const int32 i = stripInHalf(m_stripIndex);
    // The lower row takes the first four sends here, so the cases below with i under 4 belong to
    // the upper row.
    if (m_knobRow == 1 && i < 4)
        return bindSendParameter(channel, kSendLevel, i);
    // The -1 at index 0 is only a filler, as strip 0 returns with the pan before the table is
    // read.
    static constexpr int32 kModules[4] = { -1, kCompressor, kGate, kLimiter };
    if (i == 0)
        return bindDefaultPanner(channel, 0);
    if (i < 4)
        return bindDynamicsModule(channel, kModules[i]);
    // Strip 4 of the half is band 1, so the band number is the strip minus 3.
    if (m_knobRow == 0)
        return bindEqBandParameter(channel, kEqGain, i - 3);
    // The lower row shares each band between frequency and Q, chosen by the EQ view value: not 0
    // shows the frequency, 0 shows the Q.
    IValue* view = eqViewValue();
    return view ? bindEqBandParameter(channel, view->getValue() != 0 ? kEqFrequency : kEqQ, i - 3) : 1;
}

int32 MultiFunctionKnob::bindStripDefaultSpread()
{
    IMixerObject* channel = m_stripMap->focusChannelA.get();
    const int32 strip = m_stripIndex;
    // In the lower row the whole first half shows sends, numbered by strip. What follows for those
    // strips is the upper row only.
    if (m_knobRow == 1 && strip < kHalfStrips)
        return bindSendParameter(channel, kSendLevel, strip);
    switch (strip) {
    case 0:
        return bindInputParameter(channel, kInputGainKind);
    case 1: {
        const int32 result = bindOutputRouting(channel, 0);
        // Set after the binding so that this mode replaces the one bindOutputRouting() may have
        // set.
        m_mode = kOneChannelOutput;
        return result;
    }
    case 2:
    case 3:
        return bindDefaultPanner(channel, strip - 2);
    case 4:
    case 5:
    case 6:
    case 7:
        return bindFoldback(channel, kFoldbackLevel, strip - 4);
    case 8:
        return bindDynamicsModule(channel, kCompressor);
    case 9:
        return bindDynamicsModule(channel, kGate);
    case 10:
        // Strips 10 and 11 choose by row, while 8 and 9 bind the same module in both rows.
        return bindDynamicsModule(channel, m_knobRow == 0 ? kTools : kLimiter);
    case 11:
        return bindInputParameter(channel, m_knobRow == 0 ? kHighCutFrequencyKind : kLowCutFrequencyKind);
    default:
        break;
    }
    // From strip 12 on the strips are EQ bands: strip 12 is band 1 and strip 15 is band 4.
    if (m_knobRow == 0)
        return bindEqBandParameter(channel, kEqGain, strip - 11);
    IValue* view = eqViewValue();
    return view ? bindEqBandParameter(channel, view->getValue() != 0 ? kEqFrequency : kEqQ, strip - 11) : 1;
}

} // namespace JLU
