/*
 * Runs a CommunicationView against a simulated host whose mixer, control room and command table
 * are built in memory. The fixture fills the object tree and the function assignments first; a
 * test then calls show() and acts on either side, writing host values or control values, and
 * checks the other. Timer and idle times are supplied by hand, so timing checks don't depend on
 * real delays. Changes made on the host side reach the page through queued messages, so a test has
 * to dispatch or settle before it checks their effect.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/communication/CommunicationView.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_CommunicationAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::HostCallRecord;
using ExtensionTest::MixerObject;

namespace {

// Page 13 over the console setup and a control room with its control-room channel, two
// talkback channels, two studio channels and "talkbackDim".
class CommunicationPage : public SetupPageTest<CommunicationView> {
protected:
    void addHostObjects() override
    {
        SetupPageTest::addHostObjects();
        panel.host.objectTree().add(mixer->getObjectName(), mixer->face());
        panel.host.objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        channels = controlRoom->addChild("Channels", "Channels");
        channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        // Talkback and studio channels alternate among the children, so the page has to find them
        // by kind and not by position. Index k in the vectors is the k-th channel of its own kind.
        for (int32 k = 0; k < 2; ++k) {
            MixerObject* talkback = channels->addChild("TalkbackChannel", "TalkbackChannel");
            talkbackEnables.push_back(&talkback->addInt("talkbackEnable", 0, 1, 0));
            MixerObject* studio = channels->addChild("StudioChannel", "StudioChannel");
            // The start value differs per channel (0, then 1), so a cue button that reads 1 must
            // be bound to the second studio channel.
            cueSelections.push_back(&studio->addInt("inputMergerSelected", 0, 1, k));
            cueLevels.push_back(&studio->addInt("volumeMerger", 0, 100, 40));
        }
        dim = &controlRoom->addInt("talkbackDim", 0, 100, 20);
        controlRoom->addInt("disableControlRoom", 0, 1, 0);
    }
    void SetUp() override
    {
        SetupPageTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the code below would go on with a half-built panel.
        if (HasFatalFailure())
            return;
        panel.host.commandTable().define(
            { { "Transport", { u"Start", u"Stop" } }, { "Devices", { u"Setup" } } }, { "Start", "Stop" });
        // Every slot is emptied first, so slot 1, which is not set below, is a button without an
        // assignment.
        for (int32 n = 0; n < CommunicationView::kFunctionCount; ++n)
            bank().removeItem(n);
        bank().setItem(0, "Transport", "Stop", false, u"Hold");
        bank().setItem(2, "Transport", "Start", false, nullptr);
        bank().setItem(3, "", "Start", false, nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    // Looks the bank up anew on each call. The local pointer gives up its reference on return, so
    // the caller gets a borrowed bank that lives only as long as the setup item keeps it.
    kiv_setup::IKIV_UserAssignBank& bank()
    {
        OPtr<kiv_setup::IKIV_CommunicationAssign> tree = adoptRef(
            queryInterfaceOf<kiv_setup::IKIV_CommunicationAssign>(findSetupItem("JMX-100", &panel.host, "Communication")));
        return *tree->getBank(CommunicationView::kAssignBank);
    }
    // Writes the button's value directly, without a pointer event, so it cannot show whether the
    // page accepts touches.
    void press(int32 n) { page->functionButton(n)->getValueObject()->setValueNotify(1, true); }
    // Moves the clock on by one command interval and hands the page the timer message itself. The
    // message names commandTimer() as its subject, which lets the page tell which timer fired.
    void tick()
    {
        panel.clock.now += CommunicationView::kCommandMs;
        FMessage message("Timer");
        message.setObject("Timer", &page->commandTimer(), false);
        page->handleMessage(message);
    }
    const std::vector<HostCallRecord::Command>& performed() { return panel.host.calls().commandsPerformed; }
    std::string firstText(uint8 slot) { return asciiText(page->labelPane()->slotData(slot).firstText); }

    OPtr<MixerObject> mixer = adoptRef(new MixerObject("PLX Mixer", "Mixer"));
    OPtr<MixerObject> controlRoom = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    // This and the raw pointers below borrow from the controlRoom tree. A test that removes a
    // value must hold its own reference if it uses the pointer afterwards.
    MixerObject* channels = nullptr;
    std::vector<UIntValue*> talkbackEnables;
    std::vector<UIntValue*> cueSelections;
    std::vector<UIntValue*> cueLevels;
    UIntValue* dim = nullptr;
};

// C3 runs its command on the next 10 ms tick, not in the touch; a second press before the
// tick replaces the first. Buttons without a category or command, and those the host cannot
// run, are disabled, the host's answer being asked again at most every 500 ms.
TEST_F(CommunicationPage, AFunctionRunsOnTheNextTick)
{
    show();
    EXPECT_TRUE(page->functionButton(2)->isValueEnabled());
    EXPECT_FALSE(page->functionButton(1)->isValueEnabled()) << "no assignment";
    EXPECT_FALSE(page->functionButton(3)->isValueEnabled()) << "no category";

    press(2);
    EXPECT_TRUE(performed().empty());
    EXPECT_EQ(page->pendingFunction(), 2);
    EXPECT_TRUE(page->commandTimer().isRunning());
    tick();
    ASSERT_EQ(performed().size(), 1u);
    EXPECT_EQ(performed()[0], (HostCallRecord::Command { "Transport", "Start" }));
    EXPECT_EQ(page->pendingFunction(), -1);
    EXPECT_FALSE(page->commandTimer().isRunning());

    // Stop is pending, then Start takes its place: one tick brings the count from 1 to 2, not 3.
    press(0);
    press(2);
    tick();
    ASSERT_EQ(performed().size(), 2u) << "the first press is replaced";
    EXPECT_EQ(performed()[1], (HostCallRecord::Command { "Transport", "Start" }));

    const uint32 first = 5000;
    // With the host asked at 5000, 5400 is inside the 500 ms window and keeps the old answer,
    // while 5501 is just past it.
    const uint32 soon = first + 400;
    const uint32 later = first + 501;
    // Lies before the earlier 5501. A check that merely waited for the next due time would keep a
    // stale answer until the clock caught up.
    const uint32 backwards = 100;
    page->onIdle(&first);
    // Changes the host's answer without telling the page, which finds out only by asking again in
    // onIdle.
    panel.host.commandTable().disable("Transport", "Start");
    page->onIdle(&soon);
    EXPECT_TRUE(page->functionButton(2)->isValueEnabled());
    page->onIdle(&later);
    EXPECT_FALSE(page->functionButton(2)->isValueEnabled());
    // Stop is still runnable here, so the button can come back only through the changed
    // assignment, with no idle call in between.
    bank().setItem(2, "Transport", "Stop", false, nullptr);
    FMessenger::instance()->dispatchMessages();
    EXPECT_TRUE(page->functionButton(2)->isValueEnabled()) << "the setup item's change reloads at once";
    panel.host.commandTable().disable("Transport", "Stop");
    page->onIdle(&backwards);
    EXPECT_FALSE(page->functionButton(2)->isValueEnabled()) << "a tick count that went back is due";

    page->editButton()->getValueObject()->setValueNotify(1, true);
    // No tick comes first: the edit button's command is performed within the touch, unlike those
    // of the function buttons.
    EXPECT_EQ(performed().back(), (HostCallRecord::Command { "Devices", "VORDA MASTER Setup" }));
}

// The knobs show the two studio channels' cue levels and the talkback dim; the cue selectors
// of present studio channels are bound; the talkback button writes only the first talkback
// channel and is lit while any is enabled. Without "talkbackDim" it is disabled.
TEST_F(CommunicationPage, TalkbackAndCueLevels)
{
    show();
    LabelPane& pane = *page->labelPane();
    EXPECT_EQ(firstText(0), "CUE1 Level");
    // Compares addresses, so the knob must hold the host's own value and not a copy with an equal
    // number.
    EXPECT_EQ(pane.slotData(1).mainValue, cueLevels[1]);
    EXPECT_EQ(firstText(2), "");
    EXPECT_EQ(pane.slotData(2).mainValue, nullptr);
    EXPECT_EQ(firstText(7), "Level");
    EXPECT_EQ(pane.slotData(7).mainValue, dim);

    EXPECT_EQ(page->boundControlValue(cueSelections[1]), page->cueButton(1)->getValueObject());
    EXPECT_EQ(page->cueButton(1)->getValueObject()->getValue(), 1);
    EXPECT_TRUE(page->cueButton(0)->isValueEnabled());
    EXPECT_FALSE(page->cueButton(2)->isValueEnabled());

    EXPECT_EQ(page->boundControlValue(talkbackEnables[0]), page->talkbackButton()->getValueObject());
    EXPECT_TRUE(page->talkbackButton()->isValueEnabled());
    EXPECT_FALSE(page->talkbackLit());
    talkbackEnables[1]->setValueNotify(1, true);
    settle();
    EXPECT_TRUE(page->talkbackLit()) << "the second talkback channel lights the lamp";
    // The lamp follows any talkback channel, but lighting it must not write to the first one.
    EXPECT_EQ(talkbackEnables[0]->getValue(), 0);
    page->talkbackButton()->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(talkbackEnables[0]->getValue(), 1);
    // Already 1 before the press, so this shows that the button did not clear or toggle the second
    // channel.
    EXPECT_EQ(talkbackEnables[1]->getValue(), 1);

    // Keeps the value alive after the control room drops it, since the page stays bound to it
    // until the update below.
    const IPtr<UIntValue> keptDim(dim);
    controlRoom->removeValue("talkbackDim");
    page->update(controlRoom->face(), 1);
    EXPECT_FALSE(page->talkbackButton()->isValueEnabled());
    EXPECT_EQ(firstText(7), "");
}

// Switched off, the page draws black and ignores touches, but keeps its bindings; switched
// on again it draws as before.
TEST_F(CommunicationPage, ASwitchedOffPageIsBlackAndDeaf)
{
    show();
    page->setAvailable(false);
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(400, 300), 0x000000u);
    EXPECT_EQ(page->suspendCount(), 1);
    // A real pointer press is needed here, as press() would bypass the touch handling under test.
    // The point lies 20 pixels inside button 2, whose command is runnable, so a disabled button
    // cannot explain the missing function.
    PointerPump pump(panel);
    const Point c3(CommunicationView::functionRect(2).left + 20, CommunicationView::functionRect(2).top + 20);
    pump.press(c3, { { c3, 0 } });
    EXPECT_EQ(page->pendingFunction(), -1);
    EXPECT_EQ(page->boundControlValue(talkbackEnables[0]), page->talkbackButton()->getValueObject());
    page->setAvailable(true);
    EXPECT_EQ(page->suspendCount(), 0);
}

// The page with its captions: a label, a host title, a bare number. An enabled key's caption
// ("Hold" on C1) is black on its unlit mid-tone face.
TEST_F(CommunicationPage, ThePageMatchesItsGoldenPicture)
{
    show();
    talkbackEnables[0]->setValueNotify(1, true);
    settle();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    const URect key = page->functionButton(0)->getFrame();
    ASSERT_TRUE(page->functionButton(0)->isValueEnabled());
    uint32 darkest = 0xFFFFFF;
    // The 5 pixel inset leaves the key's edge out, so a dark border cannot pass for the caption.
    // Black is the smallest packed colour, so a single black pixel brings the minimum to 0.
    for (int32 y = key.top + 5; y < key.bottom - 5; ++y) {
        for (int32 x = key.left + 5; x < key.right - 5; ++x)
            darkest = std::min(darkest, panel.pixel(x, y));
    }
    EXPECT_EQ(darkest, 0x000000u);
    const uint32 face = panel.pixel(key.left + 8, (key.top + key.bottom) / 2);
    // Checks the three colour bytes separately: each must lie within 32 of 152, that is from 120
    // to 184.
    for (int32 shift : { 0, 8, 16 })
        EXPECT_NEAR(int32((face >> shift) & 0xFF), 0x98, 0x20) << std::hex << face;
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "communication", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
