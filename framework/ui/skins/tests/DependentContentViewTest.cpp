/*
 * Checks a view that watches a value and rebuilds its content from a named skin template when that
 * value changes. The fixture supplies the skin, the watched value and a controller that makes the
 * template's inner box in a height the test can set. A test typically makes the view, changes the
 * value and compares the new content and frames with the old ones.
 */
#include "ui/skins/containers/UDependentContentView.h"

#include "base/core/object/IPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quillmark {
namespace {

constexpr const char8* kDependentSkin = R"(<skin>
<templates>
  <template name="Content">
    <view name="box"/>
  </template>
</templates>
</skin>)";

// Builds the template's "box" 100 wide and boxHeight high (a filler of its size keeps it so).
class BoxController : public FController {
public:
    // Only the element named "box" is made here; null for the rest leaves them to the skin. The
    // height is read at each build, so a test sets boxHeight first and then changes the value to
    // see it.
    [[nodiscard]] UView* createView(UIElement* element) override
    {
        if (!element || std::strcmp(element->getName().narrowText(), "box") != 0)
            return nullptr;
        auto* box = new UView(URect(0, 0, 100, boxHeight), u"box");
        box->addSubview(new UView(URect(0, 0, 100, boxHeight), u"filler"));
        return box;
    }
    int32 boxHeight = 30;
};

struct DependentContentFixture : ::testing::Test {
    DependentContentFixture()
    {
        holder.loadDescriptionFromText(kDependentSkin, int32(std::strlen(kDependentSkin)));
        // Immediate, so that the rebuild happens inside setValueNotify and the tests can look at
        // the new content on the next line.
        watched->setImmediate(true);
    }
    OPtr<UDependentContentView> make(const char8* name, int32 style, const URect& frame)
    {
        // The view gets the fixture's raw pointers, while the caller owns the view and drops it at
        // the end of the test, before the fixture's members go.
        return adoptRef(new UDependentContentView(frame, watched.get(), name, controller.get(), nullptr, &holder, style));
    }

    // Dependents are kept by the update handler: it must exist before the views watch.
    UpdateHandler* updates = UpdateHandler::instance();
    ViewTests::SchemeApplication application;
    UIWizard holder;
    OPtr<BoxController> controller = adoptRef(new BoxController);
    OPtr<UValue> watched = adoptRef(new UValue);
};

using DependentContentView = DependentContentFixture;

TEST_F(DependentContentView, AChangeRebuildsTheTemplateAtTheSameTopLeft)
{
    OPtr<UDependentContentView> view = make("Content", 0, URect(5, 5, 5, 5));
    UView* first = view->getContent();
    ASSERT_NE(first, nullptr);
    // Keeps the old content alive past the rebuild. Were it freed, the new view could get the same
    // address and the comparison of pointers would mean nothing.
    const IPtr<UView> kept(first);
    EXPECT_EQ(view->getFrame(), Rect(5, 5, 105, 35)) << "sized to its content";
    // Moves the content inside the view so that "the old top-left" differs from 0, 0. The rebuilt
    // box keeps 10, 4 and brings its own 100 by 30.
    first->setSize(URect(10, 4, 110, 34), false);

    watched->setValueNotify(1, true);
    UView* second = view->getContent();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a new view";
    EXPECT_EQ(view->getSubviewCount(), 1);
    EXPECT_EQ(second->getFrame(), Rect(10, 4, 110, 34)) << "at the old top-left";
}

TEST_F(DependentContentView, SizeWindowFollowsTheContentAndSizeChildFillsTheView)
{
    OPtr<UDependentContentView> grows = make("Content", UDependentContentView::kSizeWindow, URect());
    EXPECT_EQ(grows->getFrame(), Rect(0, 0, 100, 30));
    // Has no effect until the value changes; then the box is built 50 high and the view grows from
    // 30 to 50.
    controller->boxHeight = 50;
    watched->setValueNotify(1, true);
    EXPECT_EQ(grows->getFrame(), Rect(0, 0, 100, 50)) << "20 pixels taller with its content";

    OPtr<UDependentContentView> fills = make("Content", UDependentContentView::kSizeChild, URect(0, 0, 200, 80));
    ASSERT_NE(fills->getContent(), nullptr);
    EXPECT_EQ(fills->getContent()->getFrame(), Rect(0, 0, 200, 80));
    // A rebuild must stretch the new content again: the box itself is 100 by 50 by now, yet it has
    // to fill 200 by 80.
    watched->setValueNotify(0, true);
    EXPECT_EQ(fills->getContent()->getFrame(), Rect(0, 0, 200, 80));
}

TEST_F(DependentContentView, AnUnbuildableTemplateLeavesAnEmptyFrameAtItsTopLeft)
{
    OPtr<UDependentContentView> view = make("Missing", 0, URect(20, 30, 120, 90));
    EXPECT_EQ(view->getContent(), nullptr);
    // With nothing built, right and bottom fall back to left and top, which leaves a zero-sized
    // frame at 20, 30.
    EXPECT_EQ(view->getFrame(), Rect(20, 30, 20, 30));

    OPtr<UDependentContentView> without = adoptRef(
        new UDependentContentView(URect(0, 0, 10, 10), watched.get(), "Content", nullptr, nullptr, &holder, 0));
    EXPECT_EQ(without->getFrame(), Rect(0, 0, 0, 0)) << "no controller";
}

// Uses the constructor that wraps a finished view instead of naming a template.
TEST_F(DependentContentView, AWrappedTemplateViewIsTheContentUntilTheFirstChange)
{
    OPtr<UView> built = holder.createView("Content", controller.get());
    // The type is checked because the constructor call below casts to UBaseView without a check of
    // its own.
    ASSERT_TRUE(built && built->isTypeOf("UBaseView", true));
    built->setSize(URect(7, 8, 107, 38), false);
    built->setAttach(UView::kAttachLeft | UView::kAttachTop);
    // Held, so that the rebuilt content cannot be made at the original's freed address.
    IPtr<UView> original(built.get());
    OPtr<UDependentContentView> view
        = adoptRef(new UDependentContentView(static_cast<UBaseView*>(built.take()), watched.get(), 0));
    EXPECT_EQ(view->getContent(), original.get());
    // The wrapper takes over the frame and attachment of the view it wraps; the content moves to
    // 0, 0 and is attached on every side, so it follows the wrapper's size.
    EXPECT_EQ(view->getFrame(), Rect(7, 8, 107, 38));
    EXPECT_EQ(original->getFrame(), Rect(0, 0, 100, 30));
    EXPECT_EQ(view->getAttach(), uint32(UView::kAttachLeft | UView::kAttachTop));
    EXPECT_EQ(original->getAttach(), uint32(UView::kAttachMask));

    controller->boxHeight = 40;
    watched->setValueNotify(1, true);
    ASSERT_NE(view->getContent(), nullptr);
    EXPECT_NE(view->getContent(), original.get()) << "rebuilt from the wrapped view's template";
    // The new box is 40 high at 0, 0, the place the wrapped view had inside the wrapper.
    EXPECT_EQ(view->getContent()->getFrame(), Rect(0, 0, 100, 40));
}

} // namespace
} // namespace Quillmark
