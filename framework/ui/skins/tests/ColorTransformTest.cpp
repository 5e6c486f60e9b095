/*
 * Checks how a list of hue, saturation and luminance changes recolours the bitmaps and named
 * colours of a loaded skin. The fixture loads a small skin from text, gives both of its bitmaps
 * the same generated picture and keeps the pixels as a reference. The tests then hand an in-memory
 * transform list to the applier and read pixels and colours back. The reference has to be taken
 * before the first transform is applied, because later comparisons measure against it.
 */
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/skins/colors/IColorTransformProvider.h"
#include "ui/skins/colors/UColorTransform.h"
#include "ui/skins/colors/UColorTransformApplier.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::ColorTransformTests {

// The fixture puts generated pictures into both bitmap elements, so the paths play no part in the
// results. The "chassis" elements carry a class word alone and take a whole change, while "hue",
// "sat" and "sat50" beside "display" narrow what gets through.
const char8* const kColorSkin = R"(<skin>
<resources>
    <bitmap name="chassis" path="none.png" group="chassis"/>
    <bitmap name="display" path="none.png" group="display|hue"/>
</resources>
<scheme>
    <color name="panel" value="#3060C0" group="chassis"/>
    <color name="screen" value="#C03030" group="display|sat|sat50"/>
</scheme>
</skin>)";

// A transform list as a host hands it over; a count below 0 fails the count.
class TransformList : public FObject, public IColorTransformProvider {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IColorTransformProvider>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getCount(int32& count) override
    {
        count = failCount ? 0 : int32(transforms.size());
        return failCount ? kResultFalse : kResultOk;
    }
    // The caller receives a reference of its own to release, as the list keeps another in
    // transforms. An index out of range throws from at() and does not read past the end.
    tresult getTransform(int32 index, IColorTransform** transform) override
    {
        *transform = transforms.at(size_t(index)).get();
        (*transform)->addRef();
        return kResultOk;
    }
    // Appends an enabled transform and returns it for further changes. The returned reference
    // stays good after later calls: the vector may move its pointers, but the objects they hold
    // stay where they are.
    UColorTransform& add(uint32 mask, int32 hue, int32 saturation, int32 luminance)
    {
        OPtr<UColorTransform> transform = adoptRef(new UColorTransform);
        transform->setGroupMask(mask);
        transform->setHue(hue);
        transform->setSaturation(saturation);
        transform->setLuminance(luminance);
        transform->setEnabled(true);
        transforms.push_back(transform);
        return *transform;
    }

    std::vector<OPtr<UColorTransform>> transforms;
    bool failCount = false;
};

// Reads the picture out as plain ARGB words in the accessor's order, so that two bitmaps, or one
// before and after a change, compare by value.
std::vector<uint32> pixelsOf(UBitmap& bitmap)
{
    std::vector<uint32> pixels;
    for (BitmapPixelAccess access(bitmap.getImage(), 0); access.pixel(); access.advance())
        pixels.push_back(access.argb(access.pixel()));
    return pixels;
}

// A 4 x 4 picture of varied colours, some translucent.
OPtr<UBitmap> makePicture()
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(4, 4), 0));
    BitmapPixelAccess access(picture->getImage(), Graphics::kLockWrite);
    for (uint32 index = 0; access.pixel(); access.advance(), ++index) {
        // Indexes run from 0 to 15, so the channels stay within a byte: red reaches 240, green
        // falls to 75 and blue reaches 105. Index 3 gives 0x8030DB15, a translucent pixel, and
        // index 5 gives 0xFF50C323, an opaque one.
        const uint32 alpha = index % 3 == 0 ? 0x80u : 0xFFu;
        access.setArgb(access.pixel(), alpha << 24 | (index * 16) << 16 | (255 - index * 12) << 8 | (index * 7));
    }
    return picture;
}

struct ColorTransforms : ::testing::Test {
    ColorTransforms()
    {
        holder.loadDescriptionFromText(kColorSkin, int32(std::strlen(kColorSkin)));
        description = holder.getDescription();
        for (const char8* name : { "chassis", "display" }) {
            OPtr<UBitmap> picture = makePicture();
            bitmapElement(name).setImage(picture);
        }
        // One snapshot serves for both bitmaps, as makePicture gives the same pixels on each call.
        loaded = pixelsOf(bitmap("chassis"));
    }

    UIBitmapElement& bitmapElement(const char8* name)
    {
        return *static_cast<UIBitmapElement*>(description->findBitmapElement(name));
    }
    UBitmap& bitmap(const char8* name) { return *bitmapElement(name).image; }
    UColor color(const char8* name)
    {
        UColor found;
        EXPECT_TRUE(description->findColor(name, found));
        return found;
    }

    ViewTests::SchemeApplication application;
    UIWizard holder;
    UIDescription* description = nullptr;
    std::vector<uint32> loaded;
    TransformList provider;
};

