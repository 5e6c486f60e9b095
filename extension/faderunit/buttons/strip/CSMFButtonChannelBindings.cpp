// The multi-function button's bindings of a channel's EQ bands, insert slots, cue sends and
// channel-strip modules (knob functions 8, 6, 5, 7 and 10).

#include "extension/faderunit/buttons/strip/CSMFButton.h"

#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripValueReads.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <array>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// Strips in one half of the unit. It also serves as the first strip of the right half, as the
// number of strips a module page covers, and as the slot count above which the inserts need more
// than one half.
constexpr int32 kChannelHalf = 8;
constexpr int32 kChannelBands = 4;
// Size of the module tables and upper bound of the range checks made before a module number is
// cast to size_t to index them.
constexpr int32 kChannelModules = 5;

// Display codes of the console button.
constexpr int32 kCodeBypass = 2;
constexpr int32 kCodeOn = 6;
constexpr int32 kCodeInvert = 1;
constexpr int32 kCodeFrequency = 10;
constexpr int32 kCodeQ = 11;
constexpr int32 kCodePrePost = 4;
constexpr int32 kCodeInsertEditor = 7;
constexpr int32 kCodeCueLevel = 26;
constexpr int32 kCodeCuePan = 25;

// Indexed by ChannelModule, so both must keep the same order. These children carry the tagged
// parameters; the on state, the bypass and the effect type are read from the slots in
// kDynamicsSlots instead.
constexpr std::array<const char8*, kChannelModules> kModuleChildren { "Channel Gate", "Channel Compressor",
    "Channel EnvShaper", "Channel Saturator", "Channel Limiter" };
// The values are table indexes and, in the strip-channel layout, page numbers as well: page 2 of
// the dynamics function shows kEnvShaperModule. Reordering them would move modules to other pages.
enum ChannelModule : int32 { kGateModule,
    kCompressorModule,
    kEnvShaperModule,
    kSaturatorModule,
    kLimiterModule };

// Module parameter numbers 2 to 17: tag, display codes with and without the host
// generation, and whether a press switches between 0 and the maximum.
struct ModuleParameter {
    int32 tag;
    int32 newCode;
    int32 oldCode;
    bool toMaximum;
};
// Numbers 0 and 1 have no table row, so the row index is the number minus 2: number 4 reads row 2,
// tag 4214, and number 17 reads row 15, tag 4107.
constexpr int32 kFirstTaggedParameter = 2;
// The position tables below refer to these rows by number, so a row inserted in the middle shifts
// every later reference. Tag 4211 stands in the rows of numbers 3, 15 and 16 with different
// display codes, which is why a tag cannot identify a row.
constexpr std::array<ModuleParameter, 16> kModuleParameters { {
    { 4215, 31, 3, false },
    { 4211, 34, 3, false },
    { 4214, 31, 3, false },
    { 4208, 32, 12, false },
    { 4210, 33, 13, false },
    { 4218, 35, 14, false },
    { 4207, 37, 3, true },
    { 4242, 29, 29, true },
    { 4244, 30, 30, true },
    { 4203, 36, 15, false },
    { 4206, 38, 3, false },
    { 4213, 28, 28, false },
    { 4212, 27, 27, false },
    { 4211, 29, 29, false },
    { 4211, 31, 3, false },
    { 4107, 12, 23, false },
} };

