// The MADI and Dante interface's Dante page beside the Dante module "patchbridge.so" in the
// simulated host, inside in-stage-namespace.sh: the computer's local Dante services
// (sim_dante_local) and the NCX-D card "card1" (sim_dante), to which a second card joins.
// The page reaches the module through the host's registry as it does in the product.
#include "extension/iounit/setup/DanteInterfaceSelector.h"
#include "extension/iounit/setup/VAMO_DanteSetupViewController.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "headamp/tests/StageBoxDanteScene.h"

#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace IoUnitTest;
using VAMO_HardwareSetup::DanteSetupViewController;

namespace {

// The second card's address on the veth's far end.
constexpr const char* kSecondCardAddress = "10.77.0.4";

class DanteServiceRig : public SpeakerRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.start("05@StageA", 2, "voa")) << "runs inside in-stage-namespace.sh";
        host.setAudioDevice(StageBoxDanteScene::kDriver);
        std::string error;
        ASSERT_TRUE(host.load(QM_PATCHBRIDGE_MODULE, error)) << error;
    }
    void TearDown() override
    {
        if (page)
            page->close();
        page = nullptr;
        host.terminate();
    }
    // Host passes and the page's ticks until the list reads texts; false after 15 s.
    bool listReads(const std::vector<std::string>& texts)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (list() != texts) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            host.pump();
            page->onIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    std::vector<std::string> list()
    {
        std::vector<std::string> texts;
        for (String text : page->danteStrip().listTexts()) {
            text.toMultiByte();
            texts.emplace_back(text.narrowText() ? text.narrowText() : "");
        }
        return texts;
    }
    // card2, advertised beside card1 as the Dante simulators advertise their devices.
    void startSecondCard()
    {
        ASSERT_EQ(std::system((std::string("ip addr add ") + kSecondCardAddress + "/24 dev vB").c_str()), 0);
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        secondCard = std::make_unique<HeadAmpProcess>(QM_SIM_DANTE,
            std::vector<std::string> { "--name", "card2", "--host", "card2.local", "--address", kSecondCardAddress,
                "--port", "14460", "--tx", "2", "--rx", "2", "--model", "7K12-NCX", "--id", "0011223344550303",
                "--services", services ? services : "" });
        secondName = std::make_unique<HeadAmpProcess>("/bin/sh",
            std::vector<std::string> { "-c", std::string("exec avahi-publish -a -R card2.local ") + kSecondCardAddress });
    }

    StageBoxDanteScene scene;
    std::unique_ptr<HeadAmpProcess> secondCard;
    std::unique_ptr<HeadAmpProcess> secondName;
    OPtr<DanteSetupViewController> page;
};

} // namespace

// The list shows the service's one card alone; when a second card joins, the module's event
// makes the page read the list again, now with both cards after "-", and a choice among them
// is stored.
TEST_F(DanteServiceRig, TheStripListsTheServicesCardsAndFollowsACardThatJoins)
{
    page = adoptRef(new DanteSetupViewController(context()));
    ASSERT_EQ(page->initialize(), kResultOk);
    ASSERT_NE(page->danteStrip().handler(), nullptr) << "the Dante module through the host's registry";
    EXPECT_TRUE(listReads({ "card1" }));
    IValue* identify = page->getValues().valueObjectByName("identify");
    EXPECT_FALSE(identify->isEnabled()) << "one card needs no identifying";
    startSecondCard();
    EXPECT_TRUE(listReads({ "-", "card1", "card2" }));
    IValue* name = page->getValues().valueObjectByName("interfacename");
    name->setValueNotify(2, true);
    EXPECT_EQ(page->danteStrip().interfaceName().compare(String("card2"), String::kCaseSensitive), 0);
    identify->setValueNotify(1, true);
    page->getValues().valueObjectByName("reload")->setValueNotify(1, true);
    EXPECT_TRUE(listReads({ "-", "card1", "card2" })) << "the module's status check keeps both cards";
}
