/*
 * Tests the main frame on the event-loop platform, from a program's start to its end: handing over
 * to a running instance, the saved placement, the menu bar, quitting, activation and the
 * background. The program also plays its own second start: a variable in the environment makes
 * main() build just one application and report by exit code how that went. FrameTest gives each
 * test its own runtime folder, and Running puts up platform, application and controller in the
 * order they need.
 */
#include "ui/application/controller/UFrameWindow.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "platform/loop/EventLoop.h"
#include "platform/network/LocalMessages.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/controller/UMainFrameWindow.h"
#include "ui/application/controller/UMdiClientView.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/native/ModalSession.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"
#include "platform/tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// Set in the environment of a program started as the second start of the program.
constexpr const char* kSecondStart = "QM_FRAME_SECOND_START";
// Exit codes of the second start.
constexpr int kHandedOver = 3;
// Neither code is 0 or 1, the results of a test run, so a child that ran the tests by mistake
// would be noticed.
constexpr int kStartedAlone = 4;

// An application that keeps the files it is asked to open and may refuse to quit.
class RecordingApplication : public UApplication {
public:
    explicit RecordingApplication(int32 mode)
        : UApplication(mode, "Frame")
    {
    }
    bool openFile(const FNPath& path, const FNPath*) override
    {
        std::string native;
        path.getNativePath(native);
        opened.push_back(native);
        return true;
    }
    bool canQuit(const char8* reason) override
    {
        // A missing reason is kept as an empty string, so that a test can tell it from a session's
        // end.
        reasons.emplace_back(reason ? reason : "");
        return quitAllowed;
    }
    void onStartedUp() override { ++startedUp; }

    std::vector<std::string> opened;
    std::vector<std::string> reasons;
    bool quitAllowed = true;
    int32 startedUp = 0;
};

// The second start: an application of its own in the stand-alone mode.
int secondStart()
{
    RecordingApplication application(UApplication::kStandAlone);
    // The constructor does the work: it fails when another instance took over the command line.
    return application.hasFailed() ? kHandedOver : kStartedAlone;
}

// A private runtime folder of the test's own, and the saved placement forgotten.
struct FrameTest : ::testing::Test {
    // A runtime folder is expected to be open to its user only.
    FrameTest() { chmod(runtime.path().c_str(), 0700); }
    // The preferences are shared by the whole program, so a placement saved by one test would
    // otherwise move the next test's frame.
    ~FrameTest() override { FDefaultPool::global().removeDefaults(UFrameWindow::kPlacementSection, 0); }

    TestSupport::TemporaryFolder runtime;
    // Declared after the folder whose path it holds, so the variable is set back before the folder
    // is removed.
    TestSupport::ScopedVariable runtimeVariable { "XDG_RUNTIME_DIR", runtime.path() };
};

// An application on the event-loop platform.
struct Running {
    explicit Running(int32 mode)
        : application(mode)
    {
    }
    UFrameWindow& frame() { return *platform.getFrameWindow(); }
    UMainFrameWindow* mainWindow() { return frame().getMainWindow(); }

    // The order of the members matters. The platform is installed before the application is made,
    // and the controller is looked up last, when the application has brought it up. At the end the
    // application goes first and the platform last.
    UEventLoopPlatform platform;
    PlatformInstalled installed { &platform };
    RecordingApplication application;
    UController& controller = *UController::instance();
};

// Runs this same executable in the given folder and waits for its exit code. The variable sends it
// to secondStart() and not to the tests.
int startAgain(const std::vector<std::string>& arguments, const std::string& folder)
{
    return TestSupport::runProgram(TestSupport::ownProgram(), arguments, { { kSecondStart, "1" } }, folder);
}

void savePlacement(const URect& size, int32 maximized)
{
    // The same form the frame saves at its end: a number for maximized and a rectangle for the
    // size.
    auto* placement = new FAttributes;
    placement->setInt64(UFrameWindow::kMaximized, maximized);
    placement->setObject(UFrameWindow::kSize, new URect(size), true);
    FDefaultPool::global().getDefaults(UFrameWindow::kPlacementSection, 0, true)->setObject(UFrameWindow::kPlacementName, placement);
}

