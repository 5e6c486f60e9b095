#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/setup/DanteInterfaceSelector.h"
#include "extension/iounit/setup/VAMO_DanteSetupViewController.h"
#include "extension/iounit/setup/VAMO_MainViewController.h"
#include "extension/iounit/tests/FakeDanteModule.h"
#include "extension/iounit/tests/LateDanteContext.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/setup/TQ64D_MainWindowManager.h"
#include "extension/setup/TQ64D_MenuObserver.h"
#include "extension/tests/support/TestClock.h"

#include "host/core/Host.h"
#include "host/values/HostValueStore.h"
#include "host/windows/HostWindow.h"

#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX_HardwareSetup::DanteInterfaceSelector;
using VAMO_HardwareSetup::DanteSetupViewController;
// The MADI and Dante interface window's root controller.
using VamoWindow = VAMO_HardwareSetup::MainViewController;

namespace {

constexpr int32 kCard = DanteInterfaceSelector::kCardDevice;
constexpr int32 kSoundcard = DanteInterfaceSelector::kSoundcardDevice;
constexpr uint64 kRackKey = 0xB10050;

std::string plain(const String& text)
{
    String copy(text);
    copy.toMultiByte();
    return copy.narrowText() ? copy.narrowText() : "";
}

// The root controller of the last window the manager made.
VamoWindow* madiRoot = nullptr;

IPlugController* keepingRoot(SetupWindowManager& manager)
{
    IPlugController* made = VamoWindow::createRoot(manager);
    madiRoot = static_cast<VamoWindow*>(static_cast<SetupController*>(made));
    return made;
}

TestSupport::XvfbServer& madiServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

// "Rack-A" under key 96 beside the Dante module, whose devices each test lists; the MADI
// and Dante interface's Dante page over them, on the test's clock.
class DanteStripRig : public SpeakerRig {
protected:
    DanteStripRig()
    {
        context->reachable = true;
        host.setClock(clock);
        core.names = { { kRackKey, "Rack-A" } };
        rack = &join(96, kRackKey);
    }
    ~DanteStripRig() override
    {
        if (page)
            page->close();
    }
    // The page opened on the driver with the devices and the stored name, after its first
    // tick.
    void open(const char16* driver, std::vector<FakeDanteModule::Device> devices, const char* stored = "")
    {
        host.setAudioDevice(driver);
        dante->devices = std::move(devices);
        rack->takeSelectedCardName(String(stored));
        page = adoptRef(new DanteSetupViewController(context.get()));
        ASSERT_EQ(page->initialize(), kResultOk);
        page->onIdle();
    }
    IValue& value(const char* name) { return *page->getValues().valueObjectByName(name); }
    std::vector<std::string> list()
    {
        std::vector<std::string> texts;
        for (const String& text : page->danteStrip().listTexts())
            texts.push_back(plain(text));
        return texts;
    }
    std::string selected()
    {
        String name;
        rack->getSelectedCardName(name);
        return plain(name);
    }
    std::string stored()
    {
        char8 text[TQ16D::kStoredTextLength] {};
        host.values().getString(TQ16D::kStoreSection, TQ16D::kSelectedCardKey, text, TQ16D::kStoredTextLength);
        return text;
    }
    void press(const char* name)
    {
        value(name).setValueNotify(1, true);
        value(name).setValueNotify(0, true);
    }

    OPtr<FakeDanteModule> dante = adoptRef(new FakeDanteModule);
    OPtr<LateDanteContext> context = adoptRef(new LateDanteContext(host.context(), *dante));
    ExtensionTest::TestClock clock;
    TQ16D* rack = nullptr;
    OPtr<DanteSetupViewController> page;
};

} // namespace

TEST_F(DanteStripRig, TheListFollowsTheDriverAndTheModulesDevices)
{
    struct Case {
        const char* title;
        const char16* driver;
        std::vector<FakeDanteModule::Device> devices;
        const char* stored;
        std::vector<std::string> list;
        int32 index;
        bool nameEnabled;
        bool identifyEnabled;
    };
    const FakeDanteModule::Device soundcard { "PC-DVS", kSoundcard, true, {} };
    const FakeDanteModule::Device unit { "Rack-A", DanteDeviceInfo::kOtherDevice, true, {} };
    const FakeDanteModule::Device cardA { "A", kCard, true, {} };
    const FakeDanteModule::Device cardB { "B", kCard, true, {} };
    const Case cases[] = {
        { "virtual sound card", u"Dante Virtual Soundcard", { unit, soundcard }, "", { "PC-DVS" }, 0, true, false },
        { "two cards, B stored", u"Ulmero NCX-D", { cardB, unit, cardA }, "B", { "-", "A", "B" }, 2, true, true },
        { "two cards, none stored", u"Ulmero NCX-D", { cardB, cardA }, "", { "-", "A", "B" }, 0, true, false },
        { "one card", u"Ulmero NCX-D", { cardA }, "", { "A" }, 0, true, false },
        { "another driver", u"Another Driver", { cardA, soundcard }, "", { "-" }, 0, false, false },
        { "the card's driver without devices", u"Ulmero NCX-D", {}, "", { "-" }, 0, false, false },
    };
    for (const Case& test : cases) {
        open(test.driver, test.devices, test.stored);
        EXPECT_EQ(list(), test.list) << test.title;
        EXPECT_EQ(value("interfacename").getValue(), test.index) << test.title;
        EXPECT_EQ(value("interfacename").isEnabled(), test.nameEnabled) << test.title;
        EXPECT_EQ(value("identify").isEnabled(), test.identifyEnabled) << test.title;
        page->close();
        page = nullptr;
    }
}

