/*
 * Follows a UColorSelector from run() to the colour it holds afterwards. While the dialog is
 * modal, the fixture hands it to the test's script, which edits the dialog's values and then
 * either returns false, so that the policy answers with OK, or presses Cancel and returns true.
 * The result of run() tells whether a colour was written to the selector. Dialog scheme, answer
 * policy, monitors and stored settings are shared by the whole process, so the fixture's
 * destructor resets them for the next test.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorSelector.h"
#include "ui/controls/colors/UColorSelectorDialog.h"
#include "ui/controls/colors/UPlatformColorDialog.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The colour selector's own dialog and the stand-in of the platform colour dialog, run
// modally under the scripted answer policy: a window script plays the user.

namespace Quillmark {
namespace {

constexpr int32 kMargin = 6;
constexpr int32 kDataFieldHeight = 18;

// Counts the selector's change messages.
class ChangeCounter : public CmObject {
public:
    // Keeps the message codes in order, so a test can check how many arrived and of which kind.
    void notify(CmObject*, int32 message) override { messages.push_back(message); }
    std::vector<int32> messages;
};

struct Rgb {
    int32 red;
    int32 green;
    int32 blue;
    bool operator==(const Rgb&) const = default;
};

// Reads the three rows as bytes from 0 to 255, whereas UColor holds 16-bit components.
Rgb rowsOf(UColorSelectorDialog& dialog)
{
    return { dialog.getRedValue()->getValue(), dialog.getGreenValue()->getValue(), dialog.getBlueValue()->getValue() };
}

// Presses and releases a button as a click does.
void press(UControl* button)
{
    // A failed ASSERT leaves only this function; the test that called it goes on.
    ASSERT_NE(button, nullptr);
    UValue* value = button->getValueObject();
    // Going to the maximum is the press and back to the minimum the release, both with
    // notification so that the dialog reacts.
    value->setValueNotify(value->getMax(), true);
    value->setValueNotify(value->getMin(), true);
}

// The push buttons' creators installed, the application's scheme as the dialog scheme with
// its metrics, modal runs answered at once; script plays the user in each dialog.
struct ColorSelectors : ::testing::Test {
    ColorSelectors()
    {
        // As in an application, the update handler keeps the dependents from the start.
        UpdateHandler::instance();
        OneTimeProcedure::runInit(50);
        application.scheme->setMetric(UScheme::kMargin, kMargin);
        application.scheme->setMetric(UScheme::kDataFieldHeight, kDataFieldHeight);
        UApplicationSchemes::setDialogScheme(application.scheme);
        wasScripted = ModalAnswerPolicy::setScripted(true);
        previousScript = ModalAnswerPolicy::setWindowScript([this](UWindow& window) {
            ++dialogs;
            // With true, derived classes are accepted as well, which the platform mode needs
            // because it opens a UPlatformColorDialog. The cast below relies on this type.
            EXPECT_TRUE(window.isTypeOf("UColorSelectorDialog", true));
            // Without a script the answer is false, so the dialog is closed with OK.
            return script ? script(static_cast<UColorSelectorDialog&>(window)) : false;
        });
        // Removes stored custom colours and the stored location, so each test starts from the
        // defaults.
        FDefaultPool::global().removeDefaults(UPlatformColorDialog::kSettingsSection, 0);
    }
    ~ColorSelectors() override
    {
        FDefaultPool::global().removeDefaults(UPlatformColorDialog::kSettingsSection, 0);
        // The installed script captures this fixture, so it has to be replaced before the
        // fixture's members are gone.
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
        PlatformScreen::setHeadlessMonitors({});
    }

    // Cancel closes the dialog: the script answered it itself.
    static bool cancel(UColorSelectorDialog& dialog)
    {
        press(findControlByTag(&dialog, UColorSelectorDialog::kCancelTag));
        return true;
    }

    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    std::function<bool(UColorSelectorDialog&)> script;
    ModalAnswerPolicy::WindowScript previousScript;
    bool wasScripted = true;
    int32 dialogs = 0;
};

TEST_F(ColorSelectors, TheDialogOpensOnTheSelectorsColourAndCancelAloneWritesNothing)
{
    UColorSelector selector(UColor(0x8000, 0x4000, 0x0000, 0xFF00), UColorSelector::kOwnDialog);
    script = [](UColorSelectorDialog& dialog) {
        // The high byte of each component becomes the row: 0x8000 gives 128 and 0x4000 gives 64.
        // The brightness is the largest of the three rows, here 128.
        EXPECT_EQ(rowsOf(dialog), (Rgb { 128, 64, 0 }));
        EXPECT_EQ(dialog.getBrightnessValue()->getValue(), 128);
        EXPECT_EQ(dialog.getPreview()->getColor().getArgb(), UColor(0x8000, 0x4000, 0x0000, 0xFF00).getArgb());
        // An edit made just before Cancel, which must not reach the selector.
        dialog.getRedValue()->setValueNotify(200, true);
        return cancel(dialog);
    };
    EXPECT_FALSE(selector.run());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(selector.getColor().getArgb(), UColor(0x8000, 0x4000, 0x0000, 0xFF00).getArgb());
}

// A palette pick sets the rows and the hue the brightness scales: black leaves white as
// the hue (greys), red scales red alone.
TEST_F(ColorSelectors, ThePaletteSetsTheHueThatTheBrightnessScales)
{
    struct Case {
        StandardColor pick;
        int32 brightness;
        Rgb expected;
    };
    for (const Case& row : { Case { kBlack, 100, { 100, 100, 100 } }, Case { kRed, 64, { 64, 0, 0 } } }) {
        SCOPED_TRACE(row.pick);
        UColorSelector selector;
        // Capturing by reference holds here because run() calls the script before this round of
        // the loop ends.
        script = [&](UColorSelectorDialog& dialog) {
            dialog.getPaletteValue()->setValueNotify(row.pick, true);
            EXPECT_EQ(rowsOf(dialog), (Rgb { UColorSelectorDialog::toByte(UColor(row.pick).getRed()), UColorSelectorDialog::toByte(UColor(row.pick).getGreen()), UColorSelectorDialog::toByte(UColor(row.pick).getBlue()) }));
            // Black has no hue of its own, so white stands in for it, and brightness 100 then
            // gives 100 in each row.
            EXPECT_EQ(dialog.getHueColor().getArgb(), UColor(row.pick == kBlack ? kWhite : row.pick).getArgb());
            dialog.getBrightnessValue()->setValueNotify(row.brightness, true);
            EXPECT_EQ(rowsOf(dialog), row.expected);
            EXPECT_EQ(dialog.getPreview()->getColor().getArgb(), dialog.componentColor().getArgb());
            return false;
        };
        EXPECT_TRUE(selector.run()) << "OK answers";
        // The rows are bytes, so the expected colour widens them to 16-bit components and is fully
        // opaque.
        EXPECT_EQ(selector.getColor().getArgb(), UColor(UColorSelectorDialog::toComponent(row.expected.red), UColorSelectorDialog::toComponent(row.expected.green), UColorSelectorDialog::toComponent(row.expected.blue), 0xFFFF).getArgb());
    }
}

TEST_F(ColorSelectors, TypedTextMovesTheRowsApplyWritesAndCancelKeepsTheAppliedColour)
{
    UColorSelector selector(UColor(kBlue), UColorSelector::kOwnDialog);
    script = [&](UColorSelectorDialog& dialog) {
        // Setting the text moves the rows at once; the brightness follows the largest of them,
        // 0x30.
        dialog.getTextValue()->setText(u"#102030");
        EXPECT_EQ(rowsOf(dialog), (Rgb { 0x10, 0x20, 0x30 }));
        EXPECT_EQ(dialog.getBrightnessValue()->getValue(), 0x30);
        EXPECT_EQ(dialog.getPreview()->getColor().getArgb(), 0xFF102030u);
        EXPECT_EQ(selector.getColor().getArgb(), UColor(kBlue).getArgb()) << "typing leaves the selector";
        press(findControlByTag(&dialog, UColorSelectorDialog::kApplyTag));
        EXPECT_EQ(selector.getColor().getArgb(), 0xFF102030u);
        EXPECT_TRUE(dialog.isWindowOpen()) << "Apply keeps the dialog open";
        // Changed after Apply and then cancelled, so this green is lost while the applied colour
        // stays. run() still answers true because Apply wrote a colour.
        dialog.getGreenValue()->setValueNotify(0xFF, true);
        return cancel(dialog);
    };
    EXPECT_TRUE(selector.run()) << "the applied colour was written";
    EXPECT_EQ(selector.getColor().getArgb(), 0xFF102030u);
}

TEST_F(ColorSelectors, OkWritesTheRowsOpaqueWithOneChangeMessage)
{
    // The alpha of 0x1000 shows that OK does not keep the old transparency but writes 0xFFFF.
    UColorSelector selector(UColor(0x1000, 0x2000, 0x3000, 0x1000), UColorSelector::kOwnDialog);
    OPtr<ChangeCounter> counter = adoptRef(new ChangeCounter);
    selector.addDependent(counter.get());
    script = [](UColorSelectorDialog& dialog) {
        dialog.getBlueValue()->setValueNotify(0xFF, true);
        return false;
    };
    EXPECT_TRUE(selector.run());
    EXPECT_EQ(selector.getColor().getAlpha(), 0xFFFF);
    EXPECT_EQ(selector.getColor().getBlue(), UColorSelectorDialog::toComponent(0xFF));
    // Writing the whole colour is one change, not one for each component.
    EXPECT_EQ(counter->messages, std::vector<int32>({ UColorSelector::kColorChanged }));
    // The counter is declared after the selector and so destroyed before it; it is taken off the
    // dependents first.
    selector.removeDependent(counter.get());
}

TEST_F(ColorSelectors, ADialogWithoutASelectorWritesNothingAndOkStillCloses)
{
    OPtr<UColorSelectorDialog> dialog = adoptRef(new UColorSelectorDialog(UColorSelectorDialog::kDialogSize, nullptr));
    // No script is set, so the fixture leaves the answer to the policy, which closes the dialog
    // with OK.
    dialog->beginModal();
    EXPECT_FALSE(dialog->wasColorWritten());
    EXPECT_FALSE(dialog->isWindowOpen());
}

TEST_F(ColorSelectors, ThePlatformModeRunsTheStandInWhoseCancelAnswersFalse)
{
    UColorSelector selector(UColor(kGreen), UColorSelector::kPlatformDialog);
    script = [](UColorSelectorDialog& dialog) {
        EXPECT_TRUE(dialog.isTypeOf("UPlatformColorDialog", false));
        EXPECT_EQ(findControlByTag(&dialog, UColorSelectorDialog::kApplyTag), nullptr) << "no Apply";
        dialog.getRedValue()->setValueNotify(10, true);
        return cancel(dialog);
    };
    // There is no Apply in this mode, so after Cancel nothing can have been written.
    EXPECT_FALSE(selector.run());
    EXPECT_EQ(selector.getColor().getArgb(), UColor(kGreen).getArgb());
    script = [](UColorSelectorDialog& dialog) {
        dialog.getTextValue()->setText(u"#405060");
        return false;
    };
    EXPECT_TRUE(selector.run());
    EXPECT_EQ(selector.getColor().getArgb(), 0xFF405060u);
}

TEST_F(ColorSelectors, TheCustomColoursStartAsTheStandardOnesAndKeepWhatTheUserAdds)
{
    UColorSelector selector(UColor(kGreen), UColorSelector::kPlatformDialog);
    script = [](UColorSelectorDialog& window) {
        auto& dialog = static_cast<UPlatformColorDialog&>(window);
        for (int32 index = 0; index < UPlatformColorDialog::kShownCustomColors; ++index)
            EXPECT_EQ(dialog.getCustomCell(index)->getColor().getArgb(), UColor::getStandardColor(index)) << index;
        // Adding stores the colour in the chosen place and moves the choice on: place 4 gets the
        // colour and 5 is chosen next.
        dialog.chooseCustomColor(4);
        dialog.getTextValue()->setText(u"#123456");
        press(findControlByTag(&dialog, UPlatformColorDialog::kAddCustomTag));
        EXPECT_EQ(dialog.getChosenCustomColor(), 5) << "the next one is chosen";
        // Cancel discards the colour for the selector but not the added custom colour, which the
        // next run finds in place 4.
        return cancel(dialog);
    };
    selector.run();
    script = [](UColorSelectorDialog& window) {
        auto& dialog = static_cast<UPlatformColorDialog&>(window);
        EXPECT_EQ(dialog.getCustomCell(4)->getColor().getArgb(), 0xFF123456u);
        // A click on the custom cell takes its colour into the rows.
        UColorCell* cell = dialog.getCustomCell(4);
        UPoint p(2, 2);
        cell->onMouseDown(p);
        EXPECT_EQ(rowsOf(dialog), (Rgb { 0x12, 0x34, 0x56 }));
        EXPECT_TRUE(cell->isSelected());
        return false;
    };
    EXPECT_TRUE(selector.run());
    EXPECT_EQ(selector.getColor().getArgb(), 0xFF123456u);
    EXPECT_EQ(UPlatformColorDialog::getCustomColor(4), 0xFF123456u);
    // Place 20 was never set, so it still answers with the standard colour of the same index.
    EXPECT_EQ(UPlatformColorDialog::getCustomColor(20), UColor::getStandardColor(20)) << "beyond the shown ones";

    // The user puts the standard colour back, so that a repeated run starts as the first.
    script = [](UColorSelectorDialog& window) {
        auto& dialog = static_cast<UPlatformColorDialog&>(window);
        dialog.chooseCustomColor(4);
        dialog.getTextValue()->setColor(UColor(StandardColor(4)), true);
        // Adds through the method itself instead of the button that the first script presses.
        dialog.addCustomColor();
        return cancel(dialog);
    };
    selector.run();
    EXPECT_EQ(UPlatformColorDialog::getCustomColor(4), UColor::getStandardColor(4));
}

// Where the stand-in opens: 300, 300 without a stored place, where it was left, and on the
// primary monitor when the stored place lies on none.
TEST_F(ColorSelectors, TheStandInOpensWhereItWasLeftFittedToTheMonitors)
{
    // Two monitors side by side, so that (2100, 200) lies on the second one and (9000, 9000) on
    // neither.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080), Rect(1920, 0, 3840, 1080) });
    UColorSelector selector(UColor(kGreen), UColorSelector::kPlatformDialog);
    std::vector<Point> opened;
    // A negative x means the dialog is left where it opened. The script captures this by
    // reference, so changing it between runs steers the same script.
    Point moveTo(-1, -1);
    script = [&](UColorSelectorDialog& dialog) {
        UPoint where;
        dialog.getPosition(where);
        // Recorded before any move, so each entry is the place the dialog opened at.
        opened.emplace_back(where.x, where.y);
        if (moveTo.x >= 0)
            dialog.setPosition(UPoint(moveTo.x, moveTo.y));
        return cancel(dialog);
    };
    moveTo = Point(2100, 200);
    selector.run();
    moveTo = Point(-1, -1);
    // The second run must open where the first left the dialog, although that one was cancelled:
    // the place is stored either way.
    selector.run();
    // Overwrites the stored location with one that lies outside both monitors, right of 3840 and
    // below 1080.
    FDefaultPool::global().setObject(UPlatformColorDialog::kSettingsSection, UPlatformColorDialog::kLocationKey,
        new UPoint(9000, 9000), 0);
    selector.run();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], UPlatformColorDialog::kDefaultLocation);
    EXPECT_EQ(opened[1], Point(2100, 200));
    EXPECT_EQ(opened[2], UPlatformColorDialog::kDefaultLocation) << "off every monitor: on the primary one";
}

} // namespace
} // namespace Quillmark