uint32 pixelAt(UWindow& window, int32 x, int32 y)
{
    // Holds for offscreen windows only, whose back buffer can be read.
    auto* platformWindow = static_cast<OffscreenWindow*>(CmObject::fromInterface(window.getPlatformWindow()));
    BitmapPixelAccess access(platformWindow->getBackBufferBitmap()->getImage(), 0);
    // Four bytes for each pixel: x = 10 lies 40 bytes into the row.
    return access.argb(access.row(y) + 4 * x);
}

} // namespace

TEST_F(FrameTest, ALaterStartHandsItsCommandLineToTheRunningInstanceAndEnds)
{
    TestSupport::TemporaryFolder work;
    std::string socket = UFrameWindow::instanceSocketPath();
    // rfind from position 0 asks whether the path begins with the runtime folder.
    ASSERT_EQ(socket.rfind(runtime.path() + "/", 0), 0u) << socket;
    {
        Running first(UApplication::kStandAlone);
        ASSERT_FALSE(first.application.hasFailed());
        struct stat info { };
        ASSERT_EQ(stat(socket.c_str(), &info), 0);
        // Only the user may read and write the socket. The mask drops the bits for the file's
        // type.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        // The relative path is completed with the second start's folder, not with the folder of
        // the instance that opens the file.
        EXPECT_EQ(startAgain({ "docs/a file.txt" }, work.path()), kHandedOver);
        // The second start has already ended here; the file is opened only when this instance's
        // loop runs and reads the message.
        ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !first.application.opened.empty(); }));
        EXPECT_EQ(first.application.opened, (std::vector<std::string> { work.at("docs/a file.txt") }));

        // Quotes go; an absolute path stays; without arguments the start ends all the same.
        EXPECT_EQ(startAgain({ "\"/data/b.txt\"" }, work.path()), kHandedOver);
        EXPECT_EQ(startAgain({}, work.path()), kHandedOver);
        ASSERT_TRUE(TestSupport::runLoopUntil([&] { return first.application.opened.size() == 2; }));
        // One more pass of up to 50 ms, so that a file wrongly opened for the start without
        // arguments would still be counted below.
        platform::EventLoop::current().runOnce(50);
        EXPECT_EQ(first.application.opened.back(), "/data/b.txt");
        EXPECT_EQ(first.application.opened.size(), 2u);
    }
    // The block above has ended the instance, and its socket file must be gone with it. The next
    // start therefore finds nobody and runs alone.
    EXPECT_NE(access(socket.c_str(), F_OK), 0) << "the ended instance listens no more";
    EXPECT_EQ(startAgain({ "c.txt" }, work.path()), kStartedAlone);
}

// A runtime folder so deep that a socket's path there does not fit its address: the start
// cannot tell whether another runs, and runs on its own, as without a runtime folder.
TEST_F(FrameTest, ARuntimeFolderTooDeepForASocketLetsTheStartRunAlone)
{
    std::string deep = runtime.path();
    // Grows the path a folder at a time until a socket's name no longer fits, whatever length the
    // temporary folder began with.
    while (platform::isLocalSocketPath(deep + "/qlmk-0123456789abcdef.sock"))
        deep += "/folder";
    std::filesystem::create_directories(deep);
    // Sets the rights from the deepest folder upwards, cutting the path at its last slash each
    // time, and stops before the runtime folder itself, which has them already.
    for (std::string folder = deep; folder.size() > runtime.path().size(); folder.resize(folder.rfind('/')))
        chmod(folder.c_str(), 0700);
    // Laid over the fixture's variable and taken back before it.
    TestSupport::ScopedVariable deepRuntime { "XDG_RUNTIME_DIR", deep };
    EXPECT_EQ(UFrameWindow::instanceSocketPath(), "");
    Running first(UApplication::kStandAlone);
    EXPECT_FALSE(first.application.hasFailed()) << "the start ran alone";
    // Alone although the first instance is running: with no socket path neither can find the
    // other.
    EXPECT_EQ(startAgain({}, runtime.path()), kStartedAlone);
}

