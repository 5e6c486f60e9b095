/*
 * Checks how several loaders share the bitmaps of a skin by name. The fixture fills the one skin
 * holder with two named pictures, and the tests ask for them through loaders and read a use count
 * per name. That count must rise once for each loader, not for each request, and fall when a
 * loader is released or destroyed. Names the skin lacks stay with the loader but add no use.
 */
#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/UBitmap.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"

#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quillmark;

namespace {

// A skin holder of the panel whose description has the bitmaps "label_led_on_1" and
// "list_frame", each a small picture the test made.
class PanelBitmaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        holder.loadDescriptionFromText("<skin><resources>"
                                       "<bitmap name=\"label_led_on_1\" path=\"led.png\"/>"
                                       "<bitmap name=\"list_frame\" path=\"frame.png\"/>"
                                       "</resources></skin>",
            -1);
        for (const char8* name : { "label_led_on_1", "list_frame" }) {
            OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(4, 2), 0));
            static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement(name))->setImage(picture.get());
        }
    }
    void TearDown() override { UIWizard::releaseInstance(); }
};

TEST_F(PanelBitmaps, OwnersShareOneBitmapThatGoesWithTheLastOfThem)
{
    // Held by pointer so that each loader can end at a chosen moment while the other lives on.
    auto firstPage = std::make_unique<BitmapLoader>();
    auto secondPage = std::make_unique<BitmapLoader>();
    UBitmap* first = getPanelBitmap(*firstPage, "label_led_on_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 1);
    EXPECT_EQ(getPanelBitmap(*secondPage, "label_led_on_1"), first);
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 2);

    EXPECT_EQ(getPanelBitmap(*firstPage, "label_led_on_1"), first) << "a loader counts once per name";
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 2);
    EXPECT_EQ(firstPage->names().count(), 1);

    firstPage.reset();
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 1);
    secondPage.reset();
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 0);
}

TEST_F(PanelBitmaps, NamesAreKeptInTheOrderFirstAskedAndEachReleasedAlone)
{
    BitmapLoader page;
    BitmapLoader list;
    ASSERT_NE(getPanelBitmap(page, "list_frame"), nullptr);
    ASSERT_NE(getPanelBitmap(page, "label_led_on_1"), nullptr);
    ASSERT_NE(getPanelBitmap(list, "list_frame"), nullptr);
    ASSERT_EQ(page.names().count(), 2);
    EXPECT_STREQ(const_cast<TArray<String>&>(page.names()).at(0).narrowText(), "list_frame");

    // Both loaders hold "list_frame", so its count of 2 falls to 1; "label_led_on_1" belongs to
    // page alone and falls from 1 to 0.
    releasePanelBitmaps(page);
    EXPECT_EQ(page.names().count(), 0);
    EXPECT_EQ(panelBitmapUseCount("label_led_on_1"), 0);
    EXPECT_EQ(panelBitmapUseCount("list_frame"), 1);
}

TEST_F(PanelBitmaps, AnUnknownOrEmptyNameGivesNullAndNoCount)
{
    BitmapLoader page;
    // The last name differs from a real one only in the case of its first letter, so the lookup
    // must heed case. The second request meets a name the loader already keeps; it must still give
    // null and leave three names, not six.
    for (const char8* name : { "no_such_bitmap", "", "Label_led_on_1" }) {
        EXPECT_EQ(getPanelBitmap(page, name), nullptr) << name;
        EXPECT_EQ(getPanelBitmap(page, name), nullptr) << name;
        EXPECT_EQ(panelBitmapUseCount(name), 0) << name;
    }
    EXPECT_EQ(page.names().count(), 3) << "an unknown name stays with its loader";
    // Releasing a name that gave no bitmap must leave its count at 0, not below.
    releasePanelBitmaps(page);
    EXPECT_EQ(panelBitmapUseCount("no_such_bitmap"), 0);
}

} // namespace
