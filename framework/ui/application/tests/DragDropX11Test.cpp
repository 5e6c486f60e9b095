#include "base/exchange/UDataPackage.h"
#include "base/objects/files/FNPath.h"
#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindow.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/DragTestSupport.h"
#include "ui/views/dragdrop/ole/XdndSource.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// One server for the program, started before anything asks for the display.
TestSupport::XvfbServer& server()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// The view a press in starts a framework drag of itself, or of the file path when one is
// set.
class DragSourceView : public ViewTests::DragTargetView {
public:
    using DragTargetView::DragTargetView;
    bool onMouseDown(UPoint&) override
    {
        OPtr<UDragPack> pack = adoptRef(new UDragPack(this, this, UDragPack::kStartCopyAllowed));
        if (!path.empty()) {
            OPtr<IDataPackageWriter> files = UDragPack::createData();
            files->addPath(new FNPath(path.c_str(), FPath::kFile));
            pack->setData(IPtr<IDataPackage>(files.get()));
        }
        result = pack->doDrag();
        dragged = true;
        return true;
    }
    int32 result = -1;
    bool dragged = false;
    std::u16string path;
};

// A target that keeps the names of the paths dropped on it and whether the drag came from
// elsewhere.
class PathTargetView : public ViewTests::DragTargetView {
public:
    using DragTargetView::DragTargetView;
    int32 onDrop(CmObject* data) override
    {
        auto* pack = static_cast<UDragPack*>(data);
        external = pack->isExternal();
        copy = pack->isCopy();
        IDataPackage* dropped = pack->getData();
        for (int32 index = 0; dropped && index < dropped->countPaths(); ++index)
            names.emplace_back(dropped->getPath(index)->getName().narrowText());
        return DragTargetView::onDrop(data);
    }
    std::vector<std::string> names;
    bool external = false;
    bool copy = false;
};

// Set in the process that a test starts as the source of a drag from another program.
constexpr const char* kSourceProcessVariable = "QM_XDND_SOURCE_PROCESS";

// One step of a script: an xdotool command, run once the step before it ran and ready
// holds.
struct Step {
    std::function<bool()> ready;
    std::string command;
};

// Two framework windows on the display: A at 0, 0 with the source S and the target T,
// B at 400, 0 with the target U; all views 100 x 100 at the windows' left, T at 150.
struct XDrags : ::testing::Test {
    void SetUp() override
    {
        if (!server().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        a = open(URect(0, 0, 300, 200));
        b = open(URect(400, 0, 700, 200));
        source = new DragSourceView("S", URect(0, 0, 100, 100), log);
        a->addSubview(source);
        a->addSubview(new ViewTests::DragTargetView("T", URect(150, 0, 250, 100), log));
        b->addSubview(new ViewTests::DragTargetView("U", URect(0, 0, 100, 100), log));
        platform::XConnection::shared()->sync();
    }
    void TearDown() override
    {
        for (UWindow* window : { a.get(), b.get() }) {
            if (window)
                window->closeNow();
        }
    }

    OPtr<ViewTests::TestWindow> open(const URect& frame)
    {
        OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, frame));
        window->show();
        return window;
    }

    // Runs the steps from the event loop, one per 30 ms at most, until the drag is over. A
    // step whose condition has not held for kStepPatienceTicks is run anyway, as a failure:
    // the drag loop ends only with the button's release, which a later step sends.
    void run(const std::vector<Step>& steps)
    {
        run(steps, [this] { return source->dragged; });
    }
    void run(const std::vector<Step>& steps, const std::function<bool()>& over)
    {
        // A minute: the other program's start on a loaded machine.
        static constexpr int32 kStepPatienceTicks = 2000;
        size_t next = 0;
        int32 waited = 0;
        platform::EventLoop& loop = platform::EventLoop::current();
        platform::EventLoop::SourceId timer = loop.addTimer(30, [&] {
            if (next >= steps.size())
                return;
            const bool ready = !steps[next].ready || steps[next].ready();
            if (!ready && ++waited < kStepPatienceTicks)
                return;
            EXPECT_TRUE(ready) << "step " << next << " ran without its condition";
            waited = 0;
            server().run("xdotool " + steps[next++].command);
        });
        bool done = TestSupport::runLoopUntil([&] { return over() && next == steps.size(); });
        loop.remove(timer);
        EXPECT_TRUE(done) << "the script ran to its end, step " << next;
    }
    // The last entry, or none when a drag under load never reached the views.
    std::string lastLogged() const { return log.empty() ? std::string() : log.back(); }
    std::function<bool()> logged(const std::string& entry)
    {
        return [this, entry] { return std::find(log.begin(), log.end(), entry) != log.end(); };
    }

    TestSupport::XvfbServer& xvfb = server();
    UEventLoopPlatform eventLoop;
    AppTest::PlatformInstalled installed { &eventLoop };
    UController controller { 0 };
    ViewTests::DragLog log;
    OPtr<ViewTests::TestWindow> a;
    OPtr<ViewTests::TestWindow> b;
    DragSourceView* source = nullptr;
};

TEST_F(XDrags, ADragBetweenTwoWindowsEntersLeavesAndDropsAsTheModifiersSay)
{
    struct Case {
        const char* keysDown;
        const char* keysUp;
        int32 result;
    };
    for (Case c : { Case { "", "", UDragSession::kMoved }, Case { "keydown alt", "keyup alt", UDragSession::kCopied } }) {
        log.clear();
        source->dragged = false;
        run({ { nullptr, "mousemove --sync 50 50 mousedown 1" }, { logged("S enter"), "mousemove --sync 60 60" },
            { nullptr, "mousemove --sync 450 50" }, { logged("U enter"), std::string("mousemove --sync 460 60 ") + c.keysDown },
            { nullptr, "mousemove --sync 465 60" }, { nullptr, std::string("mouseup 1 ") + c.keysUp } });
        EXPECT_EQ(source->result, c.result) << c.keysDown;
        EXPECT_TRUE(logged("S leave")()) << c.keysDown;
        EXPECT_TRUE(logged("U over")()) << c.keysDown;
        EXPECT_TRUE(logged("U drop")()) << c.keysDown;
        EXPECT_EQ(lastLogged(), "U leave") << "the session ended after the drop";
    }
}

