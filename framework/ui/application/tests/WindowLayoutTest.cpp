/*
 * Applies, captures and stores window layouts and checks the windows, frames and values that come
 * out. Most tests put states into a layout, set its content flag and call apply, which has a
 * registered factory create the windows; the factory's list then gives access to them. The window
 * manager and the desktop are reached through shared instances, so tests that change their
 * settings put them back. The remaining tests cover reading damaged streams, the preference files
 * and factories registered through the class factory.
 */
#include "ui/application/layouts/UWindowLayout.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/tests/LayoutTestSupport.h"
#include "base/core/object/ClassFactory.h"
#include "ui/application/layouts/UPlugWindowFactory.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/application/windows/UPanel.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/PlatformScreen.h"

#include "base/preferences/FDefaultPool.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The window at index 0 of the desktop's list counts as the front one, so at least one window must
// be open.
std::u16string frontTitle()
{
    auto* front = static_cast<UWindow*>(UDesktop::instance()->getWindows().at(0));
    return front->getName().wideText();
}

struct WindowLayoutTest : ::testing::Test {
    WindowLayoutTest()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 2560, 1440) });
        UDesktop::instance()->updateScreenRect();
        factory = adoptRef(new TestFactory("docs"));
    }
    // The factory leaves the manager before its windows close. The tick then lets pending work
    // finish while application still exists; as the later member, factory is destroyed first.
    ~WindowLayoutTest() override
    {
        UWindowManager::instance()->removeFactory(factory.get());
        for (const OPtr<UWindow>& window : factory->windows)
            window->closeNow();
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }
    void useScreen(int32 width, int32 height)
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, width, height) });
        // Changing the monitor list alone is not enough here: the desktop is told to take over the
        // new size before a layout is applied.
        UDesktop::instance()->updateScreenRect();
    }

    ApplicationFixture application;
    OPtr<TestFactory> factory;
};

} // namespace

TEST_F(WindowLayoutTest, AppliedOnASmallerScreenTheFramesScaleByTheShrunkDimensions)
{
    struct Case {
        int32 width, height;
        int32 x, y;
    } cases[] = { { 1920, 1080, 300, 150 }, { 1920, 1600, 300, 222 } };
    // Both axes follow the ratio of the current screen to the stored 2560 by 1440. In the first
    // case x is 400 * 1920 / 2560 = 300 and y is 200 * 1080 / 1440 = 150. In the second case the
    // height has grown, and y grows with it: 200 * 1600 / 1440 = 222.2, expected as 222.
    for (const Case& c : cases) {
        OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(String(u"big")));
        // take() gives up the local reference, so the layout becomes the owner of the state.
        layout->addState(stateOf("docs", u"one", UPoint(400, 200)).take());
        layout->setScreenSize(2560, 1440);
        // The states are added directly and not captured, so the test marks the layout as having
        // content itself.
        layout->setFlags(UWindowLayout::kHasContent, true);
        useScreen(c.width, c.height);
        ASSERT_TRUE(layout->apply(0));
        // The factory appends what it creates, so the last entry belongs to the apply just made,
        // also on the second pass.
        UWindow& window = *factory->windows.back();
        UPoint position;
        window.getPosition(position);
        EXPECT_EQ(position.x, c.x) << c.height;
        EXPECT_EQ(position.y, c.y) << c.height;
    }
}

TEST_F(WindowLayoutTest, ALayoutWithoutScreenSizeNeverScales)
{
    // No screen size is stored, so there is no ratio to work with, and the position stays 400, 200
    // even on a screen of 800 by 600.
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
    layout->addState(stateOf("docs", u"one", UPoint(400, 200)).take());
    layout->setFlags(UWindowLayout::kHasContent, true);
    useScreen(800, 600);
    ASSERT_TRUE(layout->apply(0));
    UPoint position;
    factory->windows.back()->getPosition(position);
    EXPECT_EQ(position.x, 400);
    EXPECT_EQ(position.y, 200);
}

TEST_F(WindowLayoutTest, TheZOrderDecidesTheFrontWindowAndPanelsEndAboveAll)
{
    OPtr<TestFactory> panels = adoptRef(new TestFactory("panels", true));
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
    layout->addState(stateOf("docs", u"w0", UPoint(10, 10)).take());
    layout->addState(stateOf("docs", u"w1", UPoint(20, 20)).take());
    layout->addState(stateOf("docs", u"w2", UPoint(30, 30)).take());
    // The entries are state indices from front to back, so the 2 in first place brings w2 to the
    // front.
    layout->setZOrder({ 2, 0, 1 });
    layout->setFlags(UWindowLayout::kHasContent, true);
    ASSERT_TRUE(layout->apply(0));
    EXPECT_EQ(frontTitle(), u"w2");

    layout->addState(stateOf("panels", u"p", UPoint(40, 40)).take());
    // By this order alone w0 would be in front and the panel last. The panel still ends above all,
    // since its factory was made with the second argument true.
    layout->setZOrder({ 0, 1, 2, 3 });
    ASSERT_TRUE(layout->apply(0));
    EXPECT_EQ(frontTitle(), u"p");
    // The windows the first apply opened were closed as candidates.
    EXPECT_EQ(UDesktop::instance()->countWindows(), 4);

    // The fixture cleans up only its own factory, so this local one has to be removed and its
    // windows closed here.
    UWindowManager::instance()->removeFactory(panels.get());
    for (const OPtr<UWindow>& window : panels->windows)
        window->closeNow();
}