// One position of a module laid over eight strips: the effects it applies to (null ends
// the list), the strip offset, the column and the parameter number.
struct ModulePosition {
    int32 module;
    std::array<const char8*, 3> effects;
    int32 offset;
    bool right;
    int32 number;
};
// The search takes the first row that fits. Rows sharing module, offset and column must therefore
// name different effects, as the two saturator rows at offset 2 do: number 13 for "Fluxreel II",
// 12 for "Reel Warmth". Offset 0 never reaches this table, since bindModulePage gives it to the on
// and bypass switches.
constexpr ModulePosition kModulePositions[] = {
    { kGateModule, { "Quietkeeper", nullptr, nullptr }, 1, true, 17 },
    { kGateModule, { "Quietkeeper", nullptr, nullptr }, 2, false, 4 },
    { kGateModule, { "Quietkeeper", nullptr, nullptr }, 5, true, 5 },
    { kGateModule, { "Quietkeeper", nullptr, nullptr }, 6, false, 6 },
    { kCompressorModule, { "Plain Squeeze", "Valve Squeeze", "RetroSqueeze" }, 1, true, 17 },
    { kCompressorModule, { "RetroSqueeze", nullptr, nullptr }, 3, true, 7 },
    { kCompressorModule, { "Plain Squeeze", "Valve Squeeze", "RetroSqueeze" }, 4, false, 2 },
    { kCompressorModule, { "Plain Squeeze", nullptr, nullptr }, 5, false, 3 },
    { kEnvShaperModule, { "TransientForm", "SibilTamer", nullptr }, 1, true, 17 },
    { kEnvShaperModule, { "SibilTamer", nullptr, nullptr }, 3, true, 8 },
    { kEnvShaperModule, { "SibilTamer", nullptr, nullptr }, 4, false, 9 },
    { kEnvShaperModule, { "SibilTamer", nullptr, nullptr }, 5, false, 10 },
    { kSaturatorModule, { "Fluxreel II", "Reel Warmth", nullptr }, 1, true, 11 },
    { kSaturatorModule, { "Fluxreel II", nullptr, nullptr }, 2, false, 13 },
    { kSaturatorModule, { "Reel Warmth", nullptr, nullptr }, 2, false, 12 },
    { kSaturatorModule, { "Fluxreel II", nullptr, nullptr }, 5, false, 15 },
    { kSaturatorModule, { "Fluxreel II", nullptr, nullptr }, 5, true, 14 },
    { kLimiterModule, { "Hardstop Clamp", nullptr, nullptr }, 2, false, 16 },
    { kLimiterModule, { "Plain Clamp", nullptr, nullptr }, 3, false, 16 },
};

// The upper row of the strip channels' dynamics page: parameter numbers of the left and
// right column (-1 none) for the effects of the module.
struct DynamicsUpperRow {
    int32 module;
    std::array<const char8*, 3> effects;
    int32 left;
    int32 right;
};
// The first row matching module and effect decides for both columns, so an effect may appear only
// once per module. An effect without a row, such as "Plain Clamp" in the limiter, leaves the upper
// row unbound.
constexpr DynamicsUpperRow kDynamicsUpperRows[] = {
    { kGateModule, { "Quietkeeper", nullptr, nullptr }, 4, 17 },
    { kCompressorModule, { "Plain Squeeze", "Valve Squeeze", "RetroSqueeze" }, -1, 17 },
    { kEnvShaperModule, { "TransientForm", "SibilTamer", nullptr }, -1, 17 },
    { kSaturatorModule, { "Fluxreel II", nullptr, nullptr }, 13, 11 },
    { kSaturatorModule, { "Reel Warmth", nullptr, nullptr }, 12, 11 },
    { kLimiterModule, { "Hardstop Clamp", nullptr, nullptr }, 16, -1 },
};

// Null entries are skipped, so lists with fewer than three names can be padded.
bool effectIsOneOf(const char16* effect, const std::array<const char8*, 3>& effects)
{
    for (const char8* name : effects) {
        if (name && textEquals(effect, name))
            return true;
    }
    return false;
}

// Builds the value's name from a band number that counts from 1: band 2 with "freq" gives
// "band2:freq". Callers working from a page or strip index, which starts at 0, have to shift it
// first.
std::string bandValueName(int32 band, const char8* word)
{
    return "band" + std::to_string(band) + ":" + word;
}

} // namespace

// ---- EQ bands ----

