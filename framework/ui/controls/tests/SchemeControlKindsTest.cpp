/*
 * Runs the framework's one-time start procedures, then asks a plain scheme for one control of each
 * listed kind and compares the class name of the view it gets.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

TEST(SchemeControlKinds, TheStartedFrameworkMakesEveryStandardKindButKnobsAndSwitches)
{
    OneTimeProcedure::runInit(50);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    OPtr<UValue> value = adoptRef(new UValue);
    const URect rect(0, 0, 40, 20);
    const std::vector<std::pair<int32, const char*>> made = {
        { UScheme::kTextButton, "UTextButton" },
        { UScheme::kHelpButton, "UHelpButton" },
        { UScheme::kCheckBox, "UCustomCheckBox" },
        { UScheme::kRadioButton, "UCustomRadioButton" },
        { UScheme::kScrollBar, "UScrollBar" },
        { UScheme::kSlider, "USlider" },
    };
    for (const auto& [kind, viewClass] : made) {
        OPtr<UView> view = scheme->createControl(kind, rect, 0, value, u"T");
        // A missing view stops the test here, before its class name is read through a null
        // pointer.
        ASSERT_TRUE(view) << viewClass;
        EXPECT_STREQ(view->getClassName(), viewClass);
    }
    // These two kinds are refused with null, so a caller must check the result before using it.
    EXPECT_FALSE(scheme->createControl(UScheme::kKnob, rect, 0, value, nullptr));
    EXPECT_FALSE(scheme->createControl(UScheme::kSwitch, rect, 0, value, nullptr));
}

} // namespace
} // namespace Quillmark::ControlTests