TEST_F(WindowLayoutTest, CaptureStoresTheFactoryWindowsAndApplyReopensThem)
{
    OPtr<UWindowLayout> source = adoptRef(new UWindowLayout);
    source->addState(stateOf("docs", u"a", UPoint(10, 10)).take());
    source->addState(stateOf("docs", u"b", UPoint(50, 60)).take());
    source->setFlags(UWindowLayout::kHasContent, true);
    ASSERT_TRUE(source->apply(0));

    // The option makes capture store the current screen, hence the width of 2560 below. It is
    // switched off again at once because the manager is shared.
    UWindowManager::instance()->setRecordingScreenSize(true);
    OPtr<UWindowLayout> captured = adoptRef(new UWindowLayout);
    ASSERT_TRUE(captured->capture(0));
    UWindowManager::instance()->setRecordingScreenSize(false);
    ASSERT_EQ(captured->countStates(), 2);
    EXPECT_EQ(captured->getScreenWidth(), 2560);
    EXPECT_EQ(captured->getZOrder().size(), 2u);
    URect frame;
    String name;
    std::vector<int32> lefts;
    for (int32 i = 0; i < 2; ++i) {
        ASSERT_TRUE(captured->getStateFrame(i, frame, name));
        // The name that comes back is the factory's id, not the title of the window.
        EXPECT_EQ(std::string(name.narrowText()), "docs");
        lefts.push_back(frame.left);
    }
    // Captured states need not come in the order in which they were added, so the test looks for
    // the left edge 50 in either place.
    EXPECT_NE(std::find(lefts.begin(), lefts.end(), 50), lefts.end());
}

TEST_F(WindowLayoutTest, AWindowRestoredWithFocusLockKeepsItsMaximizeForTheLayout)
{
    UDesktop* desktop = UDesktop::instance();
    URect frameRect(0, 0, 2560, 1440);
    OPtr<UWindow> frame = adoptRef(new UDocWindow(&frameRect, 0, u"frame"));
    // The desktop gets a main frame window that counts as made, so that the restored window has a
    // frame to be maximized in.
    desktop->setFrameWindow(frame.get());
    desktop->setMainFrameMade(true);
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
    OPtr<UWindowState> state = stateOf("docs", u"max", UPoint(10, 10));
    // The attribute is added to the state's tree before take(), because the local pointer no
    // longer owns the state afterwards.
    state->getTree()->setInt64("Maximized", 1);
    layout->addState(state.take());
    layout->setFlags(UWindowLayout::kHasContent, true);

    // While the layout applies, the restored window only marks the maximize; the end of
    // the apply carries it out.
    ASSERT_TRUE(layout->apply(0));
    UWindow& window = *factory->windows.back();
    EXPECT_FALSE(window.getWindowFlags() & UWindow::kWindowMaximizedPending);
    EXPECT_TRUE(window.isMaximized());

    // The desktop must let go of the frame before the local reference ends with this test.
    desktop->setMainFrameMade(false);
    desktop->setFrameWindow(nullptr);
}

TEST_F(WindowLayoutTest, AttributeAndBinaryFormsKeepTheLayout)
{
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(String(u"Mix")));
    layout->addState(stateOf("docs", u"a", UPoint(10, 10)).take());
    layout->addState(stateOf("docs", u"b", UPoint(30, 40)).take());
    layout->setZOrder({ 1, 0 });
    layout->setScreenSize(1920, 1080);
    layout->setFlags(UWindowLayout::kLocked | UWindowLayout::kHasContent, true);
    layout->setId(7);

    FAttributes tree;
    layout->storeAttributes(tree);
    OPtr<UWindowLayout> restored = adoptRef(new UWindowLayout);
    restored->restoreAttributes(tree);
    // The second copy goes through the binary form. The writer's scope ends before the stream is
    // rewound, and the reader starts from the first byte.
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        ASSERT_TRUE(layout->writeToStream(writer));
    }
    stream->rewind();
    OPtr<UWindowLayout> read = adoptRef(new UWindowLayout);
    {
        CmObjectStreamContext reader(stream, 0);
        ASSERT_TRUE(read->readFromStream(reader));
    }
    for (UWindowLayout* copy : { restored.get(), read.get() }) {
        EXPECT_EQ(std::u16string(copy->getName().wideText()), u"Mix");
        // The outer parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(copy->getZOrder(), (std::vector<int32> { 1, 0 }));
        EXPECT_EQ(copy->getScreenHeight(), 1080);
        EXPECT_TRUE(copy->isLocked());
        URect frame;
        String name;
        ASSERT_TRUE(copy->getStateFrame(1, frame, name));
        // State 1 was placed at (30, 40) and the helper's windows measure 200 by 100, which gives
        // the right edge 230 and the bottom edge 140.
        EXPECT_EQ(frame, URect(30, 40, 230, 140));
    }
    // The id is compared for the attribute copy only.
    EXPECT_EQ(restored->getId(), 7);
}

