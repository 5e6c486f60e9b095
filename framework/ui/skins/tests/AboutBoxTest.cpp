/*
 * Tests the about box in its two roles, as a dialog closed by a click and as the splash window of
 * a starting application. Most tests run in a fixture that installs a fake platform, an
 * application and scripted modal answers, so that no test waits for a user. Some build the dialog
 * directly and check its size, style, views and place; others go through the application's
 * showAbout, startup text and menu message. The full start runs in a child process.
 */
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/labels/UTextView.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/controls/dialogs/UAboutDialog.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/alerts/ApplicationDialogs.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/PlatformScreen.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// A resource number this program holds no bitmap under.
constexpr int32 kMissingBitmap = 4711;

// Outlives the single test, because the log sink is a plain function without a place for state;
// the fixture's constructor empties it.
std::vector<std::string>& answers()
{
    static std::vector<std::string> lines;
    return lines;
}

// Installed as the log sink of ModalAnswerPolicy. Each line it receives is kept, so the number of
// lines shows whether a modal dialog was answered.
void keepAnswer(const char8* line)
{
    answers().emplace_back(line);
}

// Gives "(none)" for a null view, so that a missing view can't be confused with one whose name is
// empty.
std::string nameOf(UView* view)
{
    return view ? String(view->getName()).narrowText() : "(none)";
}

// The order of the members matters: the platform is installed before the application is made, and
// destruction in reverse takes the application away while the platform is still installed. The
// previous dialogs, scripted setting and log sink are taken in the initializers, before the
// constructor's body replaces the dialogs.
struct AboutFixture : ::testing::Test {
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    UApplication application { UApplication::kStandAlone, "Desk Test" };
    IPtr<UScheme> scheme = adoptRef(new UScheme);
    IApplicationDialogs* previousDialogs = applicationDialogs();
    // The setters return the former value, which the destructor puts back.
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    ModalAnswerPolicy::LogSink previousSink = ModalAnswerPolicy::setLogSink(keepAnswer);

    AboutFixture()
    {
        UApplicationSchemes::setMainScheme(scheme);
        UApplicationSchemes::setDialogScheme(scheme);
        UApplicationSchemes::setCurrentScheme(scheme);
        // Removes the previous dialogs first, so install starts with none set.
        setApplicationDialogs(nullptr);
        ApplicationDialogs::install();
        answers().clear();
    }
    // Runs before the members are destroyed, so the previous dialogs are already back when the
    // application ends.
    ~AboutFixture() override
    {
        setApplicationDialogs(previousDialogs);
        ModalAnswerPolicy::setLogSink(previousSink);
        ModalAnswerPolicy::setScripted(wasScripted);
    }

    // The caller owns the bitmap. A picture passed straight into a call lives only until the end
    // of that statement.
    static OPtr<UBitmap> picture(int32 width, int32 height)
    {
        return adoptRef(new UBitmap(Point(width, height), 0));
    }
    static UPoint clientSize(UWindow& window)
    {
        UPoint size;
        window.getClientSize(size);
        return size;
    }
    static UPoint position(UWindow& window)
    {
        UPoint point;
        window.getPosition(point);
        return point;
    }
};

// Notes what the start-up window was when the start closes it.
class StartingApplication : public UApplication {
public:
    StartingApplication()
        : UApplication(kStandAlone, "Desk Test")
    {
    }
    // Looks at the window before the base class closes it, since afterwards its state could no
    // longer be read. The type test comes before the cast, so another kind of window leaves
    // closedSplash false.
    void closeStartupWindow() override
    {
        if (UWindow* window = getStartupWindow()) {
            closedSplash = window->isTypeOf("UAboutDialog", true) && static_cast<UAboutDialog*>(window)->isSplash();
            wasOpen = window->isWindowOpen();
        }
        UApplication::closeStartupWindow();
    }

    bool closedSplash = false;
    bool wasOpen = false;
};

} // namespace