int32 CSMFButton::bindEqBand(IMixerObject* channel, int32 code, int32 band)
{
    IMixerObject* eq = findChildByName(channel, "Channel EQ");
    if (!eq)
        return 1;
    // Nonzero means the knobs show the frequency, 0 the Q. The two lower buttons read it in
    // opposite senses, so one of them is lit at a time.
    IValue* selection = selectorValue(UnitValues::stripFlag1);
    switch (code) {
    case 0:
    case 1: {
        IValue* bandValue = eq->findValue(bandValueName(band, code == 0 ? "freq" : "q").c_str());
        if (!bandValue)
            return 1;
        // The band value is only held as the target that the proxy's validity follows. A press
        // changes the view, not the frequency or the Q.
        IValue* proxy = bindTargetProxy(bandValue);
        if (!proxy)
            return 1;
        m_pressAction = code == 0 ? kEqFrequencyView : kEqQView;
        const int32 result = showOnConsole(nullptr, proxy, code == 0 ? "Freq" : "Q", code == 0 ? kGreen : kOrange,
            code == 0 ? kCodeFrequency : kCodeQ);
        if (selection) {
            setColour(code == 0 ? kGreen : kAmber);
            const bool shown = code == 0 ? selection->getValue() != 0 : selection->getValue() == 0;
            // Written without notification, because this only mirrors the selection; a notified
            // change would look like a press and run the view's follow-up.
            proxy->setValueNotify(shown ? 1 : 0, false);
        }
        return result;
    }
    case 2:
        setColour(kGreen);
        return bindByName(eq, bandValueName(band, "on").c_str(), nullptr, kGreen, kCodeOn);
    case 3: {
        m_pressAction = kMomentaryTarget;
        if (isMidiChannel(channel))
            return 1;
        setColour(kAmber);
        IValue* invert = eq->findValue(bandValueName(band, "inv").c_str());
        if (!invert)
            return 1;
        // The invert value is the target here and the button's switch is a proxy, so that a press
        // can write to the target for as long as the button is held.
        IValue* proxy = bindTargetProxy(invert);
        if (!proxy)
            return 1;
        return showOnConsole(nullptr, proxy, nullptr, kOrange, kCodeInvert);
    }
    default:
        return 1;
    }
}

int32 CSMFButton::bindAllBypass(IMixerObject* channel)
{
    const int32 result = bindByName(findChildByName(channel, "Channel EQ"), "bypass", "ALL BYPASS", kOrange, kCodeBypass);
    setColour(kAmber);
    return result;
}

// Two strips a band in the focus layouts: the even one carries the band's on and invert
// switches, the last odd one the EQ's bypass.
int32 CSMFButton::bindEqBandFor(IMixerObject* channel, int32 index)
{
    if (isLowerRow())
        return 1;
    // Strips 0, 2, 4 and 6 of the half serve bands 1 to 4: index 4 gives 4 / 2 + 1 = band 3. As
    // the lower row has already left, the position code is 2 or 3 here, which means on or invert.
    if (index % 2 == 0)
        return bindEqBand(channel, positionCode(), index / 2 + 1);
    if (index == kChannelHalf - 1 && isRightColumn())
        return bindAllBypass(channel);
    return 1;
}

int32 CSMFButton::bindEq()
{
    switch (layout()) {
    case kStripChannels:
        // Every strip shows the same band of its own channel, and the page selects it: page 0 is
        // band 1.
        return bindEqBand(m_stripChannel.get(), positionCode(), page() + 1);
    case kTwoChannels:
        return bindEqBandFor(layoutChannel(), indexInHalf());
    case kOneChannel:
        // The EQ occupies only the right half in this layout: strip 10 becomes index 2 and so band
        // 2, while strips 0 to 7 stay unbound.
        return m_stripIndex < kChannelHalf ? 1 : bindEqBandFor(layoutChannel(), m_stripIndex - kChannelHalf);
    }
    return 1;
}

// ---- insert slots ----

int32 CSMFButton::watchInsertSlot(IMixerObject* channel, int32 slot)
{
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && slot >= 0 ? inserts->getChild(slot) : nullptr;
    if (!entry)
        return 1;
    // Only the slot's on state is watched, so the button binds again when the slot is switched on
    // or off.
    watchForRebind(entry->findValue("on"));
    return 0;
}

int32 CSMFButton::bindInsertSlot(IMixerObject* channel, int32 columnCode, int32 slot)
{
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && slot >= 0 ? inserts->getChild(slot) : nullptr;
    if (!entry)
        return 1;
    // Column 0 switches the slot's real bypass value. Any other column gets a proxy that holds no
    // host state and exists so that a press can be noticed and open the slot.
    if (columnCode == 0) {
        setColour(kAmber);
        return bindByName(entry, "bypass", nullptr, kOrange, kCodeBypass);
    }
    setColour(kGreen);
    IValue* proxy = bindProxy();
    if (!proxy)
        return 1;
    proxy->setValueNotify(0, false);
    m_pressAction = kOpenInsert;
    return showOnConsole(nullptr, proxy, "Open Plugin Editor", kGreen, kCodeInsertEditor);
}

