/*
 * Runs the host's window service in the test's own process on one headless monitor and checks the
 * result codes, the close notifications and the pictures it gives. The fixture builds a fresh
 * service for each of its tests and swaps in an alert handler that only counts. Templates can be
 * opened only after their archive is registered, so the tests register first and then open windows
 * through the fixture's helper. The last test needs no fixture: it compares the two ways a host
 * context hands out its window service.
 */
#include "host/core/HostContext.h"
#include "host/windows/HostWindow.h"
#include "host/windows/HostWindowService.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/modules/host/IHostCloseWindowNotification.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/skins/tests/DialogMakers.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr const char16* kTestArchive = u"HostWindows.qrf";

// The alert handler is a plain function with no object to keep state in, so the count lives in a
// static that outlasts each test.
int32& alertCount()
{
    static int32 count = 0;
    return count;
}

void countAlert(const char16*)
{
    ++alertCount();
}

// Records the windows it hears close; optionally drops the reference it was given to the
// window, as a window manager forgets its window.
class ClosedWindows : public IHostCloseWindowNotification {
public:
    // The pointer is recorded before the reference is dropped, since that drop may release the
    // window. Afterwards the entries serve only for comparing addresses, and repeated entries
    // would show a window that told its closing twice.
    void onWindowClosed(IHostWindow* window) override
    {
        closed.push_back(window);
        held = nullptr;
    }
    std::vector<IHostWindow*> closed;
    IPtr<IHostWindow> held;
};

// The window service on a headless screen with the test's archive registered.
struct HostWindowServiceTest : ::testing::Test {
    // The count is shared by all tests of the process, so it starts again from zero here, before
    // the counting handler is installed.
    HostWindowServiceTest()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1280, 1024) });
        application.application.createDefaultSchemes();
        alertCount() = 0;
        previousAlert = setAlertHandler(countAlert);
    }
    // The service goes first, while the monitors and the counting handler are still in place,
    // because its end closes the windows left open. The tick then lets the platform run once
    // before the earlier handler and the monitor setup return.
    ~HostWindowServiceTest() override
    {
        service = nullptr;
        application.platform.tick();
        setAlertHandler(previousAlert);
        PlatformScreen::setHeadlessMonitors({});
    }

    // Takes over the reference that createWindow hands out without adding another. A failed call
    // is reported as a test failure and gives a null pointer, so callers that go on to use the
    // window check it first.
    OPtr<IHostWindow> open(const char8* templateName)
    {
        IHostWindow* made = nullptr;
        EXPECT_EQ(service->createWindow(templateName, nullptr, &made), kResultOk);
        return adoptRef(made);
    }

    // Declared before the service, so it is constructed earlier and destroyed later than the
    // service that relies on it.
    AppTest::ApplicationFixture application;
    AlertHandler previousAlert = nullptr;
    OPtr<hostsim::HostWindowService> service = adoptRef(new hostsim::HostWindowService);
};

TEST_F(HostWindowServiceTest, AnArchiveIsRegisteredOnceByModuleAndName)
{
    EXPECT_EQ(service->registerSkinArchive(nullptr, nullptr), kInvalidArgument);
    EXPECT_EQ(service->registerSkinArchive(nullptr, u"Missing.qrf"), kResultFalse);
    // One alert after two refused calls: the null name is turned down silently, and only the file
    // that can't be loaded raises an alert.
    EXPECT_EQ(alertCount(), 1) << "the failed load is told";
    EXPECT_EQ(service->getArchiveCount(), 0);
    EXPECT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    // Registering the same pair again succeeds but adds nothing, which is why the count below is 1
    // and not 2.
    EXPECT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    EXPECT_EQ(service->getArchiveCount(), 1);
}

TEST_F(HostWindowServiceTest, OpensATemplateOffscreenAndTellsItsClosingOnce)
{
    ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    IHostWindow* none = nullptr;
    EXPECT_EQ(service->createWindow("NoSuchTemplate", nullptr, &none), kResultFalse);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(service->createWindow("ProbeWindow", nullptr, nullptr), kInvalidArgument);

    OPtr<IHostWindow> window = open("ProbeWindow");
    ASSERT_TRUE(window);
    auto* opened = static_cast<hostsim::HostWindow*>(window.get());
    auto* frameworkWindow = static_cast<UWindow*>(opened->getWindow());
    EXPECT_TRUE(frameworkWindow->isA("UDocWindow"));
    EXPECT_EQ(String(frameworkWindow->getTitle()).narrowText(), std::string("Probe"));
    EXPECT_EQ(window->show(), kResultOk);
    EXPECT_EQ(window->activate(), kResultOk);

    ClosedWindows first;
    ClosedWindows second;
    EXPECT_EQ(window->registerCloseNotification(nullptr), kInvalidArgument);
    EXPECT_EQ(window->registerCloseNotification(&first), kResultOk);
    EXPECT_EQ(window->registerCloseNotification(&second), kResultOk);
    EXPECT_EQ(window->close(), kResultOk);
    EXPECT_EQ(first.closed, std::vector<IHostWindow*> { window.get() });
    EXPECT_EQ(second.closed, std::vector<IHostWindow*> { window.get() });
    EXPECT_FALSE(opened->isOpen());
    EXPECT_EQ(window->close(), kResultFalse) << "closed already";
    EXPECT_EQ(window->show(), kResultFalse);
    EXPECT_EQ(window->registerCloseNotification(&first), kResultFalse);
    // Still one entry after the second close and the late registration, so neither of them
    // notified again.
    EXPECT_EQ(first.closed.size(), 1u);
}

