/*
 * Drives check boxes and a radio button with mouse and key calls, then reads the control's value
 * and the changes its target recorded. A test calls make for a control bound to a new UIntValue,
 * and click then plays a press and release through a pointer script. The value member follows the
 * control made last, while target goes on collecting from the earlier ones too.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/checkboxes/UCrossBox.h"
#include "ui/controls/checkboxes/UCustomCheckBox.h"
#include "ui/controls/checkboxes/UCustomRadioButton.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

namespace Quillmark::ControlTests {
namespace {

struct CheckBoxes : ControlFixture {
    template<class T>
    T* make(int32 minimum = 0, int32 maximum = 1, int32 start = 0)
    {
        value = adoptRef(new UIntValue(minimum, maximum));
        value->setValue(start);
        value->setTarget(&target, 1, false);
        return show(adoptRef(new T(URect(10, 10, 100, 30), value.get(), u"Title")));
    }
    // Pressed at (20, 20) in the window; the pointer goes to release before the button
    // comes up.
    void click(UCheckBoxBase& control, Point release = Point(20, 20))
    {
        mouse(20, 20, IViewEventController::kPrimaryButton);
        // For events 0 and 1 the pointer is already at release with button state 1; from event 2
        // on the state is 0. The control therefore sees the final position while the button is
        // still down.
        script = [=, this](int32 event) { mouse(release.x, release.y, event >= 2 ? 0 : 1); };
        // Starts the count again, as a test may click several times and each script has to begin
        // with the button down.
        eventCount = 0;
        // The same spot as (20, 20) in the window, in the control's own coordinates: its frame
        // starts at (10, 10).
        UPoint p(10, 10);
        EXPECT_TRUE(control.onMouseDown(p));
        script = nullptr;
    }
    OPtr<UIntValue> value;
    RecordingTarget target;
};

TEST_F(CheckBoxes, ACheckBoxTogglesAndAValueBetweenTheEndsCountsAsOn)
{
    UCustomCheckBox* box = make<UCustomCheckBox>();
    click(*box);
    EXPECT_EQ(box->getValue(), 1);
    click(*box);
    EXPECT_EQ(box->getValue(), 0);
    EXPECT_EQ(target.values, (std::vector<int32> { 1, 0 }));

    // The start value 1 is neither end of 0 to 2, yet it counts as on, so the click goes down to 0
    // and not up to 2.
    UCrossBox* middle = make<UCrossBox>(0, 2, 1);
    EXPECT_TRUE(middle->isOn());
    click(*middle);
    EXPECT_EQ(middle->getValue(), 0) << "on turns to the minimum";
}

TEST_F(CheckBoxes, DraggingOutBeforeTheReleaseChangesNothing)
{
    UCustomCheckBox* box = make<UCustomCheckBox>();
    // (300, 200) lies outside the frame, which ends at (100, 30).
    click(*box, Point(300, 200));
    EXPECT_EQ(box->getValue(), 0);
    EXPECT_FALSE(box->hasFlags(UView::kPressed));
    value->setEnabled(false);
    // This click is released inside the box, so only the disabled value can keep it at 0.
    click(*box);
    EXPECT_EQ(box->getValue(), 0) << "a disabled box takes the click without effect";
}

TEST_F(CheckBoxes, ARadioButtonThatIsOnStaysOn)
{
    UCustomRadioButton* radio = make<UCustomRadioButton>();
    shown.window->setFocusView(radio);
    click(*radio);
    EXPECT_EQ(radio->getValue(), 1);
    click(*radio);
    EXPECT_EQ(radio->getValue(), 1);
    EXPECT_TRUE(radio->onKeyDown(UKeyCode(' ', UKeyCode::kSpaceKey, 0)));
    EXPECT_EQ(radio->getValue(), 1);
    // The second click and the space key leave the value at 1 and send the target nothing more.
    EXPECT_EQ(target.values, (std::vector<int32> { 1 }));
}

TEST_F(CheckBoxes, SpaceRunsAKeyCommandInADocumentWindowAndTogglesInADialog)
{
    UKeyCode space(' ', UKeyCode::kSpaceKey, 0);
    // The manager is shared by the whole process, so the command registered here has to be removed
    // again below.
    GCommandManager* manager = GCommandManager::instance();
    manager->registerCommand("Transport", "Start", nullptr, UKeyCode(), nullptr);
    ASSERT_TRUE(manager->assignKey("Transport", "Start", space));
    UCustomCheckBox* box = make<UCustomCheckBox>();
    EXPECT_FALSE(box->onKeyDown(space)) << "left to the key command";
    EXPECT_EQ(box->getValue(), 0);

    OPtr<ViewTests::TestWindow> dialog = adoptRef(new ViewTests::TestWindow(UWindow::kModal));
    // Shares the value of box, so the toggle in the dialog sets both to 1. That is why the last
    // space key below takes box from 1 to 0.
    OPtr<UCustomCheckBox> inDialog = adoptRef(new UCustomCheckBox(URect(0, 0, 50, 20), value.get(), u"A"));
    // The extra reference is for the window; inDialog keeps its own beyond removeAll.
    inDialog->addRef();
    dialog->addSubview(inDialog.get());
    EXPECT_TRUE(inDialog->onKeyDown(space));
    EXPECT_EQ(inDialog->getValue(), 1);
    dialog->removeAll();
    manager->removeCommand("Transport", "Start");

    EXPECT_TRUE(box->onKeyDown(space)) << "without a key command the box toggles";
    EXPECT_EQ(box->getValue(), 0);
    EXPECT_FALSE(box->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
}

TEST_F(CheckBoxes, TheWidthFollowsBoxAndTitle)
{
    UCustomCheckBox* box = make<UCustomCheckBox>();
    UFont font = application.scheme->getFont(UScheme::kLabelFont);
    box->setName(u"A longer title");
    EXPECT_EQ(box->getFrame().left, 10);
    // The box takes 13 and a title adds its string width plus 9. With an empty title only 4 is
    // added to the 13.
    EXPECT_EQ(box->getWidth(), 13 + font.getStringWidth(u"A longer title") + 9);
    box->setName(u"");
    EXPECT_EQ(box->getWidth(), 13 + 4);

    OPtr<UBitmapCheckBox> none = adoptRef(new UBitmapCheckBox(URect(0, 0, 50, 20), nullptr, nullptr, nullptr));
    EXPECT_EQ(none->getWidth(), 4) << "no bitmap, no title";
}

TEST_F(CheckBoxes, TheSchemeMakesTheDrawnKindsOnceStarted)
{
    // The start-up procedures have to run before createControl is asked for the drawn kinds.
    OneTimeProcedure::runInit(50);
    OPtr<UScheme> scheme = adoptRef(new UScheme);
    OPtr<UView> box = scheme->createControl(UScheme::kCheckBox, URect(0, 0, 80, 14), 0, nullptr, u"Loud");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isA("UCustomCheckBox"));
    OPtr<UView> radio = scheme->createControl(UScheme::kRadioButton, URect(0, 0, 80, 14), 0, nullptr, u"On");
    ASSERT_TRUE(radio);
    EXPECT_TRUE(radio->isA("UCustomRadioButton"));
}

} // namespace
} // namespace Quillmark::ControlTests
