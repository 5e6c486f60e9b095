// The module "gainbridge.so" beside the Dante module "patchbridge.so" in the simulated host,
// inside in-stage-namespace.sh: the computer's local Dante services (sim_dante_local), the
// NCX-D card "card1" (sim_dante) whose first receive channel is subscribed to channel "05"
// of the stage box "StageA", and the box itself (sim_stagebox) answering the discovery
// queries on the veth's far end. The manager takes the Dante module's handler from the host's
// registry as it does in the product, and its finder publishes the box found across the veth
// only while a receive channel of the card is subscribed to it.
#include "StageBoxDanteScene.h"

#include "host/core/Host.h"
#include "host/modules/HostClassService.h"
#include "host/objects/HostObject.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/headamp/IHandler.h"
#include "base/modules/headamp/IModule.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using Clock = HeadAmpProcess::Clock;

namespace {

// The box's wire gain of unit channel 4 ("05"), and the value the client makes of it.
constexpr int kBoxGain = 24;
constexpr int32 kBoxGainValue = kBoxGain + 6;
// The card's status message that its receive channels changed.
constexpr const char* kReceiveChannelsChanged = "inject card1 0x102\n";

// Counts the changes of the values it depends on: the accessor's change signal, which the
// manager toggles for each "UpdateSCPPortMessage" of the finder.
class ChangeCounter final : public FObject {
public:
    void update(FUnknown*, int32 message) override
    {
        if (message == UValue::kChanged)
            ++count;
    }
    int count { 0 };
};

class GainbridgeStageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.start("05@StageA", 2, "voa")) << "runs inside in-stage-namespace.sh";
        box = scene.box.get();
        ASSERT_TRUE(waitFor([&] { return boxLines("ready") == 1; }, 3000));
        box->send("store IO:Current/InCh/HAGain 4 " + std::to_string(kBoxGain) + "\n");
        StageBoxDanteScene::writeSettings(home.path() + "/quillmark/VORDA PRAM Extension_64");
        host.setAudioDevice(StageBoxDanteScene::kDriver);
        std::string error;
        ASSERT_TRUE(host.load(QM_PATCHBRIDGE_MODULE, error)) << error;
        ASSERT_TRUE(host.load(QM_GAINBRIDGE_MODULE, error)) << error;
    }
    void TearDown() override
    {
        host.updates().removeDependent(nullptr, &signalChanges);
        if (danteAccessor)
            host.classes().releaseComponent(danteAccessor);
        host.terminate();
    }
    template<class Condition>
    bool waitFor(Condition condition, int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (Clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        return waitFor(
            [&] {
                host.pump();
                return condition();
            },
            milliseconds);
    }
    std::size_t boxLines(const std::string& prefix)
    {
        const std::vector<HeadAmpProcess::Line> lines = box->lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text.rfind(prefix, 0) == 0; }));
    }
    // The card's status message that its receive channels changed, once it took the change.
    void tellChannelsChanged()
    {
        pumpUntil([] { return false; }, 200);
        const std::size_t answers = scene.local->lines().size();
        scene.local->send(kReceiveChannelsChanged);
        ASSERT_TRUE(pumpUntil([&] { return scene.local->lines().size() > answers; }, 3000));
        EXPECT_EQ(scene.local->lines().back().text, "ok");
    }
    PRAM::IPRAM_PrmAccessor3* accessor() const
    {
        FUnknown* object = host.tree().child("PRAM Param Accessor");
        void* view = nullptr;
        if (!object || object->queryInterface(PRAM::IPRAM_PrmAccessor3::iid, &view) != kResultOk)
            return nullptr;
        static_cast<FUnknown*>(view)->release();
        return static_cast<PRAM::IPRAM_PrmAccessor3*>(view);
    }
    bool published(int32 port)
    {
        PRAM::IPRAM_PrmAccessor3* prm = accessor();
        return prm && prm->isVoaUnit(port);
    }
    // The Dante module's handler, taken from the host's registry as the manager takes it; the
    // host's user changes subscriptions through it.
    Dante::IHandler* danteHandler()
    {
        char8 uid[33];
        Extension::kDanteModuleAccessorClass.toString(uid);
        danteAccessor = host.classes().createComponent("UID", uid, nullptr);
        using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
        Accessor* moduleAccessor = nullptr;
        if (!danteAccessor
            || danteAccessor->queryInterface(Accessor::iid, reinterpret_cast<void**>(&moduleAccessor)) != kResultOk)
            return nullptr;
        void* handler = nullptr;
        Extension::IModule* module = moduleAccessor->getModule(0);
        moduleAccessor->release();
        if (!module || !module->getHandler(&handler, Extension::kHandlerDante))
            return nullptr;
        return static_cast<Dante::IHandler*>(handler);
    }

    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable config { "XDG_CONFIG_HOME", home.path() };
    StageBoxDanteScene scene;
    HeadAmpProcess* box { nullptr };
    hostsim::Host host;
    FUnknown* danteAccessor { nullptr };
    ChangeCounter signalChanges;
};

TEST_F(GainbridgeStageBox, TheBoxIsPublishedOnlyWhileTheCardsChannelIsSubscribedToIt)
{
    // The Dante module comes up, finds card1 with its subscription, and the box answers the
    // finder's query: the card's receive channel 0 is the box's unit channel 4.
    ASSERT_TRUE(pumpUntil([&] { return published(0); }, 30000)) << "queries answered: " << boxLines("answered");
    EXPECT_FALSE(published(1)) << "the card's second channel is subscribed to nothing";
    EXPECT_EQ(boxLines("connected"), 1u);
    IValue* gain = accessor()->getVoaParamValue(0, PRAM::kVoaGain);
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return gain->getValue() == kBoxGainValue; }, 3000)) << gain->getValue();
    gain->setValueNotify(kBoxGainValue + 6, true);
    EXPECT_TRUE(pumpUntil([&] { return boxLines("rx set IO:Current/InCh/HAGain 4 0 " + std::to_string(kBoxGain + 6)) == 1; }, 3000));

    // The host's user withdraws the subscription in the Dante module: the box's client is
    // withdrawn and stopped; subscribed again, the same box is published again. Each time the
    // card tells of its changed receive channels on the status channel, as a device does
    // (sim_dante_local sends that message for it).
    // The console hears of each change through the accessor's change signal.
    Dante::IHandler* dante = danteHandler();
    ASSERT_NE(dante, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return accessor()->isReady(); }, 3000)) << "the signal's own first toggle is over";
    host.updates().addDependent(accessor()->getChangeSignal(), &signalChanges);
    ASSERT_EQ(dante->setSubscription("card1", 0, nullptr, nullptr), 0);
    tellChannelsChanged();
    ASSERT_TRUE(pumpUntil([&] { return !published(0); }, 10000));
    EXPECT_TRUE(pumpUntil([&] { return boxLines("closed") == 1; }, 5000));
    EXPECT_TRUE(pumpUntil([&] { return signalChanges.count > 0; }, 1000)) << "the finder's port update reached the manager";
    const int withdrawn = signalChanges.count;
    ASSERT_EQ(dante->setSubscription("card1", 0, "StageA", "05"), 0);
    tellChannelsChanged();
    ASSERT_TRUE(pumpUntil([&] { return published(0); }, 10000));
    EXPECT_EQ(boxLines("connected"), 2u);
    EXPECT_TRUE(pumpUntil([&] { return signalChanges.count > withdrawn; }, 1000));
}

} // namespace
