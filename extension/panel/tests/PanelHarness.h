#pragma once

#include "extension/panel/base/PanelPageTable.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/tests/InputTestSupport.h"

#include <algorithm>
#include <functional>

#include <map>
#include <string>
#include <vector>

namespace PanelTest {

using namespace Quillmark;

// The communication core as the panel sees it: a settable host role, and the attribute
// events sent to the unit (kind, value, session, second value) in order.
class RecordingCore final : public UnitCommunicationDouble {
public:
    // The numeric-pad mode (kind 1) has a second value.
    struct Event {
        uint8 kind;
        uint8 value;
        uint8 session;
        uint8 second = 0;
        bool operator==(const Event&) const = default;
    };
    int16 role = 0;
    std::vector<Event> events;
    // The unit kinds whose connections the sessions hold (48 a linked fader unit).
    std::vector<int32> connectedKinds;

    int16 hostRole() override { return role; }
    bool hasConnectionKind(int32 kind) override
    {
        return std::find(connectedKinds.begin(), connectedKinds.end(), kind) != connectedKinds.end();
    }
    uint8 sendToUnit(int32 deviceId, uint16, const std::vector<uint8>& packet, uint8, uint8 useMonitor) override;
};

// The host's automation object: an on/off value for each name asked for at construction,
// "joinTime" 0 to 10000.
class Automation final : public FObject, public IHostAutomation {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit Automation(const std::vector<std::string>& missing = {});
    tresult queryInterface(const FUID& iid, void** obj) override;
    IValue* getValue(const char8* name) override;
    UIntValue& value(const std::string& name) { return *m_values.at(name); }

private:
    std::map<std::string, OPtr<UIntValue>> m_values;
};

// A plain page of one flat colour, registered by tests beside the built pages.
class FlatPage final : public TouchPanelView {
public:
    FlatPage(ViewManager* manager, uint32 argb);
    bool draw(const URect& update) override;
    int32 nextTabs = 0;
    bool selectNextTab() override
    {
        ++nextTabs;
        return true;
    }

private:
    uint32 m_argb;
};

// The real panel window (800 x 480, active as the framebuffer server makes it) with a view
// manager over the test host, a settable clock, and the unit's page and keypad-mode values.
// The manager makes the module's pages that a test asks for (all of them by default) with the
// module's keypad pages and racks: a test that looks at some pages alone asks for those, and
// is spared the making of the others.
class Harness {
public:
    static constexpr int32 kDeviceId = 3;

    // The ids of all the module's pages.
    static std::vector<int32> allPages();

    // The view manager serves hostProduct (the second host by default) and makes the module's
    // pages of pageIds, each an id of the module's table.
    explicit Harness(const std::vector<std::string>& missingAutomation = {},
        IUnitCommunication::HostProductKind hostProduct = IUnitCommunication::kLumbra,
        const std::vector<int32>& pageIds = allPages());
    ~Harness();

    // Registers a flat page under id before the views are made.
    FlatPage& addFlatPage(int32 id, uint32 argb);
    // createViews, setMonitorAvailable(true), show, and the first idle pass.
    void start();
    // One idle pass of the manager, then the framework's posted messages.
    void runIdleOnce();
    // Ticks the fade timer after ms of the clock.
    void stepFade(int32 ms);
    // 0xRRGGBB of the panel frame's pixel.
    uint32 pixel(int32 x, int32 y);
    // Whether a pixel of the area (right and bottom exclusive) is 0xRRGGBB, each channel
    // within the tolerance: where a text of that colour stands, its strokes' cores are.
    bool holdsColour(const Quillmark::URect& area, uint32 rgb, int32 tolerance = kInkTolerance);
    static constexpr int32 kInkTolerance = 6;

    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    RecordingCore core;
    OPtr<Automation> automation;
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<UIntValue> modifiers;
    OPtr<KIV_Model> model;
    OPtr<JMU::MultiFunctionDisplayManager> displayManager;
    // The module's table cut to the pages asked for; before the manager, which it outlives.
    const PanelPageTable pageTable;
    OPtr<ViewManager> manager;
};

// The pump hook of tracking loops while it exists: an event controller whose every display
// flush advances the harness's clock and the controller's tick by 10 ms, hands the next
// scripted pointer sample (panel coordinates, client button mask) to the panel frame, runs
// beforeSample when set, and delivers the posted messages.
class PointerPump {
public:
    static constexpr int32 kStepMs = 10;
    struct Sample {
        Point point;
        uint8 buttons;
    };

    explicit PointerPump(Harness& harness);
    // The client presses at point and the loops then see samples, one per flush; after the
    // last the pointer stays as it was.
    void press(const Point& point, std::vector<Sample> samples);
    // Samples from the point moving by step each flush, count times, then the release.
    static std::vector<Sample> moveThenRelease(Point from, Point step, int32 count);

    ViewTests::TestEventController controller;
    std::function<void(int32 flush)> beforeSample;

private:
    Harness& m_harness;
    std::vector<Sample> m_samples;
    size_t m_next = 0;
};

} // namespace PanelTest