TEST_F(DanteStripRig, TheListOffersAtMostFourteenCards)
{
    std::vector<FakeDanteModule::Device> cards;
    for (char name = 'a'; name < 'a' + 16; ++name)
        cards.push_back({ std::string(1, name), kCard, true, {} });
    open(u"Ulmero NCX-D", cards);
    ASSERT_EQ(list().size(), size_t(1 + DanteInterfaceSelector::kMaxNames));
    EXPECT_EQ(list().back(), "n");
}

// A choice is stored on the units and in the host store; "-" keeps the name chosen before.
// "identify" and "reload" reach the module only while an interface is chosen.
TEST_F(DanteStripRig, AChoiceIsStoredAndIdentifyAndReloadReachTheModule)
{
    open(u"Ulmero NCX-D", { { "B", kCard, true, {} }, { "A", kCard, true, {} } });
    press("identify");
    press("reload");
    EXPECT_TRUE(dante->identified.empty()) << "no interface chosen";
    EXPECT_EQ(dante->statusChecks, 0);
    value("interfacename").setValueNotify(2, true);
    EXPECT_EQ(selected(), "B");
    EXPECT_EQ(stored(), "B");
    press("identify");
    press("reload");
    EXPECT_EQ(dante->identified, std::vector<std::string> { "B" });
    EXPECT_EQ(dante->statusChecks, 1);
    value("interfacename").setValueNotify(0, true);
    EXPECT_EQ(stored(), "B") << "choosing - persists the name that was current";
    // A refresh that finds the stored name gone clears it on the units, and persists nothing.
    dante->devices = { { "A", kCard, true, {} }, { "C", kCard, true, {} } };
    page->danteStrip().refreshInterfaceList();
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(stored(), "B");
}

// A name the other window stored shows at the first tick after half a second; once the
// module stopped the page asks it nothing and registers nothing with it.
TEST_F(DanteStripRig, ANameStoredElsewhereShowsWithinHalfASecond)
{
    open(u"Ulmero NCX-D", { { "B", kCard, true, {} }, { "A", kCard, true, {} } });
    RUX::setDanteInterfaceName(String("A"), false);
    clock.now += 400;
    page->onIdle();
    EXPECT_EQ(value("interfacename").getValue(), 0) << "within the poll interval";
    clock.now += 200;
    page->onIdle();
    EXPECT_EQ(value("interfacename").getValue(), 1);
    EXPECT_EQ(dante->listeners.size(), 1u);
    dante->deliver(Dante::kModuleName, Dante::kModuleAnnouncement, Dante::kModuleTerminated);
    EXPECT_EQ(page->danteStrip().handler(), nullptr);
    press("identify");
    EXPECT_TRUE(dante->identified.empty());
    dante->listeners.clear();
    page->close();
    EXPECT_TRUE(dante->listeners.empty());
}

// The window's overlay: the card's driver at 96 kHz leaves it usable, a higher rate or
// another driver blocks it with its message.
TEST_F(DanteStripRig, TheWindowIsBlockedByTheDriverAndTheSampleRate)
{
    host.setAudioDevice(u"Ulmero NCX-D");
    OPtr<VamoWindow> window = adoptRef(new VamoWindow(context.get()));
    ASSERT_EQ(window->initialize(), kResultOk);
    IValue* disable = window->getValues().valueObjectByName("disable_window_vamo");
    IValue* state = window->getValues().valueObjectByName("disable_window_state_vamo");
    struct Step {
        const char16* driver;
        double rate;
        int32 disabled;
        int32 message;
    };
    const Step steps[] = {
        { u"Ulmero NCX-D", 96000, 0, 1 },
        { u"Ulmero NCX-D", 176400, 1, 1 },
        { u"Dante Virtual Soundcard", 48000, 0, 1 },
        { u"Another Driver", 48000, 1, 0 },
        { u"", 192000, 1, 0 },
    };
    for (const Step& step : steps) {
        host.setAudioDevice(step.driver);
        host.setSampleRate(step.rate);
        window->onIdle();
        EXPECT_EQ(disable->getValue(), step.disabled) << step.rate;
        EXPECT_EQ(state->getValue(), step.message) << step.rate;
    }
    IPlugController* dante = nullptr;
    EXPECT_EQ(window->getController("VAMO_DanteSetupViewController", &dante), kResultOk);
    EXPECT_EQ(dante, static_cast<IPlugController*>(window->dantePage()));
    if (dante)
        dante->release();
    EXPECT_EQ(window->getController("VAMO_DanteSetupView", &dante), kResultFalse);
}

