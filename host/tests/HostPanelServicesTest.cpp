#include "host/Host.h"
#include "host/HostAutomation.h"
#include "host/HostContext.h"
#include "host/HostProject.h"
#include "host/HostTimeDisplay.h"
#include "host/HostProjectServices.h"
#include "host/HostTransport.h"
#include "host/HostValueStore.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostObject.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using hostsim::Host;

namespace {

template<class Service>
OPtr<Service> panelService(Host& host)
{
    void* found = nullptr;
    if (host.context().queryInterface(Service::iid, &found) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<Service*>(found));
}

// Counts the change messages an object sends.
class MessageCounter : public FObject {
public:
    void update(FUnknown*, int32 message) override { m_messages.push_back(message); }
    std::vector<int32> m_messages;
};

} // namespace

TEST(HostPanelServices, CommandsAnswerUnderBothIdsWithOneObject)
{
    Host host;
    OPtr<IHostCommands> commands = panelService<IHostCommands>(host);
    OPtr<IHostCommandTable> table = panelService<IHostCommandTable>(host);
    ASSERT_TRUE(commands && table);
    EXPECT_EQ(static_cast<IHostCommandTable*>(commands.get()), table.get());
}

TEST(HostPanelServices, TransportLocatesInsideTheProjectAndNamesItsValues)
{
    Host host;
    OPtr<IHostTransport> transport = panelService<IHostTransport>(host);
    ASSERT_TRUE(transport);
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(transport->getValue("time")));
    OPtr<IValue> format = adoptRef(queryInterfaceOf<IValue>(transport->getValue("timeFormat")));
    ASSERT_TRUE(time && format);
    EXPECT_EQ(format->getMax(), hostsim::HostTransport::kLastTimeFormat);
    EXPECT_EQ(transport->getValue("noSuchValue"), nullptr);
    EXPECT_EQ(transport->getValue(nullptr), nullptr);

    OPtr<MessageCounter> counter = adoptRef(new MessageCounter);
    host.projectServices().transport().time().addDependent(counter.get());
    host.projectServices().transport().setProjectLength(100);
    struct Case {
        double asked;
        double reached;
    };
    for (Case c : { Case { 12.5, 12.5 }, Case { 250, 100 }, Case { -3, 0 } }) {
        EXPECT_EQ(transport->locate(c.asked), kResultOk);
        EXPECT_DOUBLE_EQ(time->getTime(), c.reached) << c.asked;
    }
    EXPECT_EQ(counter->m_messages, (std::vector<int32> { 1, 1, 1 }));
    EXPECT_EQ(time->setTime(7, 0), kResultOk);
    EXPECT_EQ(counter->m_messages.size(), 3u) << "flag 0 tells nobody";
    host.projectServices().transport().time().removeDependent(counter.get());
}

std::string hostValueText(IValue& value)
{
    char16 text[IValue::kTextSize] {};
    value.getText(text);
    String narrow(text);
    narrow.toMultiByte(kCodePageUtf8);
    return narrow.narrowText();
}

// The transport's values by name and tag; its times are values whose text is the time
// display's in the chosen format, and the project's settings are values by name.
TEST(HostPanelServices, TransportValuesTaggedAmountsTimeTextsAndProjectSettings)
{
    Host host;
    OPtr<IHostTransport> transport = panelService<IHostTransport>(host);
    ASSERT_TRUE(transport);
    for (const char8* name : { "usePreRoll", "usePostRoll", "clickLevel", "metronomeOn", "masterOn", "signature",
             "tempo", "syncActive", "message", "recordButtonMode", "markerButtonL", "markerButtonR", "punchIn",
             "punchOut", "rewind", "forward", "cycle", "stop", "start", "record" }) {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
        EXPECT_TRUE(value) << name;
    }
    OPtr<IValue> masterOn = adoptRef(queryInterfaceOf<IValue>(transport->getValue("masterOn")));
    EXPECT_EQ(masterOn->getMax(), 1);

    OPtr<IHostObject> tagged = adoptRef(queryInterfaceOf<IHostObject>(transport.get()));
    ASSERT_TRUE(tagged);
    OPtr<IValue> preRoll = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPreRollTag)));
    OPtr<IValue> postRoll = adoptRef(queryInterfaceOf<IValue>(tagged->getTaggedValue(IHostObject::kPostRollTag)));
    ASSERT_TRUE(preRoll && postRoll);
    EXPECT_EQ(hostValueText(*preRoll), "2.0");
    EXPECT_EQ(tagged->getTaggedValue(1), nullptr);

    for (const char8* name : { "time", "cycleLeftTime" }) {
        OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
        OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(transport->getValue(name)));
        ASSERT_TRUE(value && time) << name;
        time->setTime(12.5, 0);
        host.projectServices().timeDisplay().setTimeFormat(2);
        EXPECT_EQ(hostValueText(*value), "2:12.5") << name;
        value->setText(u"2:30");
        EXPECT_DOUBLE_EQ(time->getTime(), 30) << name;
    }

    OPtr<IHostProjectSettings> settings
        = adoptRef(queryInterfaceOf<IHostProjectSettings>(static_cast<IHostProject*>(&host.project())));
    ASSERT_TRUE(settings);
    OPtr<IValue> snapMode = adoptRef(queryInterfaceOf<IValue>(settings->getSettingsValue("snapMode")));
    ASSERT_TRUE(snapMode);
    snapMode->setValueNotify(2, false);
    EXPECT_EQ(hostValueText(*snapMode), "Quantize");
    for (const char8* name : { "snapOnOff", "gridType" })
        EXPECT_NE(settings->getSettingsValue(name), nullptr) << name;
    EXPECT_EQ(settings->getSettingsValue("noSuchSetting"), nullptr);
}

TEST(HostPanelServices, AutomationSettingsByNameAndTheirDestruction)
{
    Host host;
    OPtr<IHostAutomation> automation = panelService<IHostAutomation>(host);
    ASSERT_TRUE(automation);
    for (const char8* name : { "allReadOn", "latch", "showHideAll", "joinTime" })
        EXPECT_NE(automation->getValue(name), nullptr) << name;
    EXPECT_EQ(automation->getValue("noSuchSetting"), nullptr);
    EXPECT_EQ(automation->getValue(nullptr), nullptr);

    hostsim::HostAutomation& settings = host.projectServices().automation();
    OPtr<MessageCounter> counter = adoptRef(new MessageCounter);
    settings.setting("latch")->addDependent(counter.get());
    settings.removeSetting("latch");
    EXPECT_EQ(automation->getValue("latch"), nullptr);
    EXPECT_EQ(counter->m_messages, (std::vector<int32> { 2 }));
}

TEST(HostPanelServices, SettingsStoreWritesWhatItReads)
{
    Host host;
    OPtr<IHostValueStore> store = panelService<IHostValueStore>(host);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->setInt("JMX-100", "PanelBrightness", 7), kResultOk);
    int32 value = 0;
    ASSERT_EQ(store->getInt("JMX-100", "PanelBrightness", &value), kResultOk);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(store->setInt(nullptr, "PanelBrightness", 1), kInvalidArgument);
    EXPECT_EQ(store->setInt("JMX-100", nullptr, 1), kInvalidArgument);
}
