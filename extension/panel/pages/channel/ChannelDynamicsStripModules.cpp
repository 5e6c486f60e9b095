/*
 * Keeps the layout of the dynamics strip's modules as constant tables and answers lookups in them.
 * A caller goes from a strip number to its module, with a type number on to one of the module's
 * effects, and with a value's index to the row saying which knob, switch, meter and label slot
 * show that value. The geometry functions then turn the position numbers of such a row into
 * rectangles local to the module, and its colour into a picture name. Rows refer to each other by
 * plain numbers, so reordering a table changes what those numbers mean. The host check stands
 * apart and works on the application's name and version text alone. There is no mutable state and
 * no required order of calls, and returned pointers lead into static tables, so callers never free
 * them.
 */
#include "extension/panel/pages/channel/ChannelDynamicsStripModules.h"

#include "platform/system/Assert.h"

using namespace Quillmark;
using Modules = ChannelDynamicsStripModules;
using Parameter = Modules::Parameter;
using Effect = Modules::Effect;
using Colour = Modules::KnobColour;
using Row = Modules::LabelRow;

namespace {

// Marks a position or index that a row lacks. Zero can't serve for this, since 0 is a valid knob
// position and a valid switch number.
constexpr int32 kNo = Modules::kNone;
// A version number beyond which the digits are not read further.
constexpr int32 kMaxVersion = 1 << 24;

// Module-local top-left corners.
constexpr Point kKnobCorners[Modules::kKnobPositions] = { { 19, 35 }, { 98, 88 }, { 19, 159 }, { 98, 159 },
    { 19, 212 }, { 98, 212 }, { 19, 265 }, { 98, 265 } };

// Indexed directly by the value of KnobColour, so the order here must follow the enumerators, and
// a new colour needs its picture at the matching place.
constexpr const char8* kKnobPictures[] = { "ch_dyn_knob_red", "ch_dyn_knob_green", "ch_dyn_knob_blue",
    "ch_dyn_knob_gray" };

constexpr const char8* kMeter3Colour = "ch_dyn_meter_3color";
constexpr const char8* kMeterLed = "ch_dyn_meter_led";
constexpr const char8* kMeterYellow = "ch_dyn_meter_yellow";

// A value on a knob with its slot's first text.
constexpr Parameter knob(int32 index, Colour colour, int32 knob, int32 slot, const char8* text, uint32 style = 0)
{
    // The two null pictures are the indicator's and the meter's: this row draws a knob and nothing
    // else.
    return { index, knob, colour, kNo, nullptr, nullptr, slot, Row::kMain, text, style, 0 };
}

// A value on a knob that also drives the meter.
constexpr Parameter knobAndMeter(int32 index, Colour colour, int32 knob, const char8* meter, int32 slot,
    const char8* text)
{
    // One row fills both the knob and the meter field, because a single value feeds both. Two rows
    // with the same index would not do: the lookup by index stops at the first.
    return { index, knob, colour, kNo, nullptr, meter, slot, Row::kMain, text, 0, 0 };
}

// A value on an indicator over the module's switch, in a second or third row of its slot.
constexpr Parameter indicator(int32 index, const char8* picture, int32 paramSwitch, int32 slot, Row row,
    const char8* icon, int32 proxy = 0)
{
    // The text field carries the name of an icon here, not words to print. The colour is only a
    // filler, as the row has no knob.
    return { index, kNo, Colour::kGray, paramSwitch, picture, nullptr, slot, row, icon, 0, proxy };
}

constexpr Parameter meter(int32 index, const char8* picture)
{
    // Without a slot, a label row and a text, the value appears on the meter alone and takes no
    // place among the labels.
    return { index, kNo, Colour::kGray, kNo, nullptr, picture, kNo, Row::kNone, nullptr, 0, 0 };
}

// The module's parameter switches; Saturation's second serves "Reel Warmth", its third "Fluxreel II".
constexpr Point kGateSwitches[] = { { 87, 42 }, { 8, 95 }, { 87, 219 }, { 8, 272 } };
// Indicator rows name these corners by position: the switch number 2 of "Plain Squeeze" puts its
// indicator at (8, 219). Add new corners at the end, since one inserted earlier would shift the
// indicators of all three compressor types.
constexpr Point kCompressorSwitches[] = { { 87, 42 }, { 87, 166 }, { 8, 219 }, { 8, 272 } };
constexpr Point kToolsSwitches[] = { { 87, 42 }, { 87, 166 }, { 8, 272 }, { 87, 272 } };
// Entries 1 and 2 share a corner, which works because no effect of this module uses both.
constexpr Point kSaturationSwitches[] = { { 87, 42 }, { 8, 95 }, { 8, 95 }, { 8, 219 }, { 8, 272 } };
constexpr Point kLimiterSwitches[] = { { 8, 95 }, { 8, 166 } };

// The first number of a row is the value's index in the effect, the third the knob position in the
// picture, the fourth the label slot. Position and slot are independent: "Range" sits at position
// 3 but in slot 4. In all these tables the slots run from 1 to 6.
constexpr Parameter kQuietkeeper[] = {
    knob(2, Colour::kBlue, 0, 1, "Threshold"),
    knob(3, Colour::kRed, 2, 3, "Attack"),
    knob(4, Colour::kBlue, 1, 2, "Release", 4),
    indicator(5, "ch_dyn_btn_ar", 1, 2, Row::kSecond, "label_icon_ar"),
    knob(6, Colour::kGreen, 4, 5, "F"),
    knob(7, Colour::kGreen, 7, 6, "Q"),
    indicator(8, "ch_dyn_btn_af", 2, 5, Row::kThird, "label_icon_af"),
    indicator(9, "ch_dyn_btn_lst", 3, 6, Row::kSecond, "label_icon_lst"),
    indicator(10, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
    meter(11, kMeter3Colour),
    knob(12, Colour::kRed, 3, 4, "Range"),
};

constexpr Parameter kPlainSqueeze[] = {
    knob(2, Colour::kBlue, 0, 1, "Threshold"),
    knob(3, Colour::kGray, 1, 2, "Ratio"),
    knob(4, Colour::kRed, 2, 3, "Attack", 3),
    knob(5, Colour::kBlue, 5, 4, "Release", 4),
    indicator(6, "ch_dyn_btn_ar", 2, 4, Row::kSecond, "label_icon_ar"),
    knob(7, Colour::kGray, 7, 5, "Makeup"),
    indicator(8, "ch_dyn_btn_am", 3, 5, Row::kSecond, "label_icon_am"),
    meter(9, kMeterLed),
    indicator(10, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
};

// Indexes may have gaps, here 4 and 10 to 15, because rows are found by comparing their index and
// not by their place in the array.
constexpr Parameter kValveSqueeze[] = {
    knob(2, Colour::kRed, 6, 5, "Drive"),
    knob(3, Colour::kGray, 0, 1, "Input"),
    knob(5, Colour::kRed, 2, 3, "Attack", 3),
    knob(6, Colour::kBlue, 5, 4, "Release", 4),
    indicator(7, "ch_dyn_btn_ar", 2, 4, Row::kSecond, "label_icon_ar"),
    knob(8, Colour::kGray, 1, 2, "Output"),
    knob(9, Colour::kGreen, 7, 6, "Mix"),
    meter(16, kMeterLed),
    indicator(17, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
};

// An index has meaning only together with its effect: 3 is the punch indicator here, the ratio in
// "Plain Squeeze" and the input in "Valve Squeeze".
constexpr Parameter kRetroSqueeze[] = {
    knob(2, Colour::kGray, 0, 1, "Input"),
    indicator(3, "ch_dyn_btn_pnch", 1, 3, Row::kThird, "label_icon_pnch"),
    knob(4, Colour::kRed, 2, 3, "Attack", 3),
    knob(5, Colour::kBlue, 5, 4, "Release", 4),
    indicator(6, "ch_dyn_btn_ar", 2, 4, Row::kSecond, "label_icon_ar"),
    knob(7, Colour::kGray, 1, 2, "Output"),
    meter(9, kMeterLed),
    indicator(10, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
};

constexpr Parameter kTransientForm[] = {
    knob(2, Colour::kRed, 0, 1, "Attack"),
    knob(3, Colour::kGray, 2, 3, "Length"),
    knob(4, Colour::kBlue, 1, 2, "Release"),
    knob(5, Colour::kGray, 5, 4, "Output"),
    indicator(6, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
};

// The only table with proxy numbers other than 0; its three indicators carry 1, 2 and 3.
constexpr Parameter kSibilTamer[] = {
    knob(2, Colour::kGray, 0, 1, "Reduction"),
    knob(3, Colour::kBlue, 2, 3, "Threshold"),
    knob(4, Colour::kBlue, 1, 2, "Release"),
    knob(5, Colour::kGreen, 4, 4, "LF"),
    knob(6, Colour::kGreen, 5, 5, "HF"),
    indicator(7, "ch_dyn_btn_solo", 2, 4, Row::kSecond, "label_icon_solo", 1),
    indicator(8, "ch_dyn_btn_diff", 3, 5, Row::kSecond, "label_icon_diff", 2),
    indicator(9, "ch_dyn_btn_at", 1, 3, Row::kThird, "label_icon_at", 3),
    meter(10, kMeterLed),
    indicator(11, "ch_dyn_btn_sc", 0, 1, Row::kThird, "label_icon_sc"),
};

constexpr Parameter kFluxreel[] = {
    knobAndMeter(2, Colour::kRed, 0, kMeterYellow, 1, "Saturation"),
    indicator(3, "ch_dyn_btn_dual", 0, 1, Row::kThird, "label_icon_dual"),
    knob(4, Colour::kGreen, 5, 5, "HF-Adjust"),
    indicator(5, "ch_dyn_btn_hf", 4, 5, Row::kThird, "label_icon_hf"),
    knob(6, Colour::kGray, 1, 2, "Output"),
    knob(7, Colour::kGreen, 2, 3, "LF"),
    knob(8, Colour::kGreen, 3, 4, "HF"),
    indicator(9, "ch_dyn_btn_solo", 3, 5, Row::kSecond, "label_icon_solo"),
    indicator(10, "ch_dyn_btn_sat_s", 2, 2, Row::kSecond, "label_icon_sat"),
};

constexpr Parameter kReelWarmth[] = {
    knobAndMeter(2, Colour::kRed, 0, kMeterYellow, 1, "Drive"),
    indicator(3, "ch_dyn_btn_dual", 0, 1, Row::kThird, "label_icon_dual"),
    indicator(4, "ch_dyn_btn_ag", 1, 2, Row::kSecond, "label_icon_ag"),
    knob(5, Colour::kGreen, 2, 3, "LF", 5),
    knob(6, Colour::kGreen, 3, 4, "HF"),
    knob(7, Colour::kGray, 1, 2, "Output"),
};

constexpr Parameter kValveWarmth[] = {
    knobAndMeter(2, Colour::kRed, 0, kMeterYellow, 1, "Drive"),
    knob(3, Colour::kGreen, 2, 3, "LF", 5),
    knob(4, Colour::kGreen, 3, 4, "HF", 5),
    knob(5, Colour::kRed, 1, 2, "Output"),
};

constexpr Parameter kHardstopClamp[] = {
    knob(2, Colour::kBlue, 0, 1, "Threshold"),
    knob(3, Colour::kBlue, 1, 2, "Release"),
    indicator(4, "ch_dyn_btn_ar", 0, 2, Row::kSecond, "label_icon_ar"),
    meter(5, kMeterLed),
};

constexpr Parameter kLoudlift[] = {
    knob(2, Colour::kGreen, 0, 1, "Optimize"),
    knob(3, Colour::kGreen, 2, 3, "Mix"),
    knob(4, Colour::kGray, 1, 2, "Output"),
    meter(5, kMeterLed),
};

constexpr Parameter kPlainClamp[] = {
    knob(2, Colour::kGray, 0, 1, "Input"),
    knob(3, Colour::kGray, 1, 2, "Output"),
    knob(4, Colour::kBlue, 3, 3, "Release"),
    indicator(5, "ch_dyn_btn_ar", 1, 3, Row::kSecond, "label_icon_ar"),
    meter(6, kMeterLed),
};

// An effect type without the Compressor's preview values.
constexpr Effect effect(const char8* name, const char8* title, const char8* background, int32 preset,
    int32 bypass, std::span<const Parameter> parameters)
{
    // Both background fields get the same picture. An effect with two different ones, such as
    // "Quietkeeper", has to be written out in full.
    return { name, title, background, background, kNo, preset, bypass, parameters, kNo, kNo, kNo };
}

// The 12 before the preset and bypass indexes is the index of the "Range" row, a field that the
// other effects leave at kNo.
constexpr Effect kGateEffects[] = {
    { "Quietkeeper", "ch_dyn_btn_quietkeeper", "ch_dyn_quiet_keeper2_back", "ch_dyn_quiet_keeper_back", 12, 13,
        14, kQuietkeeper, kNo, kNo, kNo },
};

// The last three numbers are the preview's indexes: threshold or input, ratio, gain reduction.
// "Plain Squeeze" has 2, 3 and 9, its "Threshold", "Ratio" and meter rows; the other two types
// have no ratio. They repeat indexes from the parameter tables, so change both together.
constexpr Effect kCompressorEffects[] = {
    { "Plain Squeeze", "ch_dyn_btn_plainsqueeze", "ch_dyn_plain_squeeze_back", "ch_dyn_plain_squeeze_back", kNo,
        11, 12, kPlainSqueeze, 2, 3, 9 },
    { "Valve Squeeze", "ch_dyn_btn_valvecomp", "ch_dyn_valve_comp_back", "ch_dyn_valve_comp_back", kNo, 18, 19,
        kValveSqueeze, 3, kNo, 16 },
    { "RetroSqueeze", "ch_dyn_btn_retrocomp", "ch_dyn_Retro_comp_back", "ch_dyn_Retro_comp_back", kNo, 11, 12,
        kRetroSqueeze, 2, kNo, 9 },
};

constexpr Effect kToolsEffects[] = {
    effect("TransientForm", "ch_dyn_btn_transientform", "ch_dyn_transient_form_back", 7, 8, kTransientForm),
    effect("SibilTamer", "ch_dyn_btn_sibiltamer", "ch_dyn_sibiltamer_back", 12, 13, kSibilTamer),
};

// A type number is the place in this array plus one, so "Reel Warmth" is type 2. In every effect
// the preset index follows the highest parameter index and the bypass comes next: here 7, then 8
// and 9.
constexpr Effect kSaturationEffects[] = {
    effect("Fluxreel II", "ch_dyn_btn_fluxreel", "ch_dyn_fluxreel_back", 11, 12, kFluxreel),
    effect("Reel Warmth", "ch_dyn_btn_reelwarmth", "ch_dyn_reel_warmth_back", 8, 9, kReelWarmth),
    effect("Valve Warmth", "ch_dyn_btn_valvesat", "ch_dyn_valve_saturation_back", 6, 7, kValveWarmth),
};

constexpr Effect kLimiterEffects[] = {
    effect("Hardstop Clamp", "ch_dyn_btn_hardstop", "ch_dyn_hardstop_clamp_back", 6, 7, kHardstopClamp),
    effect("Loudlift", "ch_dyn_btn_loudlift", "ch_dyn_loudlift_back", 6, 7, kLoudlift),
    effect("Plain Clamp", "ch_dyn_btn_plainclamp", "ch_dyn_plain_clamp_back", 7, 8, kPlainClamp),
};

// The strip number is the row's place, so Gate is 0 and Limiter 4. The switches and effects are
// spans over the arrays above, which must therefore keep static storage.
constexpr Modules::Module kModules[Modules::kStripCount] = {
    { "Gate", 3, "Channel Gate Slot", "ch_dyn_btn_gate", "ch_dyn_btn_gate", "Gate Type", "Gate Type", 22,
        kGateSwitches, kGateEffects, false },
    { "Compressor", 4, "Channel Compressor Slot", "ch_dyn_btn_comp", "ch_dyn_btn_comp", "Comp Type", "Comp Type", 1,
        kCompressorSwitches, kCompressorEffects, true },
    { "Tools", 5, "Channel EnvShaper Slot", "ch_dyn_btn_tools", "ch_dyn_btn_trans", "Tools Type", "Shaper Type", 1,
        kToolsSwitches, kToolsEffects, false },
    { "Saturation", 6, "Channel Saturator Slot", "ch_dyn_btn_sat", "ch_dyn_btn_sat", "Sat Type", "Sat Type", 22,
        kSaturationSwitches, kSaturationEffects, false },
    { "Limiter", 7, "Channel Limiter Slot", "ch_dyn_btn_limit", "ch_dyn_btn_limit", "Limit Type", "Limit Type", 2,
        kLimiterSwitches, kLimiterEffects, false },
};

// The hosts whose strips have the Tools module, from which version on.
struct ToolsHost {
    std::string_view name;
    int32 firstVersion;
};

constexpr ToolsHost kToolsHosts[] = { { "Lumbra", 8 }, { "Tessly", 7 } };

// The first decimal integer from the text's last blank on, -1 without one.
int32 versionNumber(std::string_view text)
{
    // Searching from the last blank skips digits inside the name itself: "Studio 5 8.1" gives 8,
    // not 5.
    const size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos)
        return -1;
    const size_t digit = text.find_first_of("0123456789", blank);
    if (digit == std::string_view::npos)
        return -1;
    int32 number = 0;
    // Reading stops at the first character that is no digit, so "Lumbra 12.0.3" gives 12. The size
    // is tested first because a string_view need not end in a zero character.
    for (size_t i = digit; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Tested before the multiplication to keep it from overflowing: the largest number let
        // through, 16777216, grows to at most 167772169, which fits an int32.
        if (number > kMaxVersion)
            return kMaxVersion;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

Rect cornerRect(const Point& corner, int32 width, int32 height)
{
    // The right and bottom edges are the corner plus the size, so the corner arrays need to hold
    // only one point per control.
    return { corner.x, corner.y, corner.x + width, corner.y + height };
}

} // namespace

const Modules::Module* ChannelDynamicsStripModules::module(int32 strip)
{
    if (strip < 0 || strip >= kStripCount)
        return nullptr;
    return &kModules[strip];
}

const Effect* ChannelDynamicsStripModules::effect(int32 strip, int32 type)
{
    const Module* row = module(strip);
    // Types count from 1, so type 0, meaning no effect, ends here with null, as does an unknown
    // strip.
    if (!row || type < 1 || type > int32(row->effects.size()))
        return nullptr;
    return &row->effects[size_t(type - 1)];
}

const Parameter* ChannelDynamicsStripModules::parameter(const Effect& effect, int32 index)
{
    // The loop variable must stay a reference: the address returned is that of the table's row,
    // and a copy would be gone on return. It also stays valid after the caller's Effect object is
    // gone, since the span only views the table.
    for (const Parameter& row : effect.parameters) {
        if (row.index == index)
            return &row;
    }
    return nullptr;
}

Rect ChannelDynamicsStripModules::knobRect(int32 knob)
{
    // Rows for indicators and meters have kNo as their knob, so callers must test for that before
    // asking for a rectangle.
    QM_ASSERT(knob >= 0 && knob < kKnobPositions, "a knob lies at one of the column's knob positions");
    return cornerRect(kKnobCorners[knob], kKnobSize, kKnobSize);
}

Rect ChannelDynamicsStripModules::switchRect(const Module& module, int32 paramSwitch)
{
    // The valid range depends on the module: 0 to 4 for Saturation, but only 0 and 1 for Limiter.
    QM_ASSERT(paramSwitch >= 0 && paramSwitch < int32(module.switches.size()), "the switch is one of the module's");
    return cornerRect(module.switches[size_t(paramSwitch)], kIndicatorWidth, kIndicatorHeight);
}

const char8* ChannelDynamicsStripModules::knobPicture(KnobColour colour)
{
    return kKnobPictures[size_t(colour)];
}

bool ChannelDynamicsStripModules::hostHasTools(std::string_view applicationName, std::string_view versionText)
{
    for (const ToolsHost& host : kToolsHosts) {
        // The name must match exactly, including case. A version text without a readable number
        // gives -1, which is below every first version, so the answer is false: "Tessly 7.2"
        // passes, "Lumbra 7.2" and a bare "Lumbra" don't.
        if (host.name == applicationName)
            return versionNumber(versionText) >= host.firstVersion;
    }
    return false;
}
