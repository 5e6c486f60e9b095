#include "extension/panel/tests/PanelHarness.h"

#include "extension/module/DeskbridgePanelPages.h"
#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "extension/protocol/UnitFrames.h"

#include "platform/system/Assert.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/modules/host/IHostCommands.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace PanelTest {

namespace {

constexpr uint8 kClassAttribute = 3;

// The module's page table with the pages of ids alone, in the table's order.
PanelPageTable modulePages(const std::vector<int32>& ids)
{
    const PanelPageTable& all = deskbridgePanelPages();
    PanelPageTable table { {}, all.registerKeypadPages, all.speakerRacks };
    for (const PanelPageTable::Page& page : all.pages) {
        if (std::find(ids.begin(), ids.end(), page.id) != ids.end())
            table.pages.push_back(page);
    }
    QM_ASSERT(table.pages.size() == ids.size(), "a page id not in the module's table, or given twice");
    return table;
}

} // namespace

uint8 RecordingCore::sendToUnit(int32 deviceId, uint16, const std::vector<uint8>& packet, uint8, uint8 useMonitor)
{
    EXPECT_EQ(deviceId, Harness::kDeviceId);
    const uint8* item = packet.data() + UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength;
    const size_t valueAt = UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength + 4;
    if (item[0] == kClassAttribute)
        events.push_back({ item[1], item[4], useMonitor, packet.size() > valueAt + 1 ? item[5] : uint8(0) });
    return 1;
}

Automation::Automation(const std::vector<std::string>& missing)
{
    for (const char8* name : AutomationView::kValueNames) {
        if (std::find(missing.begin(), missing.end(), name) != missing.end())
            continue;
        const bool joinTime = std::string(name) == "joinTime";
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, joinTime ? 10000 : 1));
        value->setImmediate(true);
        m_values.emplace(name, std::move(value));
    }
}

tresult Automation::queryInterface(const FUID& iid, void** obj)
{
    if (iid == IHostAutomation::iid) {
        addRef();
        *obj = static_cast<IHostAutomation*>(this);
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

IValue* Automation::getValue(const char8* name)
{
    auto found = m_values.find(name);
    return found == m_values.end() ? nullptr : static_cast<IValue*>(found->second.get());
}

FlatPage::FlatPage(ViewManager* manager, uint32 argb)
    : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
    , m_argb(argb)
{
}

bool FlatPage::draw(const URect& update)
{
    UDrawPort port(this);
    port.setBrush(UBrush(UColor(m_argb)));
    port.fillRect(Rect(0, 0, kWidth, kHeight));
    return TouchPanelView::draw(update);
}

std::vector<int32> Harness::allPages()
{
    std::vector<int32> ids;
    for (const PanelPageTable::Page& page : deskbridgePanelPages().pages)
        ids.push_back(page.id);
    return ids;
}

Harness::Harness(const std::vector<std::string>& missingAutomation, IUnitCommunication::HostProductKind hostProduct,
    const std::vector<int32>& pageIds)
    : automation(adoptRef(new Automation(missingAutomation)))
    , frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
    , pageValue(adoptRef(new UIntValue(0, 14)))
    , keypadMode(adoptRef(new UIntValue(0, 6)))
    , modifiers(adoptRef(new UIntValue(0, 7)))
    , pageTable(modulePages(pageIds))
{
    host.offerFrameworkUpdates();
    // The knobs' own values (touch, buttons) are host values.
    host.offerHostValues();
    // The pages' level meters read the host's meter scale.
    host.meterScale();
    host.modalMode();
    // The command service under its second id, as the host answers it.
    host.offer(IHostCommands::iid, static_cast<IHostCommands*>(&host.commandTable()));
    host.offer(IHostAutomation::iid, static_cast<IHostAutomation*>(automation.get()));
    for (UIntValue* value : { pageValue.get(), keypadMode.get(), modifiers.get() })
        value->setImmediate(true);
    frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
    model = adoptRef(new KIV_Model(host.context()));
    displayManager = adoptRef(new JMU::MultiFunctionDisplayManager(&host, &core, kDeviceId, modifiers.get()));
    manager = adoptRef(new ViewManager(&host, frame.get(), pageValue.get(), keypadMode.get(), model.get(),
        displayManager.get(), &core, kDeviceId, hostProduct, pageTable));
    manager->setClock(clock);
}

Harness::~Harness()
{
    manager->close();
    manager = nullptr;
    frame->setActive(false);
    FMessenger::instance()->dispatchMessages();
}

FlatPage& Harness::addFlatPage(int32 id, uint32 argb)
{
    auto* page = new FlatPage(manager.get(), argb);
    manager->registerPage(id, page);
    return *page;
}

void Harness::start()
{
    frame->setActive(true);
    FMessenger::instance()->dispatchMessages();
    manager->createViews();
    manager->showPanel();
    runIdleOnce();
}

void Harness::runIdleOnce()
{
    manager->onIdle(nullptr);
    FMessenger::instance()->dispatchMessages();
    frame->onIdle(nullptr);
}

void Harness::stepFade(int32 ms)
{
    clock.now += ms;
    FMessage tick("Timer");
    tick.setObject("Timer", manager->crossFade().timer(), false);
    manager->handleMessage(tick);
    runIdleOnce();
}

uint32 Harness::pixel(int32 x, int32 y)
{
    RFB::FramebufferBitmap* framebuffer = frame->getBitmap();
    if (!framebuffer)
        return 0;
    BitmapPixelAccess access(framebuffer->getBitmap()->getImage(), Graphics::kLockPremultiplied);
    const uint8* row = access.row(y);
    return row ? access.argb(row + x * 4) & 0xFFFFFF : 0;
}

bool Harness::holdsColour(const URect& area, uint32 rgb, int32 tolerance)
{
    const auto near = [&](uint32 argb, int32 shift) {
        return std::abs(int32((argb >> shift) & 0xFF) - int32((rgb >> shift) & 0xFF)) <= tolerance;
    };
    for (int32 y = area.top; y < area.bottom; ++y) {
        for (int32 x = area.left; x < area.right; ++x) {
            const uint32 argb = pixel(x, y);
            if (near(argb, 16) && near(argb, 8) && near(argb, 0))
                return true;
        }
    }
    return false;
}

PointerPump::PointerPump(Harness& harness)
    : m_harness(harness)
{
    controller.tick = uint32(harness.clock.now);
    controller.onFlush = [this] {
        m_harness.clock.now += kStepMs;
        controller.tick += kStepMs;
        if (beforeSample)
            beforeSample(controller.flushes);
        if (m_next < m_samples.size()) {
            const Sample& sample = m_samples[m_next++];
            m_harness.frame->pointerEvent(sample.point, sample.buttons);
        }
        FMessenger::instance()->dispatchMessages();
    };
}

void PointerPump::press(const Point& point, std::vector<Sample> samples)
{
    m_samples = std::move(samples);
    m_next = 0;
    m_harness.frame->pointerEvent(point, 1);
    FMessenger::instance()->dispatchMessages();
}

std::vector<PointerPump::Sample> PointerPump::moveThenRelease(Point from, Point step, int32 count)
{
    std::vector<Sample> samples;
    for (int32 i = 1; i <= count; ++i)
        samples.push_back({ Point(from.x + step.x * i, from.y + step.y * i), 1 });
    samples.push_back({ samples.empty() ? from : samples.back().point, 0 });
    return samples;
}

} // namespace PanelTest
