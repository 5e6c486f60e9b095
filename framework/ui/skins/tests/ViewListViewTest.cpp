#include "ui/skins/containers/UViewListView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListInjectionController.h"
#include "ui/skins/containers/ViewListLayout.h"
#include "ui/skins/elements/lists/UIViewListElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/tests/SkinTestSupport.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kViewListSkin = R"(<skin>
<templates>
  <template name="Ten" size="0,0,10,20"/>
  <template name="Twenty" size="0,0,20,20"/>
  <template name="Thirty" size="0,0,30,20"/>
</templates>
</skin>)";

OPtr<UViewListItem> listItem(const char8* name, uint32 flags, int32 compressOrder = 0)
{
    OPtr<UViewListItem> item = adoptRef(new UViewListItem);
    item->name = name;
    item->flags = flags;
    item->compressOrder = compressOrder;
    return item;
}

struct ViewListFixture : ::testing::Test {
    ViewListFixture() { holder.loadDescriptionFromText(kViewListSkin, int32(std::strlen(kViewListSkin))); }

    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<FController> controller = adoptRef(new FController);
};

using ViewListView = ViewListFixture;

TEST(ViewListLayout, SpreadsLeftoverLengthOverTheCompressibleItemsInTheirOrder)
{
    OPtr<UViewListItem> a = listItem("A", UViewListItem::kCompressible, 2);
    OPtr<UViewListItem> b = listItem("B", UViewListItem::kCompressible, 1);
    OPtr<UViewListItem> c = listItem("C", UViewListItem::kCompressible, 1);
    for (UViewListItem* item : { a.get(), b.get(), c.get() })
        item->preferredLength = 10;
    ViewListLayout grown(true);
    grown.add(a.get(), 10);
    grown.add(b.get(), 10);
    grown.add(c.get(), 10);
    Rect client(0, 0, 31, 20);
    grown.distribute(client, false, nullptr);
    EXPECT_EQ(grown.entries[1].length, 11) << "walk B, C, A backwards: B, the last walked, gets it";
    EXPECT_EQ(grown.entries[0].length + grown.entries[2].length, 20);

    struct Case {
        int32 shrink;
        int32 first;
        int32 second;
    };
    for (const Case& c : { Case { 10, 15, 15 }, Case { 11, 15, 14 } }) {
        OPtr<UViewListItem> x = listItem("X", UViewListItem::kCompressible);
        OPtr<UViewListItem> y = listItem("Y", UViewListItem::kCompressible);
        x->preferredLength = y->preferredLength = 20;
        ViewListLayout shrunk(true);
        shrunk.add(x.get(), 20);
        shrunk.add(y.get(), 20);
        Rect narrow(0, 0, 40 - c.shrink, 20);
        shrunk.distribute(narrow, false, nullptr);
        EXPECT_EQ(shrunk.entries[0].length, c.first) << c.shrink;
        EXPECT_EQ(shrunk.entries[1].length, c.second) << c.shrink;
    }

    OPtr<UViewListItem> plain = listItem("P", 0);
    ViewListLayout stuck(true);
    stuck.add(plain.get(), 10);
    Rect wide(0, 0, 50, 20);
    stuck.distribute(wide, false, nullptr);
    EXPECT_EQ(stuck.entries[0].length, 10) << "no candidate: the rest stays empty";
}

TEST_F(ViewListView, TheBoundaryGrabsWithinTwoPixelsAndTakesTheSecondOfTwoSizableItems)
{
    OPtr<UViewListDescription> description = adoptRef(new UViewListDescription("", UViewListDescription::kHorizontal));
    description->addItem(listItem("Thirty", UViewListItem::kSizable));
    description->addItem(listItem("Twenty", UViewListItem::kSizable));
    description->addItem(listItem("Ten", 0));
    OPtr<UViewListView> view = adoptRef(new UViewListView(URect(), description.get(), controller.get()));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 30, 20)) << "an empty frame takes the largest child";
    view->setSize(URect(0, 0, 60, 20), false);
    ASSERT_EQ(view->getSubviewCount(), 3);

    bool leading = false;
    EXPECT_EQ(view->findBoundary(UPoint(32, 5), leading), description->getItem(1));
    EXPECT_TRUE(leading) << "both sizable: the second's leading edge";
    EXPECT_EQ(view->findBoundary(UPoint(33, 5), leading), nullptr);
    EXPECT_EQ(view->findBoundary(UPoint(48, 5), leading), description->getItem(1));
    EXPECT_FALSE(leading) << "only the first of the pair is sizable: its trailing edge";

    UPoint over(30, 5);
    EXPECT_TRUE(view->onMouseEnter(over));
    EXPECT_TRUE(view->onMouseDown(over));
    UPoint to(40, 5);
    EXPECT_TRUE(view->onMouseMove(to));
    EXPECT_EQ(description->getItem(1)->preferredLength, 10) << "the leading edge moved to 40";
    EXPECT_EQ(description->getItem(1)->view->getFrame().left, 40);
    EXPECT_TRUE(view->onMouseUp(to));
    EXPECT_EQ(view->getStateFlags() & UViewListView::kDragging, 0u);
}