int32 CSMFButton::bindInsertsBypass(IMixerObject* channel)
{
    IMixerObject* inserts = findInsertsChild(channel);
    IValue* bypass = inserts ? inserts->findValue("bypass") : nullptr;
    if (!bypass)
        return 1;
    // The host's own bypass value becomes the switch, without a proxy. While it is disabled the
    // answer is 1, so the button shows itself dark.
    m_switchValue = bypass;
    return bypass->isEnabled() ? showOnConsole(inserts, bypass, nullptr, kOrange, kCodeBypass) : 1;
}

// A slot is shown when it is on, or on a MIDI channel when it holds an effect.
int32 CSMFButton::bindInsertAt(IMixerObject* channel, int32 slot)
{
    // Must come before the checks below: a slot that is off answers 1, and only this watch brings
    // the button back once the slot is switched on.
    watchInsertSlot(channel, slot);
    IMixerObject* inserts = findInsertsChild(channel);
    IMixerObject* entry = inserts && slot >= 0 ? inserts->getChild(slot) : nullptr;
    if (!entry)
        return 1;
    const bool on = integerOfValue(entry->findValue("on")) != 0;
    if (!on && !(isMidiChannel(channel) && insertSlotHasPlugin(channel, slot)))
        return 1;
    return bindInsertSlot(channel, isRightColumn() ? 1 : 0, slot);
}

int32 CSMFButton::bindInserts()
{
    // Decides whether strips and pages have to reach slots 8 to 15. With eight slots or fewer, one
    // half of the unit shows them all and the page is ignored in the two focus layouts.
    const bool sixteen = hostInsertSlots() > kChannelHalf;
    switch (layout()) {
    case kStripChannels:
        if (!isLowerRow())
            return bindInsertAt(m_stripChannel.get(), page());
        return isRightColumn() ? 1 : bindInsertsBypass(m_stripChannel.get());
    case kTwoChannels:
        if (!isLowerRow())
            return bindInsertAt(layoutChannel(), indexInHalf() + (sixteen ? kChannelHalf * page() : 0));
        return !isRightColumn() && indexInHalf() == 0 ? bindInsertsBypass(layoutChannel()) : 1;
    case kOneChannel:
        if (!isLowerRow()) {
            // With more than eight slots the strip index is the slot. Otherwise strips 8 to 15
            // show slots 0 to 7, and strips 0 to 7 come out negative and stay unbound.
            const int32 slot = sixteen ? m_stripIndex : m_stripIndex - kChannelHalf;
            return slot < 0 ? 1 : bindInsertAt(layoutChannel(), slot);
        }
        return !isRightColumn() && m_stripIndex == kChannelHalf ? bindInsertsBypass(layoutChannel()) : 1;
    }
    return 1;
}

// ---- cue sends ----

int32 CSMFButton::bindCueSend(IMixerObject* channel, int32 code, int32 cue)
{
    // The old object is unwatched before the member is replaced, since afterwards there would be
    // no pointer left to unwatch it with. This runs before the send is looked up, so the control
    // room is watched even when the channel has no such send.
    unwatch(m_controlRoom.get());
    m_controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
    watch(m_controlRoom.get());
    IMixerObject* foldbacks = findChildByName(channel, "Foldbacks");
    IMixerObject* send = foldbacks && cue >= 0 ? foldbacks->getChild(cue) : nullptr;
    if (!send)
        return 1;
    IValue* selection = selectorValue(UnitValues::stripFlag3);
    switch (code) {
    case 0:
        setColour(kGreen);
        return bindByName(send, "on", nullptr, kGreen, kCodeOn);
    case 1:
        setColour(kAmber);
        return bindByName(send, "prePost", nullptr, kOrange, kCodePrePost);
    case 2:
    case 3: {
        // The volume is only a test that the send has a level to show. The switch is a proxy,
        // because the button chooses between the level and pan views and writes nothing to the
        // send.
        if (!send->findValue("volume"))
            return 1;
        IValue* proxy = bindProxy();
        if (!proxy)
            return 1;
        m_pressAction = code == 2 ? kCueLevelView : kCuePanView;
        const int32 result = showOnConsole(nullptr, proxy, "", code == 2 ? kGreen : kRose,
            code == 2 ? kCodeCueLevel : kCodeCuePan);
        if (selection) {
            setColour(code == 2 ? kGreen : kRose);
            // Here 0 means the level view and nonzero the pan view, the reverse of the EQ
            // selection, where 0 picks the right-hand button.
            const bool shown = code == 2 ? selection->getValue() == 0 : selection->getValue() != 0;
            proxy->setValueNotify(shown ? 1 : 0, false);
        }
        return result;
    }
    default:
        return 1;
    }
}