// The MADI and Dante interface's window, opened through the host's device menu over the
// module's skin archive with two cards, "card2" stored; under Xvfb.
class DanteWindowShown : public DanteStripRig {
protected:
    static constexpr int32 kWidth = 500;
    static constexpr int32 kHeight = 52;

    void SetUp() override
    {
        if (!madiServer().isRunning())
            GTEST_SKIP() << "Xvfb is needed";
        setenv("DISPLAY", madiServer().display().c_str(), 1);
        host.setAudioDevice(u"Ulmero NCX-D");
        host.setSampleRate(48000);
        dante->devices = { { "card1", kCard, true, {} }, { "card2", kCard, true, {} } };
        rack->takeSelectedCardName(String("card2"));
        manager = std::make_unique<TQ64D_HardwareSetup::MainWindowManager>(context.get(), nullptr);
        manager->setRootControllerFactory(&keepingRoot);
        manager->attach();
        made = adoptRef(TQ64D_HardwareSetup::MenuObserver::create(nullptr));
        observer = adoptRef(queryInterfaceOf<IPluginBase>(made.get()));
        ASSERT_EQ(observer->initialize(static_cast<IHostServiceDirectory*>(context.get())), kResultOk);
        entry = adoptRef(queryInterfaceOf<IPlugDevice>(made.get()));
        opened = static_cast<IHostWindow*>(entry->getWindow());
        ASSERT_NE(opened, nullptr);
        drawnWindow = static_cast<UWindow*>(CmObject::fromInterface(static_cast<hostsim::HostWindow*>(opened)->getWindow()));
        ASSERT_NE(drawnWindow, nullptr);
        ASSERT_NE(madiRoot, nullptr);
        ASSERT_NE(madiRoot->dantePage(), nullptr);
    }
    void TearDown() override
    {
        if (!manager)
            return;
        observer->terminate();
        manager->closeWindow();
        madiRoot = nullptr;
        FMessenger::instance()->dispatchMessages();
    }
    // The first ticks of the window's controllers: the overlay follows the driver, the list
    // is filled.
    void tick()
    {
        madiRoot->onIdle();
        madiRoot->dantePage()->onIdle();
    }

    std::unique_ptr<TQ64D_HardwareSetup::MainWindowManager> manager;
    OPtr<FUnknown> made;
    OPtr<IPluginBase> observer;
    OPtr<IPlugDevice> entry;
    IHostWindow* opened = nullptr;
    UWindow* drawnWindow = nullptr;
};

// A second choice of the device menu brings the same window forward; it matches its picture.
TEST_F(DanteWindowShown, TheDeviceMenuOpensTheWindowWithItsDantePage)
{
    EXPECT_EQ(entry->getWindow(), opened) << "brought forward";
    OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
    tick();
    drawnWindow->setDrawDevice(device.get());
    drawnWindow->paint(URect(0, 0, kWidth, kHeight));
    drawnWindow->setDrawDevice(nullptr);
    ViewTests::expectGoldenPicture(*drawn, QM_ATTDELAY_GOLDEN_DIR, "madi-dante-window", 48, kWidth * kHeight / 1000);
}

// A view over the whole window that counts the presses it gets.
class ClickCounter final : public UView {
public:
    explicit ClickCounter(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    bool onMouseDown(UPoint&) override
    {
        ++presses;
        return true;
    }
    int32 presses = 0;
};

// While the window is blocked its overlay takes the clicks, so the Dante strip below it
// cannot be used; once the driver suits the unit, the same press reaches the strip.
TEST_F(DanteWindowShown, TheOverlaySwallowsClicksWhileTheWindowIsBlocked)
{
    UView* content = drawnWindow->getFirstSubview();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->getSubviewCount(), 2);
    auto* counter = new ClickCounter(URect(0, 0, content->getWidth(), content->getHeight()));
    ASSERT_TRUE(content->insertSubview(1, counter));
    const UPoint onTheStrip(250, 25);
    host.setAudioDevice(u"Another Driver");
    tick();
    ASSERT_EQ(madiRoot->getValues().valueObjectByName("disable_window_vamo")->getValue(), 1);
    UPoint press = onTheStrip;
    EXPECT_TRUE(drawnWindow->onMouseDown(press));
    EXPECT_EQ(counter->presses, 0) << "the overlay took the press";
    host.setAudioDevice(u"Ulmero NCX-D");
    tick();
    ASSERT_EQ(madiRoot->getValues().valueObjectByName("disable_window_vamo")->getValue(), 0);
    press = onTheStrip;
    EXPECT_TRUE(drawnWindow->onMouseDown(press));
    EXPECT_EQ(counter->presses, 1) << "without the overlay the press reaches the strip";
}
