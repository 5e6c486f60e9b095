#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupLocateView.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kSecondsFormat = 1;

class LocatePage : public KeypadPageTest<NumKeyPopupLocateView> {
protected:
    void SetUp() override
    {
        KeypadPageTest::SetUp();
        panel.host.idleService();
        panel.host.timeConversion().timeFormat().setImmediate(true);
        panel.host.transport().time().setTime(10, 0);
        panel.host.projects().activate(project.get());
    }
    const std::vector<double>& located() { return panel.host.transport().located(); }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
};

// Field entry: a digit opens the popup and goes into the target; Return locates there and
// closes with the fade; Escape with the popup closed is not taken.
TEST_F(LocatePage, ADigitOpensAndReturnLocates)
{
    start();
    EXPECT_FALSE(named(UKeyCode::kEscapeKey));
    EXPECT_FALSE(popup->isOpen());
    type(u"1");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->target().field(0), 1);
    EXPECT_EQ(page->position().field(0), 6) << "10 s at 120 beats a minute is bar 6";
    type(u"3");
    EXPECT_EQ(page->target().field(0), 13);
    EXPECT_TRUE(named(UKeyCode::kReturnKey));
    ASSERT_EQ(located().size(), 1u);
    EXPECT_DOUBLE_EQ(located()[0], 24.0);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->isFading());
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedDark);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedDark);
}

// The first key cannot end the entry; a touch chooses the target's field.
TEST_F(LocatePage, TheFirstKeyCannotEndTheEntry)
{
    start();
    named(UKeyCode::kReturnKey);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_TRUE(located().empty());
    UPoint box(364 + 233 + 10, 361 + 20);
    EXPECT_TRUE(popup->onMouseDown(box));
    EXPECT_EQ(page->target().cursor(), 2);
    named(UKeyCode::kEscapeKey);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(located().empty());
}

// "+" and "-" light their LEDs and route digits to the offset; the target follows position
// plus or minus offset, and follows the position too; the open page matches its golden picture.
TEST_F(LocatePage, AnOffsetAddsToThePosition)
{
    panel.host.timeConversion().timeFormat().setValue(kSecondsFormat);
    start();
    type(u"+");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->entryKind(), NumKeyPopupLocateView::kPlus);
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedDark);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedLit);
    type(u"..5");
    EXPECT_EQ(page->offset().field(2), 5);
    EXPECT_DOUBLE_EQ(page->target().seconds(), 15.0);
    fade(NumKeyPopup::kOpenFadeMs);
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "locate-offset", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);

    panel.host.transport().time().setTime(20, 1);
    EXPECT_EQ(page->position().field(2), 20);
    EXPECT_DOUBLE_EQ(page->target().seconds(), 25.0);
    type(u"-");
    EXPECT_EQ(page->entryKind(), NumKeyPopupLocateView::kMinus);
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedLit);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedDark);
    ASSERT_EQ(located().size(), 1u) << "a sign after an offset locates by it";
    EXPECT_DOUBLE_EQ(located()[0], 25.0);
    EXPECT_DOUBLE_EQ(page->target().seconds(), 25.0 - 5.0) << "the locate moved the position";
}

// Text entry: digits make a line, the cursor counts from its end, a line holds 127
// characters; an absolute time is cut to the project's length.
TEST_F(LocatePage, TextEntryTypesALine)
{
    setNumericPadMode(&panel.host, NumKeyPopupLocateView::kTextEntry);
    project->length = 30;
    start();
    type(u"123");
    EXPECT_EQ(narrowText(page->targetText()), "123");
    named(UKeyCode::kLeftKey);
    named(UKeyCode::kLeftKey);
    named(UKeyCode::kBackspaceKey);
    EXPECT_EQ(narrowText(page->targetText()), "23");
    EXPECT_DOUBLE_EQ(page->target().seconds(), 30.0) << "bar 23 lies past the project's end";

    named(UKeyCode::kDeleteKey);
    EXPECT_EQ(narrowText(page->targetText()), "1.1.1.0");
    for (int32 i = 0; i < 130; ++i)
        type(u"1");
    EXPECT_EQ(page->targetText().size(), size_t(NumKeyPopupLocateView::kMaxLine));
    named(UKeyCode::kDeleteKey);
    type(u"2");
    named(UKeyCode::kReturnKey);
    ASSERT_EQ(located().size(), 1u);
    EXPECT_DOUBLE_EQ(located()[0], 2.0);
    EXPECT_FALSE(popup->isOpen());
}

// Text entry of an offset: the line is a length, as the offset's fields are in field entry,
// so "+2" goes 2 bars on (at 120 quarter notes a minute in 4/4, 4 s).
TEST_F(LocatePage, ATypedOffsetIsALength)
{
    setNumericPadMode(&panel.host, NumKeyPopupLocateView::kTextEntry);
    start();
    type(u"+2");
    EXPECT_EQ(narrowText(page->offsetText()), "2");
    EXPECT_DOUBLE_EQ(page->target().seconds(), 14.0);
    type(u".1");
    EXPECT_DOUBLE_EQ(page->target().seconds(), 14.5) << "2 bars and a beat";
    named(UKeyCode::kReturnKey);
    ASSERT_EQ(located().size(), 1u);
    EXPECT_DOUBLE_EQ(located()[0], 14.5);
}

// A change of the project's time format while open closes the popup.
TEST_F(LocatePage, AFormatChangeCloses)
{
    start();
    type(u"4");
    ASSERT_TRUE(popup->isOpen());
    panel.host.timeConversion().timeFormat().setValueNotify(kSecondsFormat, true);
    EXPECT_FALSE(popup->isOpen());
}

} // namespace