TEST_F(XDrags, EscapeCancels)
{
    run({ { nullptr, "mousemove --sync 50 50 mousedown 1" }, { logged("S enter"), "mousemove --sync 180 50" },
        { logged("T enter"), "keydown Escape" }, { [this] { return source->dragged; }, "keyup Escape mouseup 1" } });
    EXPECT_EQ(source->result, UDragSession::kNothingDropped);
    EXPECT_EQ(lastLogged(), "T leave");
    EXPECT_FALSE(logged("T drop")());
}

TEST_F(XDrags, ADragFromAnotherProcessArrivesAsAForeignCopyWithItsPaths)
{
    auto* target = new PathTargetView("P", URect(150, 0, 250, 100), log);
    b->addSubview(target);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // What the source program says goes to a file, shown when the drop does not come.
    TestSupport::TemporaryFolder folder("qm-xdnd");
    const std::string sourceLog = folder.at("source.log");
    xvfb.run(std::string(kSourceProcessVariable) + "=1 '" + program + "' --gtest_filter='XdndSourceProcess.*' >'"
        + sourceLog + "' 2>&1 &");
    auto sourceShown = [] { return !server().run("xdotool search --onlyvisible --name qm-drag-source").empty(); };
    run({ { sourceShown, "sleep 0.3 mousemove --sync 50 300 mousedown 1" }, { nullptr, "mousemove --sync 60 310" },
            { nullptr, "mousemove --sync 560 50" }, { logged("P enter"), "mousemove --sync 565 55" },
            { logged("P over"), "mouseup 1" } },
        [this] { return logged("P drop")(); });
    EXPECT_TRUE(target->external);
    EXPECT_TRUE(target->copy) << "a drag from elsewhere is a copy";
    EXPECT_EQ(target->names, (std::vector<std::string> { "dropped.txt" }));
    TestSupport::runLoopUntil([] { return server().run("xdotool search --name qm-drag-source").empty(); });
    if (HasFailure()) {
        std::ifstream said(sourceLog);
        ADD_FAILURE() << "the source program said:\n"
                      << std::string(std::istreambuf_iterator<char>(said), std::istreambuf_iterator<char>());
    }
}

// A source that says all at once: it enters, moves over P, refuses the data the target asks
// for and leaves. The leave comes while the target still fetches the data at its first
// position; the target takes it once the fetch is over, and the drag ends as a leave.
TEST_F(XDrags, ALeaveThatComesWhileTheDataIsFetchedEndsTheDragAfterTheFetch)
{
    b->addSubview(new PathTargetView("P", URect(150, 0, 250, 100), log));
    std::unique_ptr<platform::XConnection> peer = platform::XConnection::open(nullptr);
    ASSERT_NE(peer, nullptr);
    std::unique_ptr<platform::XWindow> sourceWindow = platform::XWindow::create(*peer, { 0, 300, 10, 10 });
    ASSERT_NE(sourceWindow, nullptr);
    const uint32 source = sourceWindow->id();
    auto* targetWindow = static_cast<XcbWindow*>(CmObject::fromInterface(b->getPlatformWindow()));
    ASSERT_NE(targetWindow, nullptr);
    const uint32 target = targetWindow->getXWindowId();
    const uint32 selection = peer->atom("XdndSelection");
    const uint32 uriList = peer->atom("text/uri-list");
    peer->setSelectionOwner(selection, source);
    const uint32 enter[5] = { source, XdndSource::kVersion << 24, uriList, 0, 0 };
    const uint32 position[5] = { source, 0, uint32(560) << 16 | 50, 0, peer->atom("XdndActionCopy") };
    const uint32 leave[5] = { source, 0, 0, 0, 0 };
    peer->sendClientMessage(target, target, peer->atom("XdndEnter"), enter);
    peer->sendClientMessage(target, target, peer->atom("XdndPosition"), position);
    peer->notifySelection(target, selection, uriList, 0, 0);
    peer->sendClientMessage(target, target, peer->atom("XdndLeave"), leave);
    ASSERT_TRUE(TestSupport::runLoopUntil(logged("P leave")));
    EXPECT_EQ(log.front(), "P enter");
    EXPECT_EQ(lastLogged(), "P leave");
    EXPECT_FALSE(logged("P drop")());
}

// The other program of the test above: a window at 0, 250 whose view drags a file path,
// until the drag is over.
TEST(XdndSourceProcess, DragsAFilePath)
{
    if (!std::getenv(kSourceProcessVariable))
        GTEST_SKIP() << "run by the test of a drag from another process";
    UEventLoopPlatform eventLoop;
    AppTest::PlatformInstalled installed { &eventLoop };
    UController controller { 0 };
    ViewTests::DragLog log;
    OPtr<ViewTests::TestWindow> window
        = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(0, 250, 300, 450)));
    auto* source = new DragSourceView("S", URect(0, 0, 100, 100), log);
    source->path = u"/tmp/dropped.txt";
    window->addSubview(source);
    window->setTitle(u"qm-drag-source");
    window->show();
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return source->dragged; }, nullptr, 2 * TestSupport::kLoopWaitMilliseconds));
    window->closeNow();
}

} // namespace