// In a process of its own: an application starts once per process.
TEST(AboutOnStart, TheStandAloneStartShowsTheSplashUntilItHasStarted)
{
    // In the "threadsafe" style the child process runs the test program anew instead of going on
    // from a fork, so no earlier test has started an application in it. Inside, an inner block
    // ends the application, the platform and the temporary folder before std::exit, which skips
    // the destructors of local objects; the exit code carries the result to the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool passed = false;
            {
                TestSupport::TemporaryFolder settings("qm-about-start");
                setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
                FakeControllerPlatform platform;
                PlatformInstalled installed(&platform);
                ModalAnswerPolicy::setScripted(true);
                ApplicationDialogs::install();
                StartingApplication application;
                application.run();
                passed = !application.hasFailed() && application.closedSplash && application.wasOpen
                    && !application.getStartupWindow();
            }
            std::exit(passed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AboutFixture, WithoutABitmapTheBoxShowsTheApplicationNameOnFourHundredByTwoHundred)
{
    OPtr<UAboutDialog> box = adoptRef(new UAboutDialog(false, u"About", kMissingBitmap, false));
    EXPECT_EQ(clientSize(*box).x, UAboutDialog::kTextBoxWidth);
    EXPECT_EQ(clientSize(*box).y, UAboutDialog::kTextBoxHeight);
    // The box without a picture has the plain style less the kNoErase bit.
    EXPECT_EQ(box->getStyle(), UAboutDialog::kPlainStyle & ~UWindow::kNoErase);
    ASSERT_EQ(box->getSubviewCount(), 2);
    // The first view shows the name that the fixture gave its application, the second is the info
    // text, empty until it is set.
    EXPECT_EQ(nameOf(box->getSubviewAt(0)), "Desk Test");
    ASSERT_NE(box->getInfoText(), nullptr);
    EXPECT_EQ(box->getInfoText(), box->getSubviewAt(1));
    EXPECT_EQ(nameOf(box->getInfoText()), "");
    EXPECT_EQ(box->getInfoText()->getFrame().left, UAboutDialog::kInfoInsetLeft);
    // The inset is measured up from the bottom edge of the box, not down from its top.
    EXPECT_EQ(box->getInfoText()->getFrame().top, UAboutDialog::kTextBoxHeight - UAboutDialog::kInfoInsetTop);
    // The refusal is the result false: this box was made without an image view that could take the
    // picture.
    EXPECT_FALSE(box->setPicture(picture(10, 10).get())) << "no image view";

    Rect screen;
    // The place worked out below uses monitor 0 alone, so the test insists on exactly one monitor.
    ASSERT_EQ(PlatformScreen::getMonitorCount(), 1);
    ASSERT_TRUE(PlatformScreen::getMonitorRect(0, screen, false));
    EXPECT_EQ(position(*box).x, screen.left + (width(screen) - UAboutDialog::kTextBoxWidth) / 2);
    EXPECT_EQ(position(*box).y, screen.top + (height(screen) - UAboutDialog::kTextBoxHeight) / 2);

    box->setInfoText(u"Version 2.5");
    EXPECT_EQ(nameOf(box->getInfoText()), "Version 2.5");
    OPtr<UBitmap> drawn = picture(UAboutDialog::kTextBoxWidth, UAboutDialog::kTextBoxHeight);
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
    // The box paints into the bitmap through this device. It is detached again right after
    // painting, because box is declared earlier and outlives the device.
    box->setDrawDevice(device.get());
    box->paint(URect(0, 0, UAboutDialog::kTextBoxWidth, UAboutDialog::kTextBoxHeight));
    box->setDrawDevice(nullptr);
    ViewTests::expectGoldenPicture(*drawn, std::string(QM_SKINS_TEST_DIR) + "/golden", "about-box-text", 48, 200);
}

TEST_F(AboutFixture, APictureSizesTheBoxAndOnlyAnotherSizeMovesIt)
{
    // Both boxes below are made from this bitmap, so it is held until the end of the test.
    OPtr<UBitmap> first = picture(120, 80);
    OPtr<UAboutDialog> box = adoptRef(new UAboutDialog(true, u"About", first.get(), true));
    EXPECT_EQ(box->getStyle(), UAboutDialog::kFramedSplashStyle);
    EXPECT_EQ(clientSize(*box).x, 120);
    EXPECT_EQ(clientSize(*box).y, 80);
    EXPECT_EQ(box->getInfoText(), nullptr);
    // A box with a picture has no info text, and the call must do nothing: the view count that
    // follows is still one.
    box->setInfoText(u"ignored");
    ASSERT_EQ(box->getSubviewCount(), 1);
    EXPECT_TRUE(box->getSubviewAt(0)->isTypeOf("UImage", true));
    EXPECT_EQ(box->getBackgroundBrush().getColor().getAlpha(), 0) << "nothing painted behind the picture";

    UPoint before = position(*box);
    // Moves the box off its centred place; otherwise a wrong recentring on the next picture would
    // go unnoticed.
    box->setPosition(UPoint(before.x + 30, before.y + 20));
    UPoint moved = position(*box);
    OPtr<UBitmap> same = picture(120, 80);
    EXPECT_TRUE(box->setPicture(same.get()));
    EXPECT_EQ(position(*box).x, moved.x);
    EXPECT_EQ(position(*box).y, moved.y);
    // The place was kept, yet the image was exchanged: equal size skips only the move.
    EXPECT_EQ(static_cast<UImage*>(box->getSubviewAt(0))->getBitmap(), same.get());
    OPtr<UBitmap> larger = picture(300, 150);
    EXPECT_TRUE(box->setPicture(larger.get()));
    EXPECT_EQ(clientSize(*box).x, 300);
    EXPECT_EQ(clientSize(*box).y, 150);
    // Measured from the first centred place, not from the moved one. The box grew from 120 to 300
    // in width, so its centred left edge lies (300 - 120) / 2 = 90 further left.
    EXPECT_EQ(position(*box).x, before.x - 90) << "centred again";

    // The same picture without the splash flag differs in the style alone.
    OPtr<UAboutDialog> framed = adoptRef(new UAboutDialog(false, u"About", first.get(), true));
    EXPECT_EQ(framed->getStyle(), UAboutDialog::kFramedStyle);
}

TEST_F(AboutFixture, AClickClosesTheBoxButASplashWindowIgnoresIt)
{
    // Without the splash flag the click is handled and the box closes; with it onMouseDown gives
    // false and the window stays open.
    for (bool splash : { false, true }) {
        OPtr<UAboutDialog> box = adoptRef(new UAboutDialog(splash, u"About", kMissingBitmap, false));
        box->show();
        ASSERT_TRUE(box->isWindowOpen());
        UPoint point(200, 20);
        EXPECT_EQ(box->onMouseDown(point), !splash);
        EXPECT_EQ(box->isWindowOpen(), splash) << splash;
        // Ends the splash that the click left open, before the box is released.
        box->closeNow();
    }
}

TEST_F(AboutFixture, TheApplicationShowsTheSplashAtStartAndRunsTheBoxForTagSixteen)
{
    // The splash becomes the start-up window and the call returns at once, without a modal loop;
    // the empty answer list below proves it.
    application.showAbout(true);
    UWindow* startup = application.getStartupWindow();
    ASSERT_NE(startup, nullptr);
    ASSERT_TRUE(startup->isTypeOf("UAboutDialog", true));
    auto* splash = static_cast<UAboutDialog*>(startup);
    EXPECT_TRUE(splash->isSplash());
    EXPECT_TRUE(splash->isWindowOpen());
    EXPECT_TRUE(splash->getStyle() & UWindow::kAnimated);
    application.showStartupText(u"Loading skin");
    // For a splash the text gets the prefix "Initializing: ", which a box that is no splash
    // doesn't get.
    EXPECT_EQ(nameOf(splash->getInfoText()), "Initializing: Loading skin");
    application.closeStartupWindow();
    EXPECT_EQ(application.getStartupWindow(), nullptr);
    EXPECT_TRUE(answers().empty()) << "no modal loop at start";

    // A menu selection with tag 16 runs the box modally. The scripted policy answers it, which
    // leaves one line in the list, and 1 says that the message was handled.
    FMessage select("MenuSelect");
    select.setInt("Tag", 16);
    EXPECT_EQ(application.handleMessage(select), 1);
    // An assertion that ends the test, because the next line reads the first answer.
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_NE(answers()[0].find("Desk Test"), std::string::npos) << answers()[0];
    // The modal box is not registered as the start-up window.
    EXPECT_EQ(application.getStartupWindow(), nullptr);
}

// Leaves the splash open on purpose: what is tested is the teardown that follows, where the
// application is destroyed with its start-up window still showing.
TEST_F(AboutFixture, ASplashStillOpenAtTheEndGoesWithTheApplication)
{
    application.showAbout(true);
    ASSERT_NE(application.getStartupWindow(), nullptr);
    EXPECT_TRUE(application.getStartupWindow()->isWindowOpen());
}

TEST_F(AboutFixture, AStartupTextOfABoxThatIsNoSplashReplacesOnlyWhenNotEmpty)
{
    // Calls setStartupText on an object of its own, not through the application, so that it can be
    // given a box that is no splash.
    ApplicationDialogs dialogs;
    OPtr<UAboutDialog> box = adoptRef(new UAboutDialog(false, u"About", kMissingBitmap, false));
    dialogs.setStartupText(*box, u"Build 417");
    EXPECT_EQ(nameOf(box->getInfoText()), "Build 417");
    // An empty text leaves the former one in place.
    dialogs.setStartupText(*box, u"");
    EXPECT_EQ(nameOf(box->getInfoText()), "Build 417");
}