TEST_F(FrameTest, APlugInHasNoMainWindowAndHearsNoOtherStart)
{
    Running plugIn(UApplication::kPlugInMode);
    ASSERT_FALSE(plugIn.application.hasFailed());
    EXPECT_EQ(plugIn.mainWindow(), nullptr);
    EXPECT_EQ(plugIn.controller.getDesktop()->getFrameWindow(), nullptr);
    // The flag says that the step of making the frame is done, not that there is a window: in a
    // plug-in it is set while getFrameWindow gives null.
    EXPECT_TRUE(plugIn.controller.getDesktop()->getWindowFlags() & UDesktop::kMainFrameMade);
    // The path can be named, but no socket was made there.
    EXPECT_NE(access(UFrameWindow::instanceSocketPath().c_str(), F_OK), 0);

    EXPECT_TRUE(plugIn.frame().queryEndSession());
    EXPECT_TRUE(plugIn.application.reasons.empty()) << "a plug-in's session end asks nobody";
    // False, as there is no main window whose background could be set.
    EXPECT_FALSE(ModalSession::setMdiBackground(UColor(0xFF102030)));
}

TEST_F(FrameTest, TheFirstStartShowsTheFrameMaximizedAndItsEndSavesThePlacement)
{
    Running first(UApplication::kStandAlone);
    UMainFrameWindow* window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    // Before the start the frame is 20 narrower and 50 lower than the screen: one of 1000 by 800
    // would give 980 by 750.
    const URect& screen = first.controller.getDesktop()->getScreenRect();
    EXPECT_EQ(first.controller.getDesktop()->getFrameWindow(), window);
    EXPECT_FALSE(window->isShown()) << "shown only by the start";
    EXPECT_EQ(window->getFrame(), URect(0, 0, screen.right - screen.left - 20, screen.bottom - screen.top - 50));

    first.platform.startApplication();
    EXPECT_TRUE(window->isShown());
    EXPECT_TRUE(window->isMaximized());
    auto* dropTarget = static_cast<OleDropTarget*>(
        CmObject::fromInterface(Ole::dropTargetOf(window->getPlatformWindow()->getSystemHandle())));
    ASSERT_NE(dropTarget, nullptr);
    EXPECT_EQ(dropTarget->getWindow(), first.controller.getDesktop()) << "drops on the frame go to the desktop";
    EXPECT_EQ(first.application.startedUp, 1);
    EXPECT_FALSE(first.controller.getDesktop()->containsWindow(window)) << "no window of the desktop's list";

    // The size is set while the frame is not maximized, so that it becomes the rectangle to
    // restore. Maximized again, the frame fills the screen, and only the restored rectangle tells
    // the two apart in what is saved.
    window->maximize(false);
    window->setSize(URect(100, 120, 700, 520), true);
    window->maximize(true);
    // Ending the platform is what saves the placement read below.
    first.platform.terminate(false);

    // The last argument keeps the section from being created, so null would mean that nothing was
    // saved.
    FDefaults* section = FDefaultPool::global().getDefaults(UFrameWindow::kPlacementSection, 0, false);
    ASSERT_NE(section, nullptr);
    auto* placement = static_cast<FAttributes*>(section->getObject(UFrameWindow::kPlacementName, "FAttributes"));
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->getInt64Value(UFrameWindow::kMaximized), 1);
    OPtr<CmObject> size = adoptRef(placement->getObject(UFrameWindow::kSize, "URect"));
    ASSERT_TRUE(size);
    EXPECT_EQ(*static_cast<URect*>(size.get()), URect(100, 120, 700, 520)) << "the restored rectangle of a maximized frame";
}