TEST(WindowLayoutStream, CountsAboveTheirLimitsEndTheRead)
{
    // Builds the start of a version 3 stream by hand: the version, a 16-bit value, the name and
    // the number of states. No state data follows.
    auto legacy = [](int32 states) {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        stream->writeInt32(3);
        stream->writeInt16(0);
        writeText8ToStreamer(*stream, "name", -1);
        stream->writeInt32(states);
        return stream;
    };
    struct Case {
        const char* what;
        OPtr<FMemoryStream> stream;
        bool ok;
    } cases[] = {
        { "version 3, 1001 states", legacy(1001), false },
        { "version 3, a legacy state too long", [] {
             OPtr<FMemoryStream> s = adoptRef(new FMemoryStream);
             s->writeInt32(3);
             s->writeInt16(0);
             writeText8ToStreamer(*s, "n", -1);
             s->writeInt32(1);
             writeText8ToStreamer(*s, "f", -1);
             // This is the length given for the single state, 1048576, with no bytes behind it.
             // The read has to end with failure at this length.
             s->writeInt32(0x100000);
             return s;
         }(),
            false },
        { "version 0, no states", [] {
             OPtr<FMemoryStream> s = adoptRef(new FMemoryStream);
             // Version 0 has no 16-bit value between the version and the name, unlike the version
             // 3 streams above.
             s->writeInt32(0);
             writeText8ToStreamer(*s, "n", -1);
             s->writeInt32(0);
             return s;
         }(),
            true },
    };
    for (Case& c : cases) {
        c.stream->rewind();
        CmObjectStreamContext reader(c.stream, 0);
        OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
        EXPECT_EQ(layout->readFromStream(reader), c.ok) << c.what;
        // Content must not be reported after any of these reads, not even after the successful
        // one, which holds no states.
        EXPECT_FALSE(layout->hasContent()) << c.what;
    }

    // Version 4 with two states and a z-count of 3.
    OPtr<UWindowLayout> two = adoptRef(new UWindowLayout);
    two->addState(new UWindowState(String("docs")));
    two->addState(new UWindowState(String("docs")));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        ASSERT_TRUE(two->writeToStream(writer));
    }
    // Version 5 -> 4, and the z-count (after the states) -> 3.
    uint8* data = stream->getData();
    data[0] = 4;
    // The count starts 4 + 2 + 8 = 14 bytes before the end. This offset fits a layout without a
    // z-order; stored entries would move it. Writing one byte is enough because the low byte comes
    // first and the value is small.
    int64 zAt = stream->getSize() - 4 - 2 - 8;
    data[zAt] = 3;
    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
    EXPECT_FALSE(layout->readFromStream(reader));
    // Three z entries cannot belong to two states, so the read fails. The two states read before
    // the count stay in the layout, so a caller must expect a partly filled object after a
    // failure.
    EXPECT_EQ(layout->countStates(), 2);
}

TEST_F(WindowLayoutTest, TheManagerIsOneObjectAndAnswersNothingWhileDisabled)
{
    UWindowManager* manager = UWindowManager::instance();
    EXPECT_EQ(manager, UWindowManager::instance());
    EXPECT_FALSE(UWindowManager::isEnabled());
    FMessage select("MenuSelect");
    EXPECT_EQ(manager->handleMessage(select), -1);

    manager->setFlags(UWindowManager::kUseLayoutIds, true);
    manager->setFlags(UWindowManager::kAutoInstantiate, false);
    FAttributes file;
    // The attributes name only one option. kUseLayoutIds, set before, must survive, so a missing
    // attribute leaves its option as it is.
    file.setInt64("UseProjectLayouts", 1);
    manager->restoreAttributes(file);
    EXPECT_EQ(manager->getFlags() & UWindowManager::kStoredOptions,
        UWindowManager::kUseLayoutIds | UWindowManager::kUseProjectLayouts);
    EXPECT_FALSE(manager->isModified());

    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    stream->writeInt32(2);
    stream->writeInt16(0x70);
    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    // Reading this short stream succeeds, and the two options set above are still the only stored
    // ones that are on.
    EXPECT_TRUE(manager->readFromStream(reader));
    EXPECT_EQ(manager->getFlags() & UWindowManager::kStoredOptions,
        UWindowManager::kUseLayoutIds | UWindowManager::kUseProjectLayouts);
    // The manager is a shared object, so its options are put back for whatever uses it next.
    manager->setFlags(UWindowManager::kStoredOptions, false);
    manager->setFlags(UWindowManager::kAutoInstantiate, true);
}