TEST_F(HostWindowServiceTest, ANotificationMayDropTheLastReferenceAndTheServiceClosesWhatIsLeft)
{
    ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    ClosedWindows forgetting;
    // The temporary from the helper ends with this statement, leaving the listener with the test's
    // only reference.
    forgetting.held = open("ProbeWindow");
    ASSERT_TRUE(forgetting.held);
    forgetting.held->registerCloseNotification(&forgetting);
    // The call goes through a raw pointer because the listener empties its own reference while
    // close is still running. After that the pointer is only compared.
    IHostWindow* closing = forgetting.held.get();
    EXPECT_EQ(closing->close(), kResultOk);
    EXPECT_EQ(forgetting.closed, std::vector<IHostWindow*> { closing });
    EXPECT_FALSE(forgetting.held);

    ClosedWindows left;
    // This reference keeps the window object alive beyond the service, so its address can still be
    // compared below. Being declared after the listener, it is also released before it.
    OPtr<IHostWindow> remaining = open("ProbeWindow");
    remaining->registerCloseNotification(&left);
    service = nullptr;
    EXPECT_EQ(left.closed, std::vector<IHostWindow*> { remaining.get() }) << "the service closes its windows";
}

// The control commands "shot" and "value" work on the window opened last that is open.
TEST_F(HostWindowServiceTest, ThePictureIsOfTheFrontWindowWhileOneIsOpen)
{
    ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    const TestSupport::TemporaryFolder folder("qm-host-shot");
    const std::string picture = folder.at("front.png");
    EXPECT_FALSE(service->writeFrontWindowPicture(picture)) << "no window";
    OPtr<IHostWindow> first = open("ProbeWindow");
    {
        OPtr<IHostWindow> second = open("ProbeWindow");
        second->close();
    }
    ASSERT_TRUE(service->writeFrontWindowPicture(picture)) << "the closed window passes to the open one";
    const std::string bytes = TestSupport::readFile(picture);
    // The height is read from bytes 20 to 23, so anything shorter would be read past its end.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    const auto bigEndian = [&](size_t at) {
        // Each char passes through uint8 first, or a byte of 0x80 and above could widen with its
        // sign and fill the upper bits. The width 120 is stored as 00 00 00 78, and 0x78 is 120.
        return uint32(uint8(bytes[at])) << 24 | uint32(uint8(bytes[at + 1])) << 16 | uint32(uint8(bytes[at + 2])) << 8
            | uint32(uint8(bytes[at + 3]));
    };
    EXPECT_EQ(bigEndian(16), 120u) << "the window's width";
    EXPECT_EQ(bigEndian(20), 80u);
    EXPECT_FALSE(service->setFrontWindowValue("volume", { 1 })) << "a window without a controller has no values";
    first->close();
    // The file from the earlier picture still exists, so the returned value is what counts here.
    EXPECT_FALSE(service->writeFrontWindowPicture(picture));
}

TEST_F(HostWindowServiceTest, RunsATemplateAsAModalDialog)
{
    SkinTests::DialogMakers makers;
    EXPECT_EQ(service->runDialog("ProbeDialog", nullptr), kResultFalse) << "nothing registered";
    ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    EXPECT_EQ(service->runDialog("ProbeDialog", nullptr), kResultOk) << "confirmed by its default button";
    EXPECT_EQ(service->runDialog("NoSuchTemplate", nullptr), kResultFalse);
}

TEST_F(HostWindowServiceTest, BuildsFromTheArchiveOfALoadedModuleUntilTheModuleIsForgotten)
{
    platform::LibraryHandle module = platform::openLibrary(QM_DESKBRIDGE_MODULE);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(service->registerSkinArchive(module, u"KIV.qrf"), kResultOk);
    ASSERT_EQ(service->registerSkinArchive(nullptr, kTestArchive), kResultOk);
    OPtr<IHostWindow> window = open("JLU_HWSetupWindow2");
    ASSERT_TRUE(window);
    auto* frameworkWindow = static_cast<UWindow*>(static_cast<hostsim::HostWindow*>(window.get())->getWindow());
    EXPECT_EQ(String(frameworkWindow->getTitle()).narrowText(), std::string("VORDA FADER Setup"));
    ClosedWindows closed;
    window->registerCloseNotification(&closed);

    // Must come before the library is closed: it closes the windows built from the module's
    // archive and drops that archive while the module is still loaded. Of the two archives, the
    // one registered without a module remains.
    service->forgetModule(module);
    EXPECT_EQ(closed.closed, std::vector<IHostWindow*> { window.get() }) << "its windows close";
    EXPECT_EQ(service->getArchiveCount(), 1) << "the other archive stays";
    platform::closeLibrary(module);
    IHostWindow* none = nullptr;
    EXPECT_EQ(service->createWindow("JLU_HWSetupWindow2", nullptr, &none), kResultFalse);
    EXPECT_NE(open("ProbeWindow"), nullptr);
}

TEST(HostContextWindows, TheContextAndItsDirectoryAnswerTheWindowService)
{
    OPtr<hostsim::HostContext> context = adoptRef(new hostsim::HostContext);
    void* viaContext = nullptr;
    void* viaDirectory = nullptr;
    ASSERT_EQ(context->queryInterface(IHostWindowFactory::iid, &viaContext), kResultOk);
    ASSERT_EQ(context->lookupService(IHostWindowFactory::iid, &viaDirectory), kResultOk);
    // Each query hands out a reference of its own, so both are adopted. The void pointers are cast
    // to exactly the interface that was asked for, as a cast from void adjusts no address.
    OPtr<IHostWindowFactory> first = adoptRef(static_cast<IHostWindowFactory*>(viaContext));
    OPtr<IHostWindowFactory> second = adoptRef(static_cast<IHostWindowFactory*>(viaDirectory));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first.get(), static_cast<IHostWindowFactory*>(&context->getWindowService()));
}

} // namespace