TEST_F(FrameTest, TheControllersBarInstalledBeforeTheFirstShowHangsOnTheFrame)
{
    MenuTest::ScriptedMenuTracker tracker;
    // The tracker is a local of the test. It is installed before the application and removed only
    // after the inner block has ended it.
    INativeMenuTracker::install(&tracker);
    {
        Running first(UApplication::kStandAlone);
        OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
        bar->addMenu(new UMenu(u"File"));
        first.controller.setMenuBar(bar);
        // As the controller's loop starts: the frame has no platform window yet.
        bar->install(nullptr);
        // Nothing to hang the bar on yet; the start that follows makes the window and must then
        // attach the bar by itself.
        EXPECT_EQ(tracker.barWindow, nullptr);
        first.platform.startApplication();
        ASSERT_NE(first.mainWindow()->getSystemWindow(), nullptr);
        EXPECT_EQ(tracker.barWindow, first.mainWindow()->getSystemWindow());
        EXPECT_NE(tracker.bar, nullptr);
        // Taking the bar from the controller also takes it off the window.
        first.controller.setMenuBar(nullptr);
        EXPECT_EQ(tracker.bar, nullptr);
        first.platform.terminate(true);
    }
    INativeMenuTracker::install(nullptr);
}

TEST_F(FrameTest, ASavedFrameComesBackWhereItWasOrAtTheTopLeftWhenItLiesOffTheScreen)
{
    // A frame off the screen keeps its size and moves to the corner: (5000, 4000, 5400, 4300) is
    // 400 by 300 and becomes (0, 0, 400, 300). The third rectangle ends at x = -10, so it lies
    // wholly to the left of the screen, and its 410 by 300 moves the same way.
    struct Case {
        URect saved;
        URect expected;
    } cases[] = {
        { URect(100, 120, 700, 520), URect(100, 120, 700, 520) },
        { URect(5000, 4000, 5400, 4300), URect(0, 0, 400, 300) },
        { URect(-420, 60, -10, 360), URect(0, 0, 410, 300) },
    };
    for (const Case& c : cases) {
        // Saved before Running is made, because the frame already has its place before
        // startApplication.
        savePlacement(c.saved, 0);
        Running start(UApplication::kStandAlone);
        UMainFrameWindow* window = start.mainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getFrame(), c.expected);
        start.platform.startApplication();
        EXPECT_FALSE(window->isMaximized()) << "saved as not maximized";
    }
}

TEST_F(FrameTest, ClosingTheFrameAndTheSessionsEndAskTheControllerToQuit)
{
    Running first(UApplication::kStandAlone);
    UMainFrameWindow* window = first.mainWindow();
    ASSERT_NE(window, nullptr);
    first.application.quitAllowed = false;
    // Closing only passes the question to the controller, so the answer is false and the frame
    // stays.
    EXPECT_FALSE(window->close()) << "the frame never closes itself";
    EXPECT_FALSE(first.frame().queryEndSession());
    EXPECT_FALSE(first.controller.isQuitting());
    // In the order asked: the closing gave no reason, the session's end gave its own.
    EXPECT_EQ(first.application.reasons, (std::vector<std::string> { "", UController::kEndSession }));

    first.application.quitAllowed = true;
    EXPECT_TRUE(first.frame().queryEndSession());
    EXPECT_TRUE(first.controller.isQuitting());
    EXPECT_EQ(first.mainWindow(), window) << "the frame stays until the controller ends";
}

TEST_F(FrameTest, TheSessionsRequestToEndTheProgramAsksTheControllerToQuit)
{
    Running first(UApplication::kStandAlone);
    first.application.quitAllowed = false;
    ASSERT_EQ(raise(SIGTERM), 0);
    // The signal itself asks nobody; the question reaches the application once the loop runs.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !first.application.reasons.empty(); }));
    EXPECT_EQ(first.application.reasons, (std::vector<std::string> { UController::kEndSession }));
    EXPECT_FALSE(first.controller.isQuitting()) << "refused: the program goes on";

    first.application.quitAllowed = true;
    // A second signal must work after a refused one. The reasons are no longer empty, so the wait
    // is for the quitting itself.
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return first.controller.isQuitting(); }));
}