TEST(ColorTransformGroups, AGroupWordTakesTheComponentsItNames)
{
    // Fractions are cut towards zero: a saturation of -30 gives -15 at half, -22 (from -22.5) at
    // three quarters and -7 (from -7.5) at a quarter. A component that the group word leaves out
    // comes back as 0.
    struct Case {
        uint32 group;
        int32 hue, saturation, luminance;
    };
    // The transform: hue 40, saturation -30, luminance 22.
    const Case cases[] = {
        { 0x10000, 40, -30, 22 }, // class bits only: the whole change
        { 0x1, 40, 0, 0 },
        { 0x2 | 0x20, 0, -15, 0 }, // "sat50" after "sat" wins
        { 0x4 | 0x10, 0, 0, 5 }, // a quarter, truncated
        { 0x80 | 0x100, 0, -22, 16 },
        { 0x8 | 0x40 | 0x20000, 0, -7, 11 },
    };
    UColorTransform transform;
    transform.setHue(40);
    transform.setSaturation(-30);
    transform.setLuminance(22);
    for (const Case& c : cases) {
        UColorTransform effective;
        UColorTransformApplier::makeEffective(transform, c.group, effective);
        EXPECT_EQ(effective.getHue(), c.hue) << c.group;
        EXPECT_EQ(effective.getSaturation(), c.saturation) << c.group;
        EXPECT_EQ(effective.getLuminance(), c.luminance) << c.group;
    }
}

TEST_F(ColorTransforms, ATransformRecoloursItsGroupsAndTheSchemeFollows)
{
    // The mask holds one class bit, that of the chassis elements, so the display bitmap and the
    // "screen" colour must come through untouched.
    provider.add(0x10000, 120, 0, 0);
    const UColor screen = color("screen");
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));

    EXPECT_NE(pixelsOf(bitmap("chassis")), loaded);
    EXPECT_EQ(pixelsOf(bitmap("display")), loaded);
    UColor panel = UColor(uint32(0xFF3060C0));
    panel.adjustHSL(120, 0, 0);
    EXPECT_EQ(color("panel"), panel);
    EXPECT_EQ(color("screen"), screen);
    UColor schemePanel;
    ASSERT_TRUE(application.scheme->findNamedColor("panel", schemePanel));
    EXPECT_EQ(schemePanel, panel);
}

TEST_F(ColorTransforms, ARequestStartsFromTheSkinAsLoaded)
{
    provider.add(0x10000 | 0x20000, 60, 20, -10);
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));
    const std::vector<uint32> once = pixelsOf(bitmap("chassis"));
    const std::vector<uint32> displayOnce = pixelsOf(bitmap("display"));
    const UColor panelOnce = color("panel");
    const UColor screenOnce = color("screen");

    // The same list again must give the same result. Had this request started from the transformed
    // skin, the hue of 60 would have added up to 120.
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));
    EXPECT_EQ(pixelsOf(bitmap("chassis")), once);
    EXPECT_EQ(pixelsOf(bitmap("display")), displayOnce);
    EXPECT_EQ(color("panel"), panelOnce);
    EXPECT_EQ(color("screen"), screenOnce);

    // A request whose transform is disabled leaves the skin as loaded.
    provider.transforms[0]->setEnabled(false);
    // Still a success, unlike an empty list: the request is carried out and puts the loaded pixels
    // and colours back.
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));
    EXPECT_EQ(pixelsOf(bitmap("chassis")), loaded);
    EXPECT_EQ(color("panel"), UColor(uint32(0xFF3060C0)));
}

TEST_F(ColorTransforms, AColourSetSinceATransformIsKept)
{
    provider.add(0x10000, 90, 0, 0);
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));
    // Set between the two requests, this colour is no longer what the first one left behind, so
    // the second must not replace it with the skin's 0xFF3060C0.
    const UColor chosen = UColor(uint32(0xFF102030));
    description->setColor("panel", chosen);
    provider.transforms[0]->setEnabled(false);
    ASSERT_TRUE(UColorTransformApplier::apply(holder, &provider));
    EXPECT_EQ(color("panel"), chosen);
}

TEST_F(ColorTransforms, NoTransformsOrAFailingProviderChangeNothing)
{
    // The empty list is tried first. The transform added next makes sure that the following
    // refusal comes from the failing count and not from an empty list.
    EXPECT_FALSE(UColorTransformApplier::apply(holder, &provider));
    provider.add(0x10000, 90, 0, 0);
    provider.failCount = true;
    EXPECT_FALSE(UColorTransformApplier::apply(holder, &provider));
    EXPECT_FALSE(UColorTransformApplier::apply(holder, nullptr));
    EXPECT_EQ(pixelsOf(bitmap("chassis")), loaded);
    EXPECT_EQ(color("panel"), UColor(uint32(0xFF3060C0)));
}

TEST_F(ColorTransforms, TheCopyingFormFiltersACopyOfTheSource)
{
    UColorTransform transform;
    transform.setHue(120);
    OPtr<UBitmap> target = adoptRef(new UBitmap(Point(4, 4), 0));
    // The copying form has to run while the source is still as loaded, because the in-place form
    // below changes that same bitmap. Equal pixels at the end show that both forms filter alike.
    ASSERT_TRUE(UColorTransformApplier::applyToBitmap(transform, *target, bitmap("chassis")));
    EXPECT_EQ(pixelsOf(bitmap("chassis")), loaded);
    ASSERT_TRUE(UColorTransformApplier::applyToBitmap(transform, bitmap("chassis")));
    EXPECT_EQ(pixelsOf(*target), pixelsOf(bitmap("chassis")));
}

} // namespace Quillmark::ColorTransformTests
