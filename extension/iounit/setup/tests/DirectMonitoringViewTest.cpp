#include "extension/iounit/setup/DirectMonitorBusRegistry.h"
#include "extension/iounit/setup/DirectMonitoringMatrixDef.h"
#include "extension/iounit/setup/DirectMonitoringViewController.h"
#include "extension/iounit/setup/PopupMenuCordinator.h"
#include "extension/iounit/tests/FakeDanteModule.h"
#include "extension/iounit/tests/LateDanteContext.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/tests/support/TestHost.h"

#include "host/project/HostProject.h"
#include "host/windows/HostWindow.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/routing/HostChannelBus.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/process/ModuleResource.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/UMenuValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX_HardwareSetup::DirectMonitorBusRegistry;
using RUX_HardwareSetup::DirectMonitoringViewController;
using RUX_HardwareSetup::PopupMenuCordinator;
using RUX_HardwareSetup::DirectMonitoring::MatrixDef;
using RUX_HardwareSetup::DirectMonitoring::MatrixRow;

namespace {

constexpr uint64 kLeft = 0x1;
constexpr uint64 kRight = 0x2;
constexpr uint64 kCentre = 0x4;
constexpr uint64 kLfe = 0x8;
constexpr uint64 kLeftSurround = 0x10;
constexpr uint64 kRightSurround = 0x20;

std::string plainText(const String& text)
{
    String copy(text);
    copy.toMultiByte();
    return copy.narrowText() ? copy.narrowText() : "";
}

TestSupport::XvfbServer& monitoringServer()
{
    static TestSupport::XvfbServer xvfb(1024, 768);
    return xvfb;
}

// "Rack-A" fed by the virtual sound card on every port ("Card 1" on), following the active project;
// monitor 1 plays 5.1 on ports 2 to 6 with its LFE on no port; the mixer has the stereo
// outputs "Out 1" (ports 10, 11) and "Out 2" (12, 13). The page is open on them, ready after
// its first tick.
class MonitoringPageRig : public SpeakerRig {
protected:
    MonitoringPageRig()
    {
        for (int32 index = 0; index < host.ports().countPorts(); ++index) {
            const std::string number = std::to_string(index + 1);
            host.ports().setPortName(index, u"Card " + std::u16string(number.begin(), number.end()));
        }
        hostsim::HostChannelBus& monitor = hostsim::HostMixer::busOf(speakers(0));
        int32 port = 2;
        for (uint64 speaker : { kLeft, kRight, kCentre, kLfe, kLeftSurround, kRightSurround })
            monitor.addOutputRoute(speaker == kLfe ? nullptr : host.ports().port(port++), speaker);
        out1 = &outputBus("Out 1");
        route(*out1, kLeft | kRight, 10);
        route(outputBus("Out 2"), kLeft | kRight, 12);
        speakers(0).setTitle("Monitor 1");
        host.projects().activate(static_cast<IHostProject*>(&host.project()));
        rack = &joinFedRack();
        rack->onIdle();
        openPage(context());
    }
    void openPage(IHostServiceDirectory* pageContext)
    {
        if (page)
            page->close();
        page = adoptRef(new DirectMonitoringViewController(pageContext));
        EXPECT_EQ(page->initialize(), kResultOk);
        idle();
    }
    ~MonitoringPageRig() override
    {
        page->close();
        host.projects().deactivate();
    }

