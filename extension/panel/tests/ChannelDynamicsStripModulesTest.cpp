/*
 * Checks the constant tables behind the channel strip's dynamics modules: knob texts, positions,
 * switches, pictures and the host versions that offer the tools module. The tests reach the tables
 * through three lookups: a module by strip, an effect by strip and type, and a parameter by its
 * index within an effect. Strips count from 0 and types from 1, and a lookup outside the tables
 * gives nullptr, so the tests can compare before they dereference. The tests share no state and
 * can run in any order; only the last one loads the panel skin, because it compares the table
 * entries with real bitmaps.
 */
#include "extension/panel/pages/channel/ChannelDynamicsStripModules.h"

#include "extension/panel/tests/PanelPageTest.h"
#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/UBitmap.h"

#include "base/core/string/String.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quillmark;
using Modules = ChannelDynamicsStripModules;
using Row = Modules::LabelRow;

namespace {

// The knob labels of an effect type: "slot:text" of each main row (with "/style" when it has
// one), then "slot+icon" for a second row and "slot++icon" for a third, in table order.
std::string knobLabels(const Modules::Effect& effect)
{
    // The whole layout of a type becomes one string, so a moved, renamed or reordered knob shows
    // up as a single readable difference. For example, a main row in slot 2 with text Release and
    // style 4, followed by a second row there with label_icon_ar, gives "2:Release/4 2+ar".
    std::string labels;
    for (const Modules::Parameter& parameter : effect.parameters) {
        // Parameters without a label row are skipped before the separator is added, so they leave
        // no stray space in the string.
        if (parameter.row == Row::kNone)
            continue;
        if (!labels.empty())
            labels += ' ';
        labels += std::to_string(parameter.slot);
        if (parameter.row == Row::kMain) {
            labels += ':' + std::string(parameter.label);
            // Style 0 means no special style and is left out, so a plain label stays as short as
            // "1:Threshold".
            if (parameter.style)
                labels += '/' + std::to_string(parameter.style);
            continue;
        }
        labels += parameter.row == Row::kSecond ? "+" : "++";
        // On the second and third rows the label is a picture name, not a text. The first 11
        // characters are cut off by count without being compared, so a name shorter than the
        // prefix makes substr throw std::out_of_range.
        labels += std::string(parameter.label).substr(std::string("label_icon_").size());
    }
    return labels;
}

// One expected row for each effect type. The labels must follow the order of the parameter table,
// not the slot order: the Gate's row lists slot 3 before slot 2.
struct TypeLabels {
    int32 strip;
    int32 type;
    const char* name;
    const char* labels;
};

TEST(ChannelDynamicsStripModulesTest, EachEffectTypeGivesItsKnobLabels)
{
    const TypeLabels cases[] = {
        { Modules::kGate, 1, "Quietkeeper",
            "1:Threshold 3:Attack 2:Release/4 2+ar 5:F 6:Q 5++af 6+lst 1++sc 4:Range" },
        { Modules::kCompressor, 1, "Plain Squeeze",
            "1:Threshold 2:Ratio 3:Attack/3 4:Release/4 4+ar 5:Makeup 5+am 1++sc" },
        { Modules::kCompressor, 2, "Valve Squeeze",
            "5:Drive 1:Input 3:Attack/3 4:Release/4 4+ar 2:Output 6:Mix 1++sc" },
        { Modules::kCompressor, 3, "RetroSqueeze", "1:Input 3++pnch 3:Attack/3 4:Release/4 4+ar 2:Output 1++sc" },
        { Modules::kTools, 1, "TransientForm", "1:Attack 3:Length 2:Release 4:Output 1++sc" },
        { Modules::kTools, 2, "SibilTamer",
            "1:Reduction 3:Threshold 2:Release 4:LF 5:HF 4+solo 5+diff 3++at 1++sc" },
        { Modules::kSaturation, 1, "Fluxreel II",
            "1:Saturation 1++dual 5:HF-Adjust 5++hf 2:Output 3:LF 4:HF 5+solo 2+sat" },
        { Modules::kSaturation, 2, "Reel Warmth", "1:Drive 1++dual 2+ag 3:LF/5 4:HF 2:Output" },
        { Modules::kSaturation, 3, "Valve Warmth", "1:Drive 3:LF/5 4:HF/5 2:Output" },
        { Modules::kLimiter, 1, "Hardstop Clamp", "1:Threshold 2:Release 2+ar" },
        { Modules::kLimiter, 2, "Loudlift", "1:Optimize 3:Mix 2:Output" },
        { Modules::kLimiter, 3, "Plain Clamp", "1:Input 2:Output 3:Release 3+ar" },
    };
    for (const TypeLabels& entry : cases) {
        const Modules::Effect* effect = Modules::effect(entry.strip, entry.type);
        // The pointer is dereferenced on the following lines, so a missing type ends the test here
        // and the remaining rows are not checked.
        ASSERT_NE(effect, nullptr) << entry.name;
        EXPECT_STREQ(effect->name, entry.name);
        EXPECT_EQ(knobLabels(*effect), entry.labels) << entry.name;
    }
}

TEST(ChannelDynamicsStripModulesTest, TypesOutsideTheTablesHaveNoRow)
{
    // Type 0 stands for an empty module and has no table row, so the valid types of a strip run
    // from 1 up to its number of effects. The Gate has one effect, hence 2 is already outside.
    EXPECT_EQ(Modules::effect(Modules::kGate, 0), nullptr);
    EXPECT_EQ(Modules::effect(Modules::kGate, 2), nullptr);
    EXPECT_EQ(Modules::effect(Modules::kTools, 3), nullptr);
    EXPECT_EQ(Modules::effect(Modules::kLimiter, 4), nullptr);
    // A negative strip has to be refused as well as one past the end, so both bounds are covered.
    EXPECT_EQ(Modules::effect(-1, 1), nullptr);
    EXPECT_EQ(Modules::module(Modules::kStripCount), nullptr);
    const Modules::Effect* loudlift = Modules::effect(Modules::kLimiter, 2);
    // The on value belongs to the module and not to an effect's parameters, so looking it up as a
    // parameter finds nothing.
    EXPECT_EQ(Modules::parameter(*loudlift, Modules::kOnIndex), nullptr);
    EXPECT_EQ(Modules::parameter(*loudlift, 6), nullptr);
    EXPECT_EQ(Modules::parameter(*Modules::effect(Modules::kCompressor, 2), 4), nullptr)
        << "Valve Squeeze does not take index 4";
}

// Faults a table can hold unseen by the labels: a value taken twice, a slot row given twice, an
// indicator over no switch of its module, a knob off the column, preset and bypass inside the
// parameters.
TEST(ChannelDynamicsStripModulesTest, EveryTypeTableIsConsistent)
{
    for (int32 strip = 0; strip < Modules::kStripCount; ++strip) {
        const Modules::Module& module = *Modules::module(strip);
        // The part kind follows from the strip's position: 3 for strip 0, 4 for strip 1 and so on.
        // Reordering the modules therefore means changing their part kinds too.
        EXPECT_EQ(module.partKind, 3 + strip) << module.name;
        for (int32 type = 1; type <= int32(module.effects.size()); ++type) {
            const Modules::Effect& effect = *Modules::effect(strip, type);
            // The three sets start empty for each effect type, so two types may reuse an index,
            // slot or knob position, but one type may not. A duplicate is noticed because insert
            // then returns false in its second member.
            std::set<int32> indices;
            std::set<std::pair<int32, Row>> rows;
            std::set<int32> knobs;
            for (const Modules::Parameter& parameter : effect.parameters) {
                // Parameter indices lie strictly between the effect type's index and the preset's.
                // With the bypass checked below to be the preset's index plus one, neither can
                // collide with a parameter.
                EXPECT_GT(parameter.index, Modules::kEffectTypeIndex) << effect.name;
                EXPECT_LT(parameter.index, effect.presetIndex) << effect.name;
                EXPECT_TRUE(indices.insert(parameter.index).second) << effect.name << " " << parameter.index;
                if (parameter.row != Row::kNone) {
                    // Slots 1 to 6 are the ones a table may fill. The strip page puts the effect
                    // type on slot 0 and, for the Compressor, the compressor page's knob value on
                    // slot 7.
                    EXPECT_GE(parameter.slot, 1) << effect.name;
                    EXPECT_LE(parameter.slot, 6) << effect.name;
                    EXPECT_TRUE(rows.insert({ parameter.slot, parameter.row }).second)
                        << effect.name << " slot " << parameter.slot;
                }
                if (parameter.knob != Modules::kNone) {
                    EXPECT_LT(parameter.knob, Modules::kKnobPositions) << effect.name;
                    EXPECT_TRUE(knobs.insert(parameter.knob).second) << effect.name;
                }
                // A switch and its indicator picture come together or not at all. The switch
                // number is an index into the module's own list, which the module's effect types
                // share.
                EXPECT_EQ(parameter.paramSwitch != Modules::kNone, parameter.indicator != nullptr) << effect.name;
                if (parameter.paramSwitch != Modules::kNone) {
                    EXPECT_LT(parameter.paramSwitch, int32(module.switches.size())) << effect.name;
                }
                // Only Tools type 2 uses a proxy, and there exactly the parameters whose indicator
                // is not the ch_dyn_btn_sc one; everywhere else it must be 0. The indicator is
                // tested before it becomes a std::string, since building one from a null pointer
                // is undefined.
                EXPECT_EQ(parameter.proxy != 0, strip == Modules::kTools && type == 2 && parameter.indicator && std::string(parameter.indicator) != "ch_dyn_btn_sc")
                    << effect.name;
            }
            EXPECT_EQ(effect.bypassIndex, effect.presetIndex + 1) << effect.name;
        }
    }
}

TEST(ChannelDynamicsStripModulesTest, SaturationTypesUseTheirOwnSwitchOfTheSharedPlace)
{
    const Modules::Module& saturation = *Modules::module(Modules::kSaturation);
    // The second argument is the parameter's index, not its position in the table, so gaps between
    // indices are allowed.
    const Modules::Parameter* satS = Modules::parameter(*Modules::effect(Modules::kSaturation, 1), 10);
    const Modules::Parameter* autoGain = Modules::parameter(*Modules::effect(Modules::kSaturation, 2), 4);
    ASSERT_TRUE(satS && autoGain);
    // Two separate switches occupy one rectangle. That works because a module holds one effect
    // type at a time, so the loaded type decides which of the two is shown.
    EXPECT_NE(satS->paramSwitch, autoGain->paramSwitch);
    EXPECT_EQ(Modules::switchRect(saturation, satS->paramSwitch), Rect(8, 95, 68, 129));
    EXPECT_EQ(Modules::switchRect(saturation, autoGain->paramSwitch), Rect(8, 95, 68, 129));
    const Modules::Parameter* release = Modules::parameter(*Modules::effect(Modules::kLimiter, 3), 5);
    EXPECT_EQ(Modules::switchRect(*Modules::module(Modules::kLimiter), release->paramSwitch), Rect(8, 166, 68, 200));
    const Modules::Parameter* releaseKnob = Modules::parameter(*Modules::effect(Modules::kLimiter, 3), 4);
    // Rectangles are given as left, top, right, bottom and relative to the module's column. This
    // one is a square of 136 - 98 = 38, and the page adds the column's left and top to place it.
    EXPECT_EQ(Modules::knobRect(releaseKnob->knob), Rect(98, 159, 136, 197));
}

TEST(ChannelDynamicsStripModulesTest, ModuleRowsAndTheirPictures)
{
    const Modules::Module& gate = *Modules::module(Modules::kGate);
    const Modules::Effect& quietkeeper = *Modules::effect(Modules::kGate, 1);
    EXPECT_STREQ(quietkeeper.background, "ch_dyn_quiet_keeper2_back");
    EXPECT_STREQ(quietkeeper.alternateBackground, "ch_dyn_quiet_keeper_back");
    EXPECT_EQ(quietkeeper.alternateIndex, 12);
    EXPECT_EQ(gate.colourCode, 22);
    // This meter picture is the one with three frames; the skin test below expects 16 frames of
    // any other meter.
    EXPECT_STREQ(Modules::parameter(quietkeeper, 11)->meter, "ch_dyn_meter_3color");
    const Modules::Parameter& drive = *Modules::parameter(*Modules::effect(Modules::kSaturation, 1), 2);
    EXPECT_STREQ(drive.meter, "ch_dyn_meter_yellow") << "the Saturation meter shows the drive itself";
    EXPECT_STREQ(Modules::knobPicture(drive.colour), "ch_dyn_knob_red");
    const Modules::Module& tools = *Modules::module(Modules::kTools);
    EXPECT_STREQ(tools.typeLabel, "Tools Type");
    // The strip page's tests expect this text on slot 0 for the Tools module, so changing it here
    // changes what they must expect.
    EXPECT_STREQ(tools.typeLabelWithoutTools, "Shaper Type");
    EXPECT_STREQ(tools.titleWithoutTools, "ch_dyn_btn_trans");
    EXPECT_TRUE(Modules::module(Modules::kCompressor)->eighthKnobToCompressorPage);
    EXPECT_FALSE(Modules::module(Modules::kLimiter)->eighthKnobToCompressorPage);
    const Modules::Effect& plain = *Modules::effect(Modules::kCompressor, 1);
    // The preview fields hold parameter indices. Type 1 has a ratio parameter at index 3, while
    // type 2 has no ratio knob, so its field is kNone and must not be used for a lookup.
    EXPECT_EQ(plain.previewLevel, 2);
    EXPECT_EQ(plain.previewRatio, 3);
    EXPECT_EQ(plain.previewReduction, 9);
    const Modules::Effect& valve = *Modules::effect(Modules::kCompressor, 2);
    EXPECT_EQ(valve.previewLevel, 3);
    EXPECT_EQ(valve.previewRatio, Modules::kNone);
    EXPECT_EQ(valve.previewReduction, 16);
}

TEST(ChannelDynamicsStripModulesTest, ToolsModuleByHostAndVersion)
{
    struct Case {
        const char* name;
        const char* version;
        bool tools;
    };
    // Names are matched with case. The two hosts treat an unreadable version differently: for the
    // first, "Version x12" still counts as having the tools, while for the second a missing prefix
    // or number means no tools. The last row has 20 digits, beyond a 64-bit integer, and must
    // still count as a high version instead of wrapping round to a low one.
    const Case cases[] = {
        { "Lumbra", "Version 8.0.10", true },
        { "Lumbra", "Version 7.5", false },
        { "Tessly", "Version 6", false },
        { "Tessly", "Version 7", true },
        { "Tessly", "7", false },
        { "Tessly", "Version ", false },
        { "Lumbra", "Version x12", true },
        { "lumbra", "Version 9", false },
        { "Other", "Version 99", false },
        { "Lumbra", "Version 99999999999999999999", true },
    };
    for (const Case& entry : cases)
        EXPECT_EQ(Modules::hostHasTools(entry.name, entry.version), entry.tools) << entry.name << " " << entry.version;
}

// Every picture the tables name is a bitmap of the module's skin of the size its film strip
// needs: knobs of 120 frames, indicators of 2, titles of 4 (a toggle's), the meters' frames.
TEST(ChannelDynamicsStripModulesTest, TheSkinHoldsEveryPictureOfTheTables)
{
    ASSERT_TRUE(PanelTest::loadPanelSkin());
    BitmapLoader loader;
    auto expectSize = [&loader](const char8* name, int32 width, int32 height) {
        UBitmap* bitmap = getPanelBitmap(loader, name);
        // ASSERT_NE returns from the lambda only, so a missing picture is reported by name and the
        // loops go on to check the rest.
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_EQ(bitmap->getWidth(), width) << name;
        EXPECT_EQ(bitmap->getHeight(), height) << name;
    };
    constexpr int32 kColumnWidth = 155;
    constexpr int32 kColumnHeight = 316;
    constexpr int32 kTitleFrames = 4;
    const int32 titleWidth = Modules::kTitleRect.right - Modules::kTitleRect.left;
    const int32 titleHeight = Modules::kTitleRect.bottom - Modules::kTitleRect.top;
    const int32 meterWidth = Modules::kMeterRect.right - Modules::kMeterRect.left;
    const int32 meterHeight = Modules::kMeterRect.bottom - Modules::kMeterRect.top;
    for (Modules::KnobColour colour :
        { Modules::KnobColour::kRed, Modules::KnobColour::kGreen, Modules::KnobColour::kBlue, Modules::KnobColour::kGray }) {
        expectSize(Modules::knobPicture(colour), Modules::kKnobSize, Modules::kKnobSize * 120);
    }
    // This knob picture belongs to none of the colours in the loop above, so it is checked by
    // name.
    expectSize("ch_dyn_knob_dark_gray", Modules::kKnobSize, Modules::kKnobSize * 120);
    for (int32 strip = 0; strip < Modules::kStripCount; ++strip) {
        const Modules::Module& module = *Modules::module(strip);
        expectSize(module.title, titleWidth, titleHeight * kTitleFrames);
        // The variants without tools and the alternate backgrounds are checked for every module
        // and effect, so each table row has to name a picture of the full size there.
        expectSize(module.titleWithoutTools, titleWidth, titleHeight * kTitleFrames);
        for (const Modules::Effect& effect : module.effects) {
            expectSize(effect.title, titleWidth, titleHeight * kTitleFrames);
            expectSize(effect.background, kColumnWidth, kColumnHeight);
            expectSize(effect.alternateBackground, kColumnWidth, kColumnHeight);
            for (const Modules::Parameter& parameter : effect.parameters) {
                if (parameter.indicator) {
                    expectSize(parameter.indicator, Modules::kIndicatorWidth, Modules::kIndicatorHeight * 2);
                }
                if (parameter.meter) {
                    const int32 frames = std::string(parameter.meter) == "ch_dyn_meter_3color" ? 3 : 16;
                    expectSize(parameter.meter, meterWidth, meterHeight * frames);
                }
                // Only these rows carry a picture name; a main row's label is drawn as text. The
                // icons have no common size, so it is enough that each one exists in the skin.
                if (parameter.row == Row::kSecond || parameter.row == Row::kThird) {
                    EXPECT_NE(getPanelBitmap(loader, parameter.label), nullptr) << parameter.label;
                }
            }
        }
    }
}

} // namespace