TEST_F(FrameTest, TheProgramsActivationShowsTheFloatingWindowsAndActivatesTheFirstDocument)
{
    struct Document : UWindow {
        Document()
            : UWindow(nullptr, 0, u"document")
        {
        }
        int32 getWindowType() override { return kDocument; }
        bool onActivate(bool active) override
        {
            // Notes each call before the base class acts on it, so repeated activations would show
            // too.
            activations.push_back(active);
            return UWindow::onActivate(active);
        }
        std::vector<bool> activations;
    };
    struct Floating : UWindow {
        int32 getWindowType() override { return kFloating; }
    };
    Running first(UApplication::kStandAlone);
    first.platform.startApplication();
    OPtr<Document> document = adoptRef(new Document);
    document->show();
    OPtr<Floating> palette = adoptRef(new Floating);
    palette->show();
    UDesktop& desktop = *first.controller.getDesktop();
    // Makes the document inactive and forgets what showing it noted, so that the activation below
    // is a change and the only entry.
    desktop.windowActivated(document, false);
    document->activations.clear();

    first.frame().applicationActivated(false);
    EXPECT_FALSE(first.controller.isApplicationActive());
    // Floating windows go with the program: hidden when it becomes inactive, shown again when it
    // is active.
    EXPECT_FALSE(palette->isShown());
    first.frame().applicationActivated(true);
    EXPECT_TRUE(first.controller.isApplicationActive());
    EXPECT_TRUE(palette->isShown());
    EXPECT_EQ(document->activations, std::vector<bool> { true }) << "the first document, not active before";

    first.mainWindow()->minimize(true);
    // The call says active, but the minimized frame overrules it.
    first.frame().applicationActivated(true);
    EXPECT_FALSE(first.controller.isApplicationActive()) << "a minimized frame counts as inactive";
    palette->closeNow();
    document->closeNow();
}

TEST_F(FrameTest, TheMdiBackgroundIsTheDisplaysColourAndTheClientPaintsIt)
{
    Running first(UApplication::kStandAlone);
    first.platform.startApplication();
    UMainFrameWindow* window = first.mainWindow();
    auto* platformWindow = static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()));
    Rect area(0, 0, 40, 40);
    // Paints the area at once, so the pixel can be read from the back buffer straight after.
    WindowMessageProcedure::exposed(window, &area, 1);
    EXPECT_EQ(pixelAt(*window, 10, 10), UMdiClientView::kDefaultBackground);

    // 16-bit components keep their high bytes; alpha goes.
    platformWindow->update();
    // Each component keeps its upper byte: 0x40FF gives 0x40, 0x8011 gives 0x80 and 0xFF00 gives
    // 0xFF. The alpha of 0x1000 is dropped for a full 0xFF, which makes 0xFF4080FF.
    ASSERT_TRUE(ModalSession::setMdiBackground(UColor(0x40FF, 0x8011, 0xFF00, 0x1000)));
    EXPECT_EQ(UMdiClientView::getBackground(), UColor(0xFF4080FF));
    // Setting the colour only marks the client for painting; the pixel changes with the next
    // exposure.
    EXPECT_FALSE(platformWindow->getPendingUpdates().empty()) << "the client is painted again";
    WindowMessageProcedure::exposed(window, &area, 1);
    EXPECT_EQ(pixelAt(*window, 10, 10), 0xFF4080FFu);
    // The background is not the frame's own but shared by the program, so it is put back for other
    // tests.
    ModalSession::setMdiBackground(UColor(UMdiClientView::kDefaultBackground));
}

// The variable is looked at before the test library starts, so a second start runs no tests and
// its exit code is the answer startAgain returns.
int main(int argc, char** argv)
{
    if (std::getenv(kSecondStart))
        return secondStart();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