TEST_F(WindowLayoutTest, ThePreferenceSaveWritesNoLayoutFileWhileTheFeatureIsOff)
{
    TestSupport::TemporaryFolder folder("qm-layouts-off");
    std::string previousFolder = platform::applicationDataFolder();
    platform::setApplicationDataFolder(folder.path());
    // A layout is present on purpose: the missing file below is then due to the disabled feature
    // and not to an empty list.
    UWindowManager::instance()->getLayouts().push_back(adoptRef(new UWindowLayout(String(u"kept"))));
    FDefaultPool pool;
    pool.applyLoaded();
    ASSERT_TRUE(pool.save(true));
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/Defaults.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/Window Layouts.xml"));
    UWindowManager::instance()->getLayouts().clear();
    // The data folder is a global setting and must point away from the temporary folder before
    // that object is destroyed.
    platform::setApplicationDataFolder(previousFolder);
}

namespace {

// Another module's factory: its windows hold a UPanel as content.
class RemoteFactory : public FObject, public IPlugWindowFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    const char8* getId() override { return "UPanel"; }
    // The result 0 means that the window may close. A null window gives 1, which the manager's
    // side has to turn into a refusal.
    tresult mayClose(FUnknown* window, int64) override { return window ? 0 : 1; }
    FUnknown* create(int64) override
    {
        URect frame(0, 0, 100, 100);
        auto* window = new UDocWindow(&frame, UWindow::kSizable, u"remote");
        window->addSubview(new UPanel(&frame, 0, u"content"));
        // The cast chooses the IWindow side of the object as the pointer handed out, and the
        // caller takes over the reference from new.
        return static_cast<IWindow*>(window);
    }
};

} // namespace

TEST_F(WindowLayoutTest, OtherModulesRegisterTheirFactoriesThroughTheClassId)
{
    FUnknown* made = ClassFactory::instance()->createObject(IPlugWindowManager::iid);
    ASSERT_NE(made, nullptr);
    auto* plug = static_cast<IPlugWindowManager*>(made);
    OPtr<RemoteFactory> remote = adoptRef(new RemoteFactory);
    UWindowManager* manager = UWindowManager::instance();
    int32 before = manager->countFactories();
    // Registering the same factory twice is accepted and adds two entries. Each unregister call
    // takes away one, so the count goes from before + 2 to before + 1 to before, and the third
    // call finds nothing and returns kResultFalse.
    EXPECT_EQ(plug->registerFactory(remote), kResultOk);
    EXPECT_EQ(plug->registerFactory(remote), kResultOk);
    EXPECT_EQ(manager->countFactories(), before + 2);

    // This local hides the fixture's member of the same name. It is the manager's own object
    // standing in front of the remote factory, found by the remote id.
    UWindowFactory* factory = manager->findFactory(String("UPanel"));
    ASSERT_NE(factory, nullptr);
    OPtr<UWindow> window = adoptRef(factory->createWindow(0));
    ASSERT_NE(window, nullptr);
    // The window is matched through its content: it holds a UPanel, which is also the factory's
    // id. The plain window below has no content and matches no factory.
    EXPECT_EQ(manager->findFactoryForWindow(window), factory);
    URect plainFrame(0, 0, 50, 50);
    OPtr<UWindow> plain = adoptRef(new UDocWindow(&plainFrame, 0, u"plain"));
    EXPECT_EQ(manager->findFactoryForWindow(plain), nullptr);
    EXPECT_TRUE(factory->mayCloseWindow(window, 0));
    EXPECT_FALSE(factory->mayCloseWindow(nullptr, 0));
    FAttributes tree;
    EXPECT_TRUE(factory->storeWindowState(window, &tree, 0));
    EXPECT_TRUE(tree.hasAttribute("Position"));

    EXPECT_EQ(plug->unregisterFactory(remote), kResultOk);
    EXPECT_EQ(manager->countFactories(), before + 1);
    EXPECT_EQ(plug->unregisterFactory(remote), kResultOk);
    EXPECT_EQ(plug->unregisterFactory(remote), kResultFalse);
    // Gives back the reference that createObject returned; plug is only another view of the same
    // object and must not be used after this.
    made->release();
}