int32 CSMFButton::bindCues()
{
    switch (layout()) {
    case kStripChannels:
        return bindCueSend(m_stripChannel.get(), positionCode(), page());
    case kTwoChannels:
        // Four strips of each half serve cues 0 to 3 of that half's channel. Only the lower row is
        // used, so the code is 0 or 1 and the views of codes 2 and 3 are not offered here.
        if (!isLowerRow() || indexInHalf() > 3)
            return 1;
        return bindCueSend(layoutChannel(), positionCode(), indexInHalf());
    case kOneChannel:
        if (!isLowerRow() || m_stripIndex < kChannelHalf || m_stripIndex > kChannelHalf + 3)
            return 1;
        // Strips 8 to 11 serve cues 0 to 3, again with the on and pre/post switches only.
        return bindCueSend(layoutChannel(), positionCode(), m_stripIndex - kChannelHalf);
    }
    return 1;
}

// ---- channel-strip modules ----

IValue* CSMFButton::moduleSlotValue(IMixerObject* channel, int32 module, const char8* name)
{
    // The check has to precede the table access: a module of -1 cast to size_t would index far
    // past the end.
    if (module < 0 || module >= kChannelModules)
        return nullptr;
    IMixerObject* slot = findChildByName(channel, kDynamicsSlots[size_t(module)]);
    return slot ? slot->findValue(name) : nullptr;
}

String CSMFButton::effectTypeText() const
{
    return valueString(m_effectType);
}

int32 CSMFButton::bindModuleOn(IMixerObject* slot)
{
    if (!slot)
        return 1;
    setColour(kAmber);
    m_pressAction = kModuleOn;
    // A rebind may move to another slot, so the previous on state is unwatched first. The new one
    // is watched to let the proxy follow changes made in the host.
    unwatch(m_slotOn.get());
    m_slotOn = slot->findValue("on");
    watch(m_slotOn.get());
    IValue* proxy = bindProxy();
    if (!proxy)
        return 1;
    if (m_slotOn) {
        IMixerObject* channel = layoutChannel();
        IValue* preInserts = channel ? channel->findValue("channelStripsPreInserts") : nullptr;
        IValue* freeze = channel ? channel->findValue("freeze") : nullptr;
        // The module cannot be switched while the channel is frozen with its strip modules placed
        // before the inserts. Both values must exist and be nonzero; either one alone leaves the
        // proxy enabled.
        if (preInserts && freeze && preInserts->getValue() != 0 && freeze->getValue() != 0)
            proxy->setEnabled(false);
        // Taken over without notification: the proxy's change would run the on state's
        // follow-up (loading or discarding the effect).
        proxy->setValueNotify(m_slotOn->getValue(), false);
    }
    const int32 result = showOnConsole(nullptr, proxy, nullptr, kGreen, kCodeOn);
    setColour(kGreen);
    return result;
}

// The object expected depends on the number: the module's slot for 0 and 1, the module child
// holding the tagged parameters from 2 up. Numbers beyond the table answer 1.
int32 CSMFButton::bindModuleParameter(IMixerObject* object, int32 number)
{
    if (!object)
        return 1;
    if (number == 0) {
        setColour(kAmber);
        return bindByName(object, "bypass", nullptr, kOrange, kCodeBypass);
    }
    if (number == 1)
        return bindModuleOn(object);
    const int32 index = number - kFirstTaggedParameter;
    if (index < 0 || index >= int32(kModuleParameters.size()))
        return 1;
    const ModuleParameter& parameter = kModuleParameters[size_t(index)];
    setColour(kAmber);
    // Set before binding because the press needs the value's maximum instead of a plain toggle.
    // This applies to numbers 8, 9 and 10.
    if (parameter.toMaximum)
        m_pressAction = kToggleMaximum;
    return bindTaggedValue(object, parameter.tag, m_hostGeneration ? parameter.newCode : parameter.oldCode);
}

