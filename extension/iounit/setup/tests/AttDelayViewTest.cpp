/*
 * Drives the whole attenuation and delay page on a simulated host and checks its tabs, its rows,
 * what it sends and what it keeps. A change of the control room or of the store reaches the rows
 * on idle ticks, so tests call refresh between a change and its check. The tests about stored
 * values build their pages themselves, because the store must be filled, or a first page closed,
 * before the page under test opens.
 */
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/values/HostValueStore.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace IoUnitTest;
using RUX_HardwareSetup::AttDelayMonitorViewController;
using RUX_HardwareSetup::AttDelayViewController;

namespace {

// "Rack-A" feeding a control room of two monitors, A stereo on ports 0 and 1 and B 5.1 on
// ports 2 to 7, B played, with the page open on it.
class PageRig : public SpeakerRig {
protected:
    PageRig()
    {
        route(speakers(0), 0x3, 0);
        route(speakers(1), 0x3F, 2);
        rack = &joinFedRack();
        host.mixer().outputSelect().setValueNotify(1, true);
        // No dialogs are passed, as the tests of this rig store no presets.
        page = adoptRef(new AttDelayViewController(context(), nullptr));
        EXPECT_EQ(page->initialize(), kResultOk);
    }
    // Closed here, while the host in the base class is still alive.
    ~PageRig() override { page->close(); }
    IValue* pageValue(const char* name) { return page->getValues().valueObjectByName(name); }
    std::string rowText(int32 monitor, const char* name)
    {
        // The buffer starts zeroed, so a name that the rows do not have gives an empty text.
        char16 units[IValue::kTextSize] {};
        if (IValue* value = page->monitor(monitor)->getValues().valueObjectByName(name))
            value->getText(units);
        String narrow(units);
        narrow.toMultiByte();
        // A std::string must not be built from null, hence the check.
        return narrow.narrowText() ? narrow.narrowText() : "";
    }
    // The three ticks of a refresh at most.
    void refresh()
    {
        for (int32 tick = 0; tick < 3; ++tick)
            page->onIdle();
    }

    TQ16D* rack = nullptr;
    OPtr<AttDelayViewController> page;
};

} // namespace

// A controller exists for each of the four monitors although the host has two. The tabs are what
// tells them apart: C and D are disabled.
TEST_F(PageRig, ThePageOpensOnThePlayedMonitorWithTheTabsOfTheHostsMonitors)
{
    const char* names[] { "RUX_AttDelayMonitorViewController_MONITORA", "RUX_AttDelayMonitorViewController_MONITORB",
        "RUX_AttDelayMonitorViewController_MONITORC", "RUX_AttDelayMonitorViewController_MONITORD" };
    for (const char* name : names) {
        IPlugController* controller = nullptr;
        EXPECT_EQ(page->getController(name, &controller), kResultOk) << name;
        // The call hands out a counted reference that the caller has to give back.
        if (controller)
            controller->release();
    }
    IPlugController* none = nullptr;
    // A name without its monitor letter is refused, and so is null.
    EXPECT_EQ(page->getController("RUX_AttDelayMonitorViewController_MONITOR", &none), kResultFalse);
    EXPECT_EQ(page->getController(nullptr, &none), kResultFalse);
    refresh();
    EXPECT_EQ(pageValue("editmonitor")->getValue(), 1) << "the played monitor";
    EXPECT_TRUE(pageValue("tab_monitorA")->isEnabled());
    EXPECT_TRUE(pageValue("tab_monitorB")->isEnabled());
    EXPECT_FALSE(pageValue("tab_monitorC")->isEnabled());
    EXPECT_FALSE(pageValue("tab_monitorD")->isEnabled());
    EXPECT_TRUE(pageValue("preset_edit")->isEnabled()) << "5.1 takes presets";
    // Names count from 1, so this is speaker 3, the fourth of 5.1.
    EXPECT_EQ(rowText(1, "channelname4"), "LFE") << "the rows were read";
    // The value passed is the same each time and the tag decides: 0 and 7 are the ends of the
    // accepted range, 8 is the first beyond it.
    for (int32 tag : { 0, 7 })
        EXPECT_EQ(page->onValueChanged(tag, *pageValue("editmonitor")), kResultOk);
    EXPECT_EQ(page->onValueChanged(8, *pageValue("editmonitor")), kResultFalse);
}

