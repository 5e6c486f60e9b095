#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/stretch/UOffsetView.h"
#include "ui/controls/stretch/UStretchView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kStretchSkin = R"(<skin>
<templates>
  <template name="Views" size="0,0,400,100">
    <control class="ustretchview" size="0,0,200,100" xvalue="x" yvalue="y" style="stretch-left stretch-right invert-yvalue" xminpercent="50" yminpercent="many"/>
    <control class="uoffsetview" size="200,0,300,100" xvalue="x" style="invert-xvalue"/>
  </template>
</templates>
</skin>)";

// A value of range minimum..maximum at value that tells its dependents at once.
OPtr<UIntValue> immediateValue(int32 minimum, int32 maximum, int32 value)
{
    OPtr<UIntValue> made = adoptRef(new UIntValue(minimum, maximum));
    made->setImmediate(true);
    made->setValue(value);
    return made;
}

// A view of 200 x 100 whose content starts as given.
template<class View>
UView* withContent(View& view, const URect& content)
{
    view.addSubview(new UView(content, nullptr));
    view.update();
    return view.getFirstSubview();
}

TEST(StretchView, TheEdgesOfTheStyleMoveBetweenTheSmallestFractionAndTheWholeView)
{
    ViewTests::SchemeApplication application;
    constexpr uint32 kBoth = UStretchView::kStretchLeft | UStretchView::kStretchRight;
    struct Case {
        uint32 style;
        float fraction;
        int32 x;
        URect start;
        URect expected;
    } cases[] = {
        // Fraction 0: the value's minimum over its maximum (20 / 100).
        { UStretchView::kStretchAll, 0.0f, 20, URect(0, 0, 200, 100), URect(80, 40, 120, 60) },
        { UStretchView::kStretchAll, 0.0f, 100, URect(0, 0, 200, 100), URect(0, 0, 200, 100) },
        { kBoth, 0.5f, 100, URect(0, 0, 200, 100), URect(0, 0, 200, 100) },
        { kBoth, 0.5f, 20, URect(0, 0, 200, 100), URect(50, 0, 150, 100) },
        { kBoth | UStretchView::kInvertX, 0.5f, 100, URect(0, 0, 200, 100), URect(50, 0, 150, 100) },
        { UStretchView::kStretchLeft, 0.5f, 20, URect(10, 0, 200, 100), URect(100, 0, 200, 100) },
        { UStretchView::kStretchLeft, 0.5f, 100, URect(10, 0, 200, 100), URect(0, 0, 200, 100) },
        { UStretchView::kStretchRight, 0.5f, 20, URect(40, 0, 60, 100), URect(40, 0, 120, 100) },
        { UStretchView::kStretchRight, 0.5f, 100, URect(40, 0, 60, 100), URect(40, 0, 200, 100) },
        { 0, 0.5f, 20, URect(40, 0, 60, 100), URect(40, 0, 60, 100) },
    };
    for (const Case& c : cases) {
        OPtr<UIntValue> x = immediateValue(20, 100, c.x);
        OPtr<UIntValue> y = immediateValue(20, 100, c.x);
        UStretchView view(URect(0, 0, 200, 100), x.get(), y.get(), c.style, c.fraction, 0.0f);
        EXPECT_EQ(withContent(view, c.start)->getFrame(), c.expected) << c.style << " at " << c.x;
    }
}

TEST(StretchView, FollowsItsValuesAndACopyFollowsThemToo)
{
    ViewTests::SchemeApplication application;
    OPtr<UIntValue> x = immediateValue(0, 100, 0);
    UStretchView view(URect(0, 0, 200, 100), x.get(), nullptr, UStretchView::kStretchRight, 0.5f, 0.0f);
    UView* content = withContent(view, URect(0, 0, 200, 100));
    EXPECT_EQ(content->getFrame(), URect(0, 0, 100, 100));
    x->setValue(100);
    EXPECT_EQ(content->getFrame(), URect(0, 0, 200, 100)) << "no vertical value, no vertical change";

    OPtr<UStretchView> copy = adoptRef(static_cast<UStretchView*>(view.clone()));
    EXPECT_EQ(copy->getXValue(), x.get());
    EXPECT_EQ(copy->getXMinFraction(), 0.5f);
    copy->addSubview(new UView(URect(0, 0, 200, 100), nullptr));
    x->setValue(0);
    EXPECT_EQ(copy->getFirstSubview()->getFrame(), URect(0, 0, 100, 100));
    EXPECT_EQ(content->getFrame(), URect(0, 0, 100, 100));
}

