/*
 * Checks how UColorGroupHandler turns the colour groups a skin declares into transforms, and how
 * their shifts move to and from a defaults pool. Loading reads the ColorTransforms collection,
 * gives each listed group its ranges and default shifts, then consults the pool's stored entries.
 * Entries a test wants to be seen must therefore be in the pool before load is called. The last
 * test carries a stored shift through to a colour of the skin itself.
 */
#include "base/core/object/OPtr.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/skins/colors/UColorGroupHandler.h"
#include "ui/skins/colors/UColorTransform.h"
#include "ui/skins/colors/UColorTransformApplier.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ColorGroupHandlerTests {

// Two groups; the display's ranges and defaults come from its collection.
const char8* const kGroupSkin = R"(<skin>
<resources>
    <propertycollection name="ColorTransforms">
        <property name="chassis"/>
        <property name="display"/>
    </propertycollection>
    <propertycollection name="ColorTransformDisplay">
        <property name="rangeHue" value="90"/>
        <property name="deltaSat" value="-20 percent"/>
        <property name="deltaLum" value="7"/>
    </propertycollection>
</resources>
<scheme>
    <color name="panel" value="#3060C0" group="chassis"/>
</scheme>
</skin>)";

// Members are destroyed in reverse order, so the handler goes before the pool and the holder it
// was loaded from, and the application goes last.
struct ColorGroups : ::testing::Test {
    // Parses the skin first, because the handler reads its groups from the resulting description.
    void load(const char8* skin)
    {
        holder.loadDescriptionFromText(skin, int32(std::strlen(skin)));
        handler.loadTransforms(*holder.getDescription(), pool);
    }
    // The last argument creates the section when it is absent, so calling this, or stored below,
    // changes the pool.
    FDefaults& section() { return *pool.getDefaults(UColorGroupHandler::kSection, 0, true); }
    // Returns false when the key has no entry; value is meaningful only on true.
    bool stored(const char8* key, int32& value) { return section().queryInt(key, value); }

    ViewTests::SchemeApplication application;
    UIWizard holder;
    FDefaultPool pool;
    UColorGroupHandler handler;
};

TEST(ColorTransformNames, AGroupNamesItsTransform)
{
    // A known group bit appends the group's name, capitalised, to the common prefix. Zero and a
    // bit without a group give the prefix alone.
    const std::pair<uint32, const char*> cases[] = {
        { 0x10000, "ColorTransformChassis" },
        { 0x20000, "ColorTransformDisplay" },
        { 0, "ColorTransform" },
        { 0x40000, "ColorTransform" },
    };
    for (const auto& [group, name] : cases) {
        String text;
        UColorTransform::nameOf(group, text);
        EXPECT_STREQ(text.narrowText(), name) << group;
    }
}

TEST_F(ColorGroups, ASkinWithoutColorTransformsGivesNone)
{
    // The bitmap uses a group, but without the ColorTransforms collection that does not create a
    // transform.
    load("<skin><resources><bitmap name=\"b\" path=\"b.png\" group=\"chassis\"/></resources></skin>");
    // Starts at -1 to prove that getCount writes 0 even when it returns kResultFalse.
    int32 count = -1;
    EXPECT_EQ(handler.getCount(count), kResultFalse);
    EXPECT_EQ(count, 0);
    IColorTransform* transform = nullptr;
    EXPECT_EQ(handler.getTransform(0, &transform), kResultFalse);
    // Asks the pool directly with false, since section() would create the very section that must
    // not exist.
    EXPECT_EQ(pool.getDefaults(UColorGroupHandler::kSection, 0, false), nullptr);
}

TEST_F(ColorGroups, EachDeclaredGroupGetsItsRangesDefaultsAndStoredEntries)
{
    load(kGroupSkin);
    int32 count = 0;
    ASSERT_EQ(handler.getCount(count), kResultOk);
    ASSERT_EQ(count, 2);

    // The chassis group has no collection of its own, so it shows the built-in ranges of 180, 100
    // and 100 and a zero shift, which leaves it disabled.
    UColorTransform& chassis = *handler.at(0);
    EXPECT_STREQ(chassis.getName().narrowText(), "ColorTransformChassis");
    EXPECT_EQ(chassis.getGroupMask(), 0x10000u);
    EXPECT_EQ(chassis.getHueRange(), 180);
    EXPECT_EQ(chassis.getSaturationRange(), 100);
    EXPECT_EQ(chassis.getLuminanceRange(), 100);
    EXPECT_FALSE(chassis.isEnabled());

    IColorTransform* second = nullptr;
    // getTransform hands out a reference that the caller must release, unlike at(), whose result
    // is used without one.
    ASSERT_EQ(handler.getTransform(1, &second), kResultOk);
    auto& display = *static_cast<UColorTransform*>(second);
    EXPECT_STREQ(display.getName().narrowText(), "ColorTransformDisplay");
    EXPECT_EQ(display.getGroupMask(), 0x20000u);
    EXPECT_EQ(display.getHueRange(), 90);
    // The collection sets only rangeHue, so the saturation range keeps its built-in 100. The
    // default saturation is read from "-20 percent" as the number -20.
    EXPECT_EQ(display.getSaturationRange(), 100);
    EXPECT_EQ(display.getDefaultSaturation(), -20);
    EXPECT_EQ(display.getDefaultLuminance(), 7);
    // Nothing was stored: the default shift is the current one, and is stored.
    EXPECT_EQ(display.getHue(), 0);
    EXPECT_EQ(display.getSaturation(), -20);
    EXPECT_EQ(display.getLuminance(), 7);
    EXPECT_TRUE(display.isEnabled());
    second->release();
    int32 value = 0;
    // A key is the transform's name followed by (dH), (dS) or (dL). Loading writes the entries for
    // both groups, even where the shift is zero.
    ASSERT_TRUE(stored("ColorTransformDisplay(dS)", value));
    EXPECT_EQ(value, -20);
    ASSERT_TRUE(stored("ColorTransformChassis(dL)", value));
    EXPECT_EQ(value, 0);
}

