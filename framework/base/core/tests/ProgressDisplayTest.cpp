#include "base/core/runtime/IProgressDisplay.h"
#include "base/core/runtime/NestedProgress.h"
#include "base/core/runtime/UProgressContext.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

// A display as a higher layer installs it, recording what it is given.
struct RecordingDisplay : IProgressDisplay {
    std::u16string text = u"unset";
    int32 minimum = -1;
    int32 maximum = -1;
    int32 position = 0;

    void setText(const char16* shown) override { text = shown; }
    void setMinimum(int32 value) override { minimum = value; }
    void setMaximum(int32 value) override { maximum = value; }
    void setPosition(int32 value) override { position = value; }
    int32 getPosition() const override { return position; }
};

TEST(ProgressDisplay, TheInstalledDisplayShowsTheContextUntilItIsRemoved)
{
    UProgressContext progress;
    RecordingDisplay display;
    EXPECT_EQ(progress.setDisplay(&display), nullptr);
    progress.setMinimum(5);
    progress.setMaximum(50);
    progress.setPosition(20);
    progress.advance(3);
    progress.setText(nullptr);
    EXPECT_EQ(display.minimum, 5);
    EXPECT_EQ(display.maximum, 50);
    EXPECT_EQ(display.position, 23);
    EXPECT_EQ(progress.getPosition(), 23);
    EXPECT_EQ(display.text, u"") << "a null text reaches the display as an empty one";

    NestedProgress part(progress, 30);
    part.setPosition(4);
    EXPECT_EQ(display.position, 34);

    EXPECT_EQ(progress.setDisplay(nullptr), &display);
    progress.setPosition(40);
    progress.setText(u"dropped");
    EXPECT_EQ(display.position, 34);
    EXPECT_EQ(display.text, u"");
    EXPECT_EQ(progress.getPosition(), 0);
}

} // namespace
} // namespace Quillmark