int32 CSMFButton::bindModuleOnBypass(IMixerObject* channel, int32 module)
{
    if (module < 0 || module >= kChannelModules)
        return 1;
    IMixerObject* slot = findChildByName(channel, kDynamicsSlots[size_t(module)]);
    if (!slot)
        return 1;
    unwatch(m_effectType.get());
    // Kept for both columns, and needed by the on switch in particular: discardEffect writes to
    // this member when the module is switched off.
    m_effectType = slot->findValue("effectType");
    watch(m_effectType.get());
    if (!isRightColumn())
        return bindModuleParameter(slot, 1);
    IValue* on = slot->findValue("on");
    // Watched before its value is tested. The bypass is hidden while the module is off, and this
    // watch makes it appear when the module goes on.
    watchForRebind(on);
    if (integerOfValue(on) == 0)
        return 1;
    setColour(kAmber);
    return bindByName(slot, "bypass", nullptr, kOrange, kCodeBypass);
}

int32 CSMFButton::bindModulePage(IMixerObject* channel, int32 module, int32 firstStrip)
{
    // Strip 12 on a page starting at strip 8 has offset 4. With the compressor holding "Valve
    // Squeeze", its left button finds number 2, hence tag 4215; the right button finds no row and
    // stays unbound.
    const int32 offset = m_stripIndex - firstStrip;
    if (module < 0 || module >= kChannelModules || offset < 0 || offset >= kChannelHalf)
        return 1;
    if (offset == 0)
        return bindModuleOnBypass(channel, module);
    unwatch(m_effectType.get());
    m_effectType = moduleSlotValue(channel, module, "effectType");
    watch(m_effectType.get());
    if (!m_effectType)
        return 1;
    // A local copy of the text, which keeps the pointer passed in the loop valid until the search
    // ends.
    const std::u16string effect = valueText(m_effectType);
    for (const ModulePosition& position : kModulePositions) {
        if (position.module == module && position.offset == offset && position.right == isRightColumn()
            && effectIsOneOf(effect.c_str(), position.effects))
            return bindModuleParameter(findChildByName(channel, kModuleChildren[size_t(module)]), position.number);
    }
    return 1;
}

int32 CSMFButton::bindDynamicsStrip()
{
    IMixerObject* channel = m_stripChannel.get();
    // The page is the module. A page outside 0 to 4 needs no check here, because both
    // bindModuleOnBypass and moduleSlotValue reject it before a table is indexed.
    const int32 module = page();
    if (isLowerRow())
        return bindModuleOnBypass(channel, module);
    unwatch(m_effectType.get());
    m_effectType = moduleSlotValue(channel, module, "effectType");
    watch(m_effectType.get());
    if (!m_effectType)
        return 1;
    setColour(kAmber);
    const std::u16string effect = valueText(m_effectType);
    for (const DynamicsUpperRow& row : kDynamicsUpperRows) {
        if (row.module != module || !effectIsOneOf(effect.c_str(), row.effects))
            continue;
        const int32 number = isRightColumn() ? row.right : row.left;
        // A matching row ends the search even when its column holds -1: the compressor's left
        // button stays unbound, its right one gets number 17.
        return number < 0 ? 1 : bindModuleParameter(findChildByName(channel, kModuleChildren[size_t(module)]), number);
    }
    return 1;
}

// The module pages of a focus layout: which module each row of the page shows (-1 none).
int32 CSMFButton::bindDynamicsPages(IMixerObject* channel, int32 module, int32 firstStrip)
{
    return module < 0 ? 1 : bindModulePage(channel, module, firstStrip);
}

