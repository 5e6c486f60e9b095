#include "host/Host.h"
#include "host/HostAutomation.h"
#include "host/HostContext.h"
#include "host/HostProjectServices.h"
#include "host/HostTransport.h"
#include "host/HostValueStore.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(transport->getValue("cycleLeftTime"), nullptr);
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