TEST_F(ViewListView, ADefaultHideItemAppearsThroughTheInjectionController)
{
    OPtr<UViewListDescription> description = adoptRef(new UViewListDescription("lists", UViewListDescription::kVertical));
    description->addItem(listItem("Thirty", UViewListItem::kCompressible));
    OPtr<UViewListItem> extra = listItem("Twenty", UViewListItem::kDefaultHide);
    extra->valueName = "showExtra";
    description->addItem(std::move(extra));
    OPtr<UViewListView> view = adoptRef(new UViewListView(URect(0, 0, 30, 60), description.get(), controller.get()));
    EXPECT_EQ(view->getSubviewCount(), 1) << "hidden at first";
    auto* injection = static_cast<UViewListInjectionController*>(controller->getObject("lists"));
    ASSERT_NE(injection, nullptr);
    EXPECT_EQ(injection, view->getInjectionController());
    UValue* shown = injection->findValue("showExtra");
    ASSERT_NE(shown, nullptr);
    shown->setValueNotify(1, true);
    ASSERT_EQ(view->getSubviewCount(), 2);
    EXPECT_EQ(description->getItem(1)->view->getFrame(), Rect(0, 60, 30, 80)) << "the built item keeps its length";
    EXPECT_EQ(description->getItem(0)->view->getFrame(), Rect(0, 0, 30, 60)) << "mode 2 grows: no shares taken";
    view->setSize(URect(0, 0, 30, 70), false);
    EXPECT_EQ(description->getItem(0)->view->getFrame(), Rect(0, 0, 30, 50)) << "a size change spreads again";

    view = nullptr;
    EXPECT_EQ(shown->getTarget(), nullptr) << "the view stops being the value's target";
    EXPECT_EQ(injection->countViews(), 0);
}

TEST_F(ViewListView, SizeToContentAndSizeUpstreamGiveTheLengthToTheView)
{
    std::unique_ptr<UIElement> element = SkinTests::elementFromSnippet(R"(<viewlist style="size-to-content"/>)");
    ASSERT_TRUE(element);
    for (const char8* snippet : { R"(<item name="Ten"/>)", R"(<item name="Twenty"/>)", R"(<item template="Thirty"/>)" })
        element->addChild(SkinTests::elementFromSnippet(snippet).release());
    OPtr<UViewListDescription> description
        = UViewListDescription::createViewListDescription(static_cast<UIViewListElement&>(*element));
    ASSERT_EQ(description->countItems(), 3);
    EXPECT_STREQ(description->getItem(2)->name.narrowText(), "Thirty");
    OPtr<UViewListView> view = adoptRef(new UViewListView(URect(0, 0, 5, 20), description.get(), controller.get()));
    EXPECT_EQ(view->getFrame(), Rect(0, 0, 60, 20));

    for (uint32 upstream : { 0u, uint32(UViewListDescription::kSizeUpstream) }) {
        OPtr<UViewListDescription> hiding = adoptRef(new UViewListDescription("", upstream));
        OPtr<UViewListItem> gone = listItem("Twenty", 0);
        gone->valueName = "gone";
        hiding->addItem(std::move(gone));
        hiding->addItem(listItem("Thirty", UViewListItem::kSizable));
        OPtr<UView> root = adoptRef(new UView(URect(0, 0, 50, 20), u"root"));
        auto* list = new UViewListView(URect(0, 0, 50, 20), hiding.get(), controller.get());
        root->addSubview(list);
        hiding->getItem(0)->visibility->setValueNotify(0, true);
        ASSERT_EQ(list->getSubviewCount(), 1);
        if (upstream) {
            EXPECT_EQ(list->getFrame(), Rect(0, 0, 30, 20)) << "the view follows";
            EXPECT_EQ(root->getFrame(), Rect(0, 0, 30, 20)) << "and its ancestors";
        } else {
            EXPECT_EQ(list->getFrame(), Rect(0, 0, 50, 20));
            EXPECT_EQ(hiding->getItem(1)->view->getFrame(), Rect(0, 0, 30, 20)) << "the freed length stays empty";
        }
    }
}

} // namespace
} // namespace Quillmark