// A copy has transforms of its own with the same shifts; the original stays the handler.
TEST_F(ColorGroups, ACopyHoldsItsOwnTransforms)
{
    load(kGroupSkin);
    // Changed after loading, so the copy can only show 5 if it takes the current shifts and not
    // the skin's defaults.
    handler.at(1)->setHue(5);
    // clone returns a reference that the caller owns, and adoptRef takes it over without adding
    // another.
    OPtr<UColorGroupHandler> copy = adoptRef(static_cast<UColorGroupHandler*>(handler.clone()));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NE(copy->at(1), handler.at(1));
    EXPECT_STREQ(copy->at(1)->getName().narrowText(), "ColorTransformDisplay");
    EXPECT_EQ(copy->at(1)->getHue(), 5);
    EXPECT_EQ(copy->at(1)->getSaturation(), -20);
    // Changing the copy to 9 must leave the original at 5, which proves that the two share no
    // transform.
    copy->at(1)->setHue(9);
    EXPECT_EQ(handler.at(1)->getHue(), 5);
    EXPECT_EQ(UColorGroupHandler::instance(), &handler);
}

TEST_F(ColorGroups, StoredShiftsCountOnlyWhenAllThreeAreStored)
{
    // Chassis lacks its (dL) entry on purpose, while display has all three. Everything is stored
    // ahead of load, which is when the entries are read.
    section().setInt("ColorTransformChassis(dH)", 40);
    section().setInt("ColorTransformChassis(dS)", 10);
    section().setInt("ColorTransformDisplay(dH)", 30);
    section().setInt("ColorTransformDisplay(dS)", -5);
    section().setInt("ColorTransformDisplay(dL)", 12);
    load(kGroupSkin);

    UColorTransform& chassis = *handler.at(0);
    // With one entry missing, the stored 40 and 10 are both ignored and the defaults of 0 apply to
    // all three shifts.
    EXPECT_EQ(chassis.getHue(), 0);
    EXPECT_EQ(chassis.getSaturation(), 0);
    EXPECT_EQ(chassis.getLuminance(), 0);
    int32 value = 0;
    ASSERT_TRUE(stored("ColorTransformChassis(dH)", value));
    EXPECT_EQ(value, 40) << "a stored entry stays";
    // Loading fills in only the missing entry with the default in use, so the pool now holds 40,
    // 10 and 0 while the transform itself stands at zero.
    ASSERT_TRUE(stored("ColorTransformChassis(dL)", value));
    EXPECT_EQ(value, 0);

    UColorTransform& display = *handler.at(1);
    // A complete set wins over the skin's defaults: -5 and 12 replace the -20 and 7 of the
    // collection.
    EXPECT_EQ(display.getHue(), 30);
    EXPECT_EQ(display.getSaturation(), -5);
    EXPECT_EQ(display.getLuminance(), 12);
}

TEST_F(ColorGroups, StoredShiftsRecolourTheirGroup)
{
    // All three entries are needed, zeros included, or the hue of 120 would be ignored.
    section().setInt("ColorTransformChassis(dH)", 120);
    section().setInt("ColorTransformChassis(dS)", 0);
    section().setInt("ColorTransformChassis(dL)", 0);
    load(kGroupSkin);
    // Loading the handler only prepares the transforms; apply is what rewrites the colours in the
    // holder's description.
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &handler));
    UColor expected(uint32(0xFF3060C0));
    // The expected colour is made with adjustHSL, so the test pins which shift reaches the panel
    // colour and not the arithmetic of the shift.
    expected.adjustHSL(120, 0, 0);
    UColor panel;
    ASSERT_TRUE(holder.getDescription()->findColor("panel", panel));
    EXPECT_EQ(panel, expected);
}

} // namespace Quillmark::ColorGroupHandlerTests