int32 CSMFButton::bindDynamics()
{
    const int32 pageNumber = page();
    const bool lower = isLowerRow();
    switch (layout()) {
    case kStripChannels:
        return bindDynamicsStrip();
    case kTwoChannels: {
        // Indexed by page, then by row with the upper one first. Page 1 shows the envelope shaper
        // above the saturator, page 2 the limiter above an unused row.
        constexpr int32 kTwoChannelPages[3][2] = { { kGateModule, kCompressorModule },
            { kEnvShaperModule, kSaturatorModule }, { kLimiterModule, -1 } };
        if (pageNumber < 0 || pageNumber > 2)
            return 1;
        const int32 first = m_stripIndex < kChannelHalf ? 0 : kChannelHalf;
        return bindDynamicsPages(layoutChannel(), kTwoChannelPages[pageNumber][lower ? 1 : 0], first);
    }
    case kOneChannel: {
        const bool right = m_stripIndex >= kChannelHalf;
        int32 module = -1;
        // Page 0 holds four modules, two per half: gate over compressor on strips 0 to 7, envelope
        // shaper over saturator on 8 to 15. Page 1 has only the limiter, in the upper row of the
        // left half.
        if (pageNumber == 0)
            module = right ? (lower ? kSaturatorModule : kEnvShaperModule) : (lower ? kCompressorModule : kGateModule);
        else if (pageNumber == 1 && !right && !lower)
            module = kLimiterModule;
        return bindDynamicsPages(layoutChannel(), module, right ? kChannelHalf : 0);
    }
    }
    return 1;
}

void CSMFButton::discardEffect()
{
    OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    IValue* ask = mixer ? mixer->findValue("askDiscardPlugin") : nullptr;
    // Without the question's setting nothing is written and the effect stays loaded, since the
    // user's choice could be neither suspended nor restored.
    if (!ask || !m_effectType)
        return;
    const int32 remembered = ask->getValue();
    // The order matters: the question is turned off, the effect type is set to 0, and only then
    // the user's setting returns. Restoring it earlier would let the host ask during the removal.
    // The writes notify so that the host acts on them.
    ask->setValueNotify(0, true);
    m_effectType->setValueNotify(0, true);
    ask->setValueNotify(remembered, true);
}

// ---- the overview of an edited channel ----

int32 CSMFButton::bindOverviewSplit(IMixerObject* channel)
{
    const int32 index = indexInHalf();
    const int32 column = isRightColumn() ? 1 : 0;
    // The upper four strips of the half serve the EQ bands with all four buttons: index 4 is band
    // 1, index 7 band 4.
    if (index >= kChannelBands)
        return bindEqBand(channel, positionCode(), index - 3);
    if (isLowerRow())
        return bindSendSwitch(channel, column, index);
    // Upper row of the first four strips: index 0 has no module, 1 the compressor, 2 the gate, 3
    // the limiter. Their lower row carries sends 0 to 3.
    constexpr int32 kSplitModules[kChannelBands] = { -1, kCompressorModule, kGateModule, kLimiterModule };
    return kSplitModules[index] < 0 ? 1 : bindModuleOnBypass(channel, kSplitModules[index]);
}

int32 CSMFButton::bindOverviewSpread(IMixerObject* channel)
{
    const int32 strip = m_stripIndex;
    const int32 column = isRightColumn() ? 1 : 0;
    const bool lower = isLowerRow();
    if (strip < kChannelHalf) {
        // The lower row of the left half spreads sends 0 to 7, one per strip.
        if (lower)
            return bindSendSwitch(channel, column, strip);
        if (strip == 0)
            return column == 0 ? bindInputSwitch(channel, 1, 2) : 1;
        // Strips 4 to 7 show cues 0 to 3. The column is passed as the position code, so the left
        // button is the cue's on switch and the right one its pre/post switch, although both sit
        // in the upper row.
        return strip >= 4 ? bindCueSend(channel, column, strip - 4) : 1;
    }
    switch (strip) {
    case 8:
        return lower ? 1 : bindModuleOnBypass(channel, kCompressorModule);
    case 9:
        return lower ? 1 : bindModuleOnBypass(channel, kGateModule);
    case 10:
        return bindModuleOnBypass(channel, lower ? kLimiterModule : kEnvShaperModule);
    case 11:
        return column == 0 ? bindInputSwitch(channel, 1, lower ? 1 : 0) : 1;
    default:
        // Strips 12 to 15 are left here and serve bands 1 to 4, strip 13 being band 2.
        return bindEqBand(channel, positionCode(), strip - 11);
    }
}

int32 CSMFButton::bindOverview()
{
    switch (layout()) {
    case kTwoChannels:
        return bindOverviewSplit(layoutChannel());
    case kOneChannel:
        return bindOverviewSpread(layoutChannel());
    // The overview needs an edited channel to spread out, so strips working on their own channels
    // bind nothing.
    case kStripChannels:
        break;
    }
    return 1;
}

} // namespace JLU
