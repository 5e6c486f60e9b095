/*
 * Measures redraws through the interface obtained from the class factory and checks that one
 * window can hold back the redraws of the others. Two shown windows serve as the measured one and
 * the bystander, whose platform side records invalidations and updates.
 */
#include "base/core/object/ClassFactory.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/desktop/UWindowRedrawMeasure.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

// Members are built in this order, so the application exists before the windows, and the measure
// is released before all of them.
struct RedrawMeasure : ::testing::Test {
    AppTest::ApplicationFixture application;
    ViewTests::ShownWindow measured;
    ViewTests::ShownWindow other;
    // The temporary pointer holds the created object until the query has added its own reference,
    // which measure then adopts.
    OPtr<IWindowRedrawMeasure> measure = adoptRef(
        queryInterfaceOf<IWindowRedrawMeasure>(OPtr<FUnknown>(adoptRef(ClassFactory::instance()->createObject(IWindowRedrawMeasure::iid))).get()));
};

TEST_F(RedrawMeasure, OnlyAnOpenWindowIsMeasured)
{
    ASSERT_TRUE(measure);
    OPtr<ViewTests::TestWindow> neverShown = adoptRef(new ViewTests::TestWindow);
    // A window that was never shown and a view without a window both give -1, so 0 or more always
    // means a real measurement.
    EXPECT_EQ(measure->measureRedraw(static_cast<UView*>(neverShown.get())), -1);
    OPtr<UView> view = adoptRef(new UView);
    EXPECT_EQ(measure->measureRedraw(static_cast<FObject*>(view.get())), -1);
    EXPECT_GE(measure->measureRedraw(static_cast<UView*>(measured.window.get())), 0);
    // Measuring must leave no exclusive window and no ban on modal loops behind.
    EXPECT_EQ(UWindow::getExclusiveRedrawWindow(), nullptr);
    EXPECT_FALSE(application.controller.areModalLoopsForbidden());
}

TEST_F(RedrawMeasure, WhileMeasuringOtherWindowsWaitAndAfterwardsRedraw)
{
    UWindowRedrawMeasure::setExclusiveRedrawWindow(measured.window.get());
    EXPECT_FALSE(other.window->invalidate());
    EXPECT_TRUE(measured.window->invalidate());
    // Clearing the record and noting the counter makes sure that what is seen below happened after
    // the release.
    other.platform->invalidated.clear();
    int32 updates = other.platform->updates;

    UWindowRedrawMeasure::setExclusiveRedrawWindow(nullptr);
    EXPECT_FALSE(other.platform->invalidated.empty()) << "invalidated at once";
    EXPECT_TRUE(other.window->invalidate());
    for (int32 pass = 0; pass < 3; ++pass)
        application.controller.onIdle(false);
    EXPECT_GT(other.platform->updates, updates) << "and redrawn after a dispatch pass";
}

} // namespace
} // namespace Quillmark