TEST(StretchView, AValueWithoutRangeAboveZeroStretchesFromNothing)
{
    ViewTests::SchemeApplication application;
    OPtr<UIntValue> x = immediateValue(0, 0, 0);
    UStretchView view(URect(0, 0, 200, 100), x.get(), nullptr, UStretchView::kStretchAll, 0.0f, 0.0f);
    EXPECT_EQ(withContent(view, URect(0, 0, 200, 100))->getFrame(), URect(100, 0, 100, 100))
        << "position 0, fraction 0 (no division by the maximum 0)";
}

TEST(OffsetView, TheContentSlidesOverTheFreeRoom)
{
    ViewTests::SchemeApplication application;
    OPtr<UIntValue> x = immediateValue(0, 100, 0);
    OPtr<UIntValue> y = immediateValue(0, 100, 0);
    UOffsetView view(URect(0, 0, 100, 50), x.get(), y.get(), 0);
    view.addSubview(new UView(URect(0, 0, 150, 20), nullptr));
    view.addSubview(new UView(URect(20, 20, 200, 30), nullptr));
    view.update();
    EXPECT_EQ(view.getSubviewAt(0)->getFrame(), URect(0, 0, 150, 20)) << "at 0 with the content at 0,0: no move";
    x->setValue(50);
    EXPECT_EQ(view.getSubviewAt(0)->getFrame(), URect(-50, 0, 100, 20)) << "100 wider: 50 left at 0.5";
    EXPECT_EQ(view.getSubviewAt(1)->getFrame(), URect(-30, 20, 150, 30));
    x->setValue(100);
    EXPECT_EQ(view.getSubviewAt(0)->getFrame(), URect(-100, 0, 50, 20)) << "100 left at 1";
    y->setValue(100);
    EXPECT_EQ(view.getSubviewAt(0)->getFrame(), URect(-100, 20, 50, 40)) << "30 high in 50: 20 down";
}

TEST(StretchOffsetSkin, TheRegisteredClassesTakeTheirValuesStylesAndPercentages)
{
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("ustretchview"));
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered("uoffsetview"));
    holder.loadDescriptionFromText(kStretchSkin, int32(std::strlen(kStretchSkin)));
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UIntValue> x = immediateValue(0, 10, 10);
    OPtr<UIntValue> y = immediateValue(0, 10, 0);
    controller->setObject("x", x.get(), true);
    controller->setObject("y", y.get(), true);

    OPtr<UView> views = holder.createView("Views", controller.get());
    ASSERT_TRUE(views);
    ASSERT_EQ(views->getSubviewCount(), 2);
    auto* stretch = static_cast<UStretchView*>(views->getSubviewAt(0));
    auto* offset = static_cast<UOffsetView*>(views->getSubviewAt(1));
    ASSERT_TRUE(stretch->isTypeOf("UStretchView", false));
    ASSERT_TRUE(offset->isTypeOf("UOffsetView", false));
    EXPECT_EQ(stretch->getFrame(), URect(0, 0, 200, 100));
    EXPECT_EQ(stretch->getStyle(), UStretchView::kStretchLeft | UStretchView::kStretchRight | UStretchView::kInvertY);
    EXPECT_EQ(stretch->getXValue(), x.get());
    EXPECT_EQ(stretch->getYValue(), y.get());
    EXPECT_EQ(stretch->getXMinFraction(), 0.5f);
    EXPECT_EQ(stretch->getYMinFraction(), 0.0f) << "not a number";
    EXPECT_EQ(offset->getStyle(), UOffsetView::kInvertX);
    EXPECT_EQ(offset->getXValue(), x.get());
    EXPECT_EQ(offset->getYValue(), nullptr);

    stretch->addSubview(new UView(URect(0, 0, 200, 100), nullptr));
    x->setValue(0);
    EXPECT_EQ(stretch->getFirstSubview()->getFrame(), URect(50, 0, 150, 100));
    UApplicationSchemes::setCurrentScheme(nullptr);
}

} // namespace
} // namespace Quillmark