    IValue& value(const char* name)
    {
        IValue* found = page->getValues().valueObjectByName(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : *page->getValues().valueObjectByName("reset");
    }
    void press(const char* name)
    {
        value(name).setValueNotify(1, true);
        value(name).setValueNotify(0, true);
    }
    void idle(int32 ticks = 3)
    {
        for (int32 tick = 0; tick < ticks; ++tick)
            page->onIdle();
    }
    std::string text(const char* name)
    {
        char16 units[IValue::kTextSize] {};
        value(name).getText(units);
        return plainText(String(units));
    }
    UMenu& menuOf(const char* name)
    {
        auto* menu = dynamic_cast<UMenuValue*>(CmObject::fromInterface(&value(name)));
        EXPECT_NE(menu, nullptr) << name;
        return *menu->getMenuObject();
    }
    // "category/title" of every entry of the menu's sub-menus, "-" for a separator.
    static std::vector<std::string> entries(UMenu& menu)
    {
        std::vector<std::string> found;
        for (int32 index = 0; index < menu.countItems(); ++index) {
            UMenuItem* item = menu.getItem(index);
            UMenu* sub = item->getSubMenu();
            if (!sub) {
                found.emplace_back("-");
                continue;
            }
            for (int32 entry = 0; entry < sub->countItems(); ++entry)
                found.push_back(plainText(sub->getTitle()) + "/" + plainText(sub->getItem(entry)->getTitle()));
        }
        return found;
    }
    // Opens the menu with its switch and chooses the entry "category/title".
    void choose(const char* button, const char* menu, const std::string& path)
    {
        press(button);
        UMenu& popup = menuOf(menu);
        for (int32 index = 0; index < popup.countItems(); ++index) {
            UMenu* sub = popup.getItem(index)->getSubMenu();
            for (int32 entry = 0; sub && entry < sub->countItems(); ++entry) {
                if (plainText(sub->getTitle()) + "/" + plainText(sub->getItem(entry)->getTitle()) == path) {
                    sub->getItem(entry)->select();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no entry " << path;
    }
    std::vector<int32> busIds()
    {
        std::vector<int32> ids;
        for (const DirectMonitorBusRegistry::Entry& entry : DirectMonitorBusRegistry::shared().entries())
            ids.push_back(entry.id);
        return ids;
    }
    // Every visible row as "bus name|type|port|connected|available".
    std::vector<std::string> rows()
    {
        std::vector<std::string> shown;
        MatrixDef* matrix = page->matrix();
        for (int32 position = 0; matrix && position < matrix->visibleCount(); ++position) {
            const MatrixRow* row = matrix->visibleRow(position);
            shown.push_back(plainText(row->busName) + "|" + plainText(row->busType) + "|" + plainText(row->devicePort) + "|"
                + plainText(row->connectedTo) + (row->kind == MatrixRow::kSpeakerRow ? (row->available ? "|yes" : "|no") : ""));
        }
        return shown;
    }
    // The setup documents the rack got since the last call, each checked by xmllint.
    std::vector<std::string> documents()
    {
        std::vector<std::string> made = core.setupDocuments(rack->deviceId());
        for (const std::string& document : made) {
            std::string messages;
            EXPECT_TRUE(passesXmllint(document, messages)) << messages;
        }
        core.unitPackets.clear();
        return made;
    }

    TQ16D* rack = nullptr;
    HostMixerObject* out1 = nullptr;
    OPtr<DirectMonitoringViewController> page;
};

} // namespace

// The rack takes the project's outputs and the played speaker output as its buses by itself:
// the page numbers them 0, 128 and 256 in that order and offers them in the remove menu,
// and nothing is left to add.
TEST_F(MonitoringPageRig, TheRacksBusesAreNumberedInOrderAndListedForRemoval)
{
    EXPECT_EQ(busIds(), (std::vector<int32> { 0, 128, 256 }));
    press("remove_channel");
    const std::vector<std::string> registered { "Output/Out 1", "Output/Out 2", "Monitor/Monitor" };
    EXPECT_EQ(entries(menuOf("remove_channel_menu")), registered);
    press("add_channel");
    EXPECT_TRUE(entries(menuOf("add_channel_menu")).empty());
    EXPECT_FALSE(value("add_channel").isEnabled());
    EXPECT_TRUE(value("remove_channel").isEnabled());
    EXPECT_EQ(text("available_channels"), std::to_string(16 - 2 - 2 - 5));
    EXPECT_EQ(value("available_channels_state").getValue(), 1);
    EXPECT_TRUE(value("reset").isEnabled()) << "the rack has buses";
}

// Removing buses through the remove menu and adding them again through the add menu reaches
// every rack's records and setup; the registry numbers the buses anew, in the host's order.
TEST_F(MonitoringPageRig, RemovedAndAddedChannelsReachTheRack)
{
    documents();
    choose("remove_channel", "remove_channel_menu", "Output/Out 1");
    choose("remove_channel", "remove_channel_menu", "Monitor/Monitor");
    EXPECT_EQ(busIds(), (std::vector<int32> { 128 }));
    idle();
    EXPECT_EQ(busIds(), (std::vector<int32> { 0 })) << "rebuilt from the rack's records";
    EXPECT_EQ(rack->directMonitorCount(), 1);
    rack->onIdle();
    EXPECT_FALSE(documents().empty()) << "the rack's setup follows its buses";

    press("add_channel");
    const std::vector<std::string> offered { "Output/Out 1", "-", "Studio/Monitor" };
    EXPECT_EQ(entries(menuOf("add_channel_menu")), offered);
    choose("add_channel", "add_channel_menu", "Output/Out 1");
    choose("add_channel", "add_channel_menu", "Studio/Monitor");
    idle();
    EXPECT_EQ(busIds(), (std::vector<int32> { 0, 128, 256 }));
    EXPECT_EQ(rack->directMonitorCount(), 3);
    rack->onIdle();
    EXPECT_FALSE(documents().empty());
}

// A channel with an empty title is a bus like the others: the matrix shows it with that empty
// name, and the menus offer it so, for removal and again for adding.
TEST_F(MonitoringPageRig, AChannelWithAnEmptyTitleIsRemovedAndAddedThroughTheMenus)
{
    out1->setTitle("");
    rack->refreshDirectMonitorChannel(out1);
    openPage(context());
    EXPECT_EQ(rows().front(), "|Output||");
    press("remove_channel");
    const std::vector<std::string> registered { "Output/", "Output/Out 2", "Monitor/Monitor" };
    EXPECT_EQ(entries(menuOf("remove_channel_menu")), registered);
    choose("remove_channel", "remove_channel_menu", "Output/");
    idle();
    EXPECT_EQ(rack->directMonitorCount(), 2);
    EXPECT_EQ(rows().front(), "Out 2|Output||");

    press("add_channel");
    EXPECT_EQ(entries(menuOf("add_channel_menu")), std::vector<std::string> { "Output/" });
    choose("add_channel", "add_channel_menu", "Output/");
    idle();
    EXPECT_EQ(rack->directMonitorCount(), 3);
    EXPECT_EQ(rows().front(), "|Output||");
}

// The 5.1 bus lists its speakers: five on rack ports, connected through the virtual sound
// card to the rack's receive channels (the channel number from 1 without a Dante module),
// the LFE on no port.
TEST_F(MonitoringPageRig, TheMatrixListsEverySpeakerWithItsPortAndConnection)
{
    choose("remove_channel", "remove_channel_menu", "Output/Out 1");
    choose("remove_channel", "remove_channel_menu", "Output/Out 2");
    idle();
    const std::vector<std::string> expected {
        "Monitor 1|Studio||",
        "        L||Card 3|03@Rack-A|yes",
        "        R||Card 4|04@Rack-A|yes",
        "        C||Card 5|05@Rack-A|yes",
        "        LFE||Not Connected||no",
        "        Ls||Card 6|06@Rack-A|yes",
        "        Rs||Card 7|07@Rack-A|yes",
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(page->matrix()->rows()[1].id, page->matrix()->rows()[0].id + 1);
    EXPECT_EQ(page->matrix()->rows()[6].parent, page->matrix()->rows()[0].id);

    press("hide_channels");
    EXPECT_EQ(rows(), std::vector<std::string> { expected[0] }) << "only the bus rows";
    choose("add_channel", "add_channel_menu", "Output/Out 1");
    idle();
    EXPECT_EQ(rows().size(), 2u) << "a rebuild keeps the buses collapsed";
    press("show_channels");
    EXPECT_EQ(rows().size(), 2u + 2u + 6u);
}

// A rack's new bus record rebuilds the open page at its next tick.
TEST_F(MonitoringPageRig, TheOpenPageFollowsTheRacksBusRecords)
{
    EXPECT_EQ(RUX::IDirectMonitorPage::open(), page.get());
    for (const char* bus : { "Output/Out 1", "Output/Out 2", "Monitor/Monitor" })
        choose("remove_channel", "remove_channel_menu", bus);
    idle();
    EXPECT_TRUE(rows().empty());
    rack->setDirectMonitorState(out1, true, 1);
    idle(1);
    const std::vector<std::string> expected { "Out 1|Output||", "        L||Card 11|11@Rack-A|yes",
        "        R||Card 12|12@Rack-A|yes" };
    EXPECT_EQ(rows(), expected);
    page->close();
    EXPECT_EQ(RUX::IDirectMonitorPage::open(), nullptr);
    EXPECT_TRUE(DirectMonitorBusRegistry::shared().entries().empty()) << "the registry goes with the page";
}

// A page opened before any rack reads no free channel; the rack that joins rebuilds it.
TEST_F(SpeakerRig, ARackThatJoinsRebuildsTheOpenPage)
{
    OPtr<DirectMonitoringViewController> page = adoptRef(new DirectMonitoringViewController(context()));
    ASSERT_EQ(page->initialize(), kResultOk);
    IValue* available = page->getValues().valueObjectByName("available_channels");
    auto shown = [available] {
        char16 units[IValue::kTextSize] {};
        available->getText(units);
        return plainText(String(units));
    };
    page->onIdle();
    EXPECT_EQ(shown(), "0") << "no rack";
    joinFedRack();
    page->onIdle();
    EXPECT_EQ(shown(), "16");
    page->close();
}

TEST_F(MonitoringPageRig, ResetDoesNothingWithoutTheDanteModule)
{
    press("reset");
    idle();
    EXPECT_EQ(rack->directMonitorCount(), 3);
}

// With the Dante module the rows name the rack's receive channels as the module does, and a
// speaker whose channel the module cannot name stays "Not Connected"; "reset" clears what
// the user chose on the racks, which take their own buses again.
TEST_F(MonitoringPageRig, TheDanteModuleNamesTheChannelsAndResetClearsTheBuses)
{
    OPtr<FakeDanteModule> dante = adoptRef(new FakeDanteModule);
    OPtr<LateDanteContext> danteContext = adoptRef(new LateDanteContext(host.context(), *dante));
    danteContext->reachable = true;
    dante->rxChannelNames = { { { "Rack-A", 10 }, "Mix L" }, { { "Rack-A", 11 }, "Mix R" }, { { "Rack-A", 2 }, "Front L" } };
    openPage(danteContext.get());
    const std::vector<std::string> shown = rows();
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(shown[1], "        L||Card 11|Mix L@Rack-A|yes");
    EXPECT_EQ(shown[2], "        R||Card 12|Mix R@Rack-A|yes");
    EXPECT_EQ(shown[7], "        L||Card 3|Front L@Rack-A|yes");
    EXPECT_EQ(shown[8], "        R||Card 4|Not Connected|yes") << "no name from the module";
    choose("remove_channel", "remove_channel_menu", "Output/Out 1");
    idle();
    EXPECT_EQ(rack->directMonitorCount(), 2);
    press("reset");
    idle();
    EXPECT_EQ(rack->directMonitorCount(), 3) << "the removal went with the reset";
    EXPECT_EQ(busIds(), (std::vector<int32> { 0, 128, 256 }));
    page->close();
    EXPECT_TRUE(dante->listeners.empty()) << "the page let the module go";
}

// The registry numbers by 128 and takes a channel once; the menus call the mixer the
// metering channel and a speaker output among the monitors "Monitor".
TEST_F(MonitoringPageRig, TheRegistryAndTheMenusTitles)
{
    DirectMonitorBusRegistry registry;
    EXPECT_TRUE(registry.registerBus(false, out1));
    EXPECT_FALSE(registry.registerBus(true, out1)) << "a channel once";
    EXPECT_TRUE(registry.registerBus(true, &speakers(0)));
    EXPECT_EQ(registry.entries().back().id, 128);
    EXPECT_FALSE(registry.unregisterBus(64));
    EXPECT_TRUE(registry.unregisterBus(0));
    registry.clear();
    EXPECT_TRUE(registry.registerBus(false, out1));
    EXPECT_EQ(registry.entries().front().id, 0) << "numbered from 0 again";
    const struct {
        TrackMixer::IMixerObject* channel;
        bool monitor;
        const char* title;
    } titles[] = {
        { &host.mixer().mixerObject(), true, "Metering Channel" },
        { &host.mixer().mixerObject(), false, "Metering Channel" },
        { &speakers(0), true, "Monitor" },
        { &speakers(0), false, "Monitor 1" },
        { out1, false, "Out 1" },
    };
    for (const auto& row : titles)
        EXPECT_EQ(plainText(PopupMenuCordinator::busTitle(row.channel, row.monitor)), row.title) << row.title;
}

// The page built from the module's skin archive over the rack's three buses, the outputs
// collapsed by the first bus's state and the 5.1 monitor's speakers shown after
// "show_channels", as the host's window service shows it.
TEST_F(MonitoringPageRig, TheDirectMonitoringPageMatchesItsGoldenPicture)
{
    if (!monitoringServer().isRunning())
        GTEST_SKIP() << "Xvfb is needed";
    setenv("DISPLAY", monitoringServer().display().c_str(), 1);
    void* service = nullptr;
    ASSERT_EQ(context()->lookupService(IHostWindowFactory::iid, &service), kResultOk);
    OPtr<IHostWindowFactory> windows = adoptRef(static_cast<IHostWindowFactory*>(service));
    ASSERT_EQ(windows->registerSkinArchive(platform::ownModule(), u"KIV.qrf"), kResultOk);
    IHostWindow* opened = nullptr;
    ASSERT_EQ(windows->createWindow("RUX_DirectMonitoringView", page.get(), &opened), kResultOk);
    OPtr<IHostWindow> window = adoptRef(opened);
    idle();
    auto* drawnWindow = static_cast<UWindow*>(CmObject::fromInterface(static_cast<hostsim::HostWindow*>(opened)->getWindow()));
    ASSERT_NE(drawnWindow, nullptr);
    constexpr int32 kWidth = 500;
    constexpr int32 kHeight = 465;
    // The label "Available Channel(s) :" and the count "available_channels" on the page; how
    // much darker the brightest pixel of a smaller glyph may be.
    const URect kLabelArea(340, 60, 460, 80);
    const URect kCountArea(465, 60, 485, 80);
    constexpr uint32 kGlyphTolerance = 24;
    OPtr<UBitmap> drawn = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(drawn.get()));
    drawnWindow->setDrawDevice(device.get());
    drawnWindow->paint(URect(0, 0, kWidth, kHeight));
    drawnWindow->setDrawDevice(nullptr);
    ViewTests::expectGoldenPicture(*drawn, QM_ATTDELAY_GOLDEN_DIR, "direct-monitoring-page", 48, kWidth * kHeight / 1000);
    // The free channels' count is drawn in the grey of its label, as the rack has some left.
    const auto brightest = [&drawn](const URect& area) {
        uint32 red = 0;
        for (int32 y = area.top; y < area.bottom; ++y) {
            for (int32 x = area.left; x < area.right; ++x)
                red = std::max(red, (ViewTests::pixelAt(*drawn, x, y) >> 16) & 0xFF);
        }
        return red;
    };
    EXPECT_GE(brightest(kCountArea) + kGlyphTolerance, brightest(kLabelArea)) << "the count in the label's grey";
    window->close();
    FMessenger::instance()->dispatchMessages();
}

// A host without menu-value and matrix factories: the page makes no menus and no matrix, and
// its other values and ticks work.
TEST(DirectMonitoringPage, WithoutTheMenuAndMatrixFactoriesThePageStillWorks)
{
    ExtensionTest::TestHost host;
    host.offerHostValues();
    auto* context = static_cast<IHostServiceDirectory*>(&host);
    OPtr<DirectMonitoringViewController> page = adoptRef(new DirectMonitoringViewController(context));
    ASSERT_EQ(page->initialize(), kResultOk);
    EXPECT_EQ(page->matrix(), nullptr);
    for (const char* name : { "add_channel_menu", "remove_channel_menu", "myMatrixValue" })
        EXPECT_EQ(page->getValues().findValueByName(name), nullptr) << name;
    IHostValue* reset = page->getValues().findValueByName("reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->tag(), 9) << "the tag after the nine values";
    page->onIdle();
    IValue* add = page->getValues().valueObjectByName("add_channel");
    add->setValueNotify(1, true);
    EXPECT_TRUE(page->menuItems().items().empty()) << "no rack offers a channel";
    page->close();
}

// The page answers FUnknown, IPlugController and the host's controller id with the
// controller itself, a reference added; other ids with nothing.
TEST_F(MonitoringPageRig, ThePageAnswersTheHostsControllerId)
{
    FUID hostController;
    ASSERT_TRUE(hostController.fromRegistryString("{FCDE16D4-18FB-4A99-92C8-3D52171BC57B}"));
    EXPECT_TRUE(hostController == DirectMonitoringViewController::kHostControllerId);
    IPlugController* controller = page.get();
    for (const FUID& id : { FUnknown::iid, IPlugController::iid, hostController }) {
        void* answer = nullptr;
        ASSERT_EQ(page->queryInterface(id, &answer), kResultOk);
        EXPECT_EQ(identityOf(static_cast<FUnknown*>(answer)), identityOf(controller));
        static_cast<FUnknown*>(answer)->release();
    }
    void* face = nullptr;
    ASSERT_EQ(page->queryInterface(hostController, &face), kResultOk);
    EXPECT_EQ(face, static_cast<FUnknown*>(controller)) << "the controller's own face";
    controller->release();
    FUID other;
    ASSERT_TRUE(other.fromRegistryString("{FCDE16D4-18FB-4A99-92C8-3D52171BC57C}"));
    void* answer = &other;
    EXPECT_NE(page->queryInterface(other, &answer), kResultOk);
    EXPECT_EQ(answer, nullptr);
}