// Switching the control room's monitor has the rows read again on the tick: the stereo
// monitor disables the preset controls, and what the store holds now shows.
TEST_F(PageRig, SwitchingThePlayedMonitorRereadsTheRows)
{
    // The first reading is finished here, so a later change in the rows has to come from the
    // switch.
    refresh();
    // Written straight into the store and not through the page, so the row keeps its old text
    // until it is read again.
    host.values().setString16(RUX::MonitorStore::kSection, "Mon 2 Att1", u"-4.0");
    host.mixer().outputSelect().setValueNotify(0, true);
    EXPECT_EQ(rowText(1, "att1"), "0.0") << "not before the tick";
    refresh();
    EXPECT_EQ(rowText(1, "att1"), "-4.0");
    EXPECT_FALSE(pageValue("preset_edit")->isEnabled()) << "stereo takes no presets";
    EXPECT_FALSE(pageValue("fileplus_btn")->isEnabled());
}

// Speaker 2 of 5.1 is on the rack's channel 5 and speaker 5 on channel 4, hence att5 and delay4.
TEST_F(PageRig, TheWholeSetOfThePlayedMonitorGoesInOneDocument)
{
    refresh();
    page->monitor(1)->setAttText(2, String("-6.5"));
    // The waiting text is sent before the packets are cleared. Left pending, it could add a
    // document to the one that is counted.
    page->monitor(1)->flushPending();
    core.unitPackets.clear();
    page->sendAllToDevices();
    const std::vector<std::string> documents = core.setupDocuments(rack->deviceId());
    ASSERT_EQ(documents.size(), 1u);
    std::string messages;
    EXPECT_TRUE(passesXmllint(documents[0], messages)) << messages;
    EXPECT_NE(documents[0].find("<att5 value=\"-6.5\""), std::string::npos) << documents[0];
    EXPECT_NE(documents[0].find("<delay4 value=\"0.0\""), std::string::npos) << documents[0];
}

// Values stored for the monitor's own format are applied on opening; those of another
// format are not.
TEST_F(SpeakerRig, OnlyValuesStoredForTheMonitorsFormatAreApplied)
{
    route(speakers(0), 0x3F, 0);
    // Both passes store the same 3.0 and differ in the type alone: the first leaves 0.0 in the
    // row, the second gives 3.0.
    for (const char16* storedType : { u"7.1 Cine (SDDS)", u"5.1" }) {
        host.values().setString16(RUX::MonitorStore::kSection, "Mon 1 surroundType", storedType);
        host.values().setString16(RUX::MonitorStore::kSection, "Mon 1 Att1", u"3.0");
        OPtr<AttDelayViewController> page = adoptRef(new AttDelayViewController(context(), nullptr));
        page->initialize();
        const bool applies = String(storedType).compare(String("5.1"), String::kCaseSensitive) == 0;
        EXPECT_DOUBLE_EQ(page->monitor(0)->levelValue(true, 0), applies ? 3.0 : 0.0);
        page->close();
    }
}

// The rack stores the monitor's arrangement with its values, so that what the page stored
// is applied again when it opens anew.
TEST_F(SpeakerRig, ThePagesStoredValuesAreAppliedWhenItOpensAgain)
{
    route(speakers(0), 0x3F, 0);
    // The rack joins before the first page opens. Without a stored arrangement the format check
    // would turn the values away at the second opening.
    join(96, 0xB10050);
    OPtr<AttDelayViewController> first = adoptRef(new AttDelayViewController(context(), nullptr));
    ASSERT_EQ(first->initialize(), kResultOk);
    first->monitor(0)->setAttText(0, String("-3.5"));
    first->monitor(0)->setDelayText(5, String("1.2"));
    // The first page is closed before the second is made, so the values can pass between them
    // through the store alone.
    first->close();
    OPtr<AttDelayViewController> again = adoptRef(new AttDelayViewController(context(), nullptr));
    ASSERT_EQ(again->initialize(), kResultOk);
    // The flag picks the level: true reads the attenuation, false the delay.
    EXPECT_DOUBLE_EQ(again->monitor(0)->levelValue(true, 0), -3.5);
    EXPECT_DOUBLE_EQ(again->monitor(0)->levelValue(false, 5), 1.2);
    again->close();
}

TEST_F(PageRig, LosingTheShownMonitorSwitchesToMonitorA)
{
    refresh();
    ASSERT_EQ(pageValue("editmonitor")->getValue(), 1);
    HostMixerObject& channels = *host.mixer().controlRoom().part("Channels");
    channels.removeChild(static_cast<IHostObjectTree*>(&speakers(1)));
    // The page is told of the change directly, and the switch to monitor A then follows in the
    // refresh.
    page->update(static_cast<TrackMixer::IMixerObject*>(&host.mixer().controlRoom()), IDependent::kChanged);
    refresh();
    EXPECT_EQ(pageValue("editmonitor")->getValue(), 0);
    EXPECT_FALSE(pageValue("tab_monitorB")->isEnabled());
    EXPECT_EQ(page->monitor(1)->getValues().valueObjectByName("label_available")->getValue(), 0)
        << "monitor B's rows hide";
}
