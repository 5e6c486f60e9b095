/*
 * Runs the edit page against a fake host to check its button labels, command presses, bank changes
 * and knob assignments. Before the page is shown, the fixture offers the host an encoder-editing
 * object, defines the command table and fills two banks of the "Edit" setup item. The tests press
 * buttons through their value objects and read the outcome from the host's list of performed
 * commands. Time is simulated: a test moves the panel's clock or passes an idle time, and hands
 * timer messages straight to the page. For the knobs, it changes the edited object or its class,
 * calls the listeners and compares the label pane's slots.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/edit/EditView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/widgets/UActionSwitch.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_EditAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/application/timers/UTimer.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/string/IStringResult.h"
#include "base/modules/host/IEncoderEditingNotification.h"
#include "base/modules/host/IHostEncoderEditing.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::HostCallRecord;
using ExtensionTest::MixerObject;

namespace {

// The host's encoder editing: an object of a class, and its listeners.
class EncoderEditing final : public FObject, public IHostEncoderEditing {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostEncoderEditing>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    TrackMixer::IMixerObject* getEditObject() override { return object ? object->face() : nullptr; }
    // Without an object the result is kResultFalse and name is left untouched, so a caller must
    // check the result before reading the text.
    tresult getEditObjectClass(IStringResult* name) override
    {
        if (!object)
            return kResultFalse;
        name->setText(className.c_str());
        return kResultOk;
    }
    tresult addEncoderEditingNotification(IEncoderEditingNotification* listener) override
    {
        // Listeners are kept as plain pointers, without a reference, so a listener has to remove
        // itself before it goes away. One added twice is called twice.
        listeners.push_back(listener);
        return kResultOk;
    }
    tresult removeEncoderEditingNotification(IEncoderEditingNotification* listener) override
    {
        std::erase(listeners, listener);
        return kResultOk;
    }
    void changed()
    {
        // Walks the live vector, so a listener must not add or remove itself from within
        // editObjectChanged(): that would invalidate the iteration.
        for (IEncoderEditingNotification* listener : listeners)
            listener->editObjectChanged();
    }

    // Not owned. The fixture's event member keeps the object alive for the test.
    MixerObject* object = nullptr;
    std::string className;
    std::vector<IEncoderEditingNotification*> listeners;
};

class EditPage : public SetupPageTest<EditView> {
protected:
    void SetUp() override
    {
        SetupPageTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves that function alone, so the failure has to be
        // checked here before the panel is used.
        if (HasFatalFailure())
            return;
        panel.host.offer<IHostEncoderEditing>(editing.get());
        panel.host.commandTable().define(
            { { "Edit", { u"Cut", u"Copy", u"Paste" } }, { "Devices", { u"Setup" } } }, { "Cut", "Copy", "Paste" });
        // Empties the buttons of all banks first, so that the labels a test sees come from the
        // items set below.
        for (int32 bank = 0; bank < EditView::kBankCount; ++bank) {
            for (int32 position = 0; position < EditView::kButtonCount; ++position)
                editBank(bank).removeItem(position);
        }
        // Position 2 has no name of its own and falls back to the host's; position 4 brings a name
        // and the flag that the test sees as the repeating style. "Nope" and "Other" are absent
        // from the command table above, which makes positions 5 and 6 the unknown command and the
        // unknown category.
        editBank(0).setItem(2, "Edit", "Cut", false, nullptr);
        editBank(0).setItem(4, "Edit", "Copy", true, u"My Copy");
        editBank(0).setItem(5, "Edit", "Nope", false, nullptr);
        editBank(0).setItem(6, "Other", "Cut", false, nullptr);
        editBank(1).setItem(0, "Edit", "Paste", false, nullptr);
        // Delivers the messages queued so far, so that none of them arrives in the middle of a
        // test.
        FMessenger::instance()->dispatchMessages();
        event->addInt("muted", 0, 1, 0);
        for (const char* name : { "start", "end", "length", "offset", "snapPoint", "fadeIn", "fadeOut", "volume" })
            event->addInt(name, 0, 100, 10);
    }
    // Looks the item up afresh on each call. The reference is returned after the local pointer has
    // let go, so it relies on the setup item, not on this function, to keep the bank alive.
    kiv_setup::IKIV_UserAssignBank& editBank(int32 bank)
    {
        OPtr<kiv_setup::IKIV_EditAssign> edit
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_EditAssign>(findSetupItem("JMX-100", &panel.host, "Edit")));
        return *edit->getBank(bank);
    }
    // Stands in for the timer firing: the page gets the message with the timer as its object, and
    // no real time has to pass.
    void tick(UTimer* timer)
    {
        FMessage message("Timer");
        message.setObject("Timer", timer, false);
        page->handleMessage(message);
    }
    std::string labelOf(int32 position)
    {
        String label = page->label(position);
        return label.narrowText();
    }
    const std::vector<HostCallRecord::Command>& performed() { return panel.host.calls().commandsPerformed; }

    OPtr<EncoderEditing> editing = adoptRef(new EncoderEditing);
    OPtr<MixerObject> event = adoptRef(new MixerObject("Event", "Event"));
};

// Labels: the assigned name, else the host's name; an unknown command or category leaves the
// button empty and disabled. A press runs from the timer, and a second press before it
// replaces the first.
TEST_F(EditPage, RunsTheBanksCommandsFromThePressTimer)
{
    show();
    EXPECT_EQ(labelOf(2), "Cut");
    EXPECT_EQ(labelOf(4), "My Copy");
    EXPECT_EQ(labelOf(5), "");
    EXPECT_EQ(labelOf(6), "");
    EXPECT_TRUE(page->button(2)->isValueEnabled());
    EXPECT_FALSE(page->button(5)->isValueEnabled());
    EXPECT_FALSE(page->button(6)->isValueEnabled());
    EXPECT_EQ(page->button(4)->getStyle(), 8u) << "repeating";

    // Neither press performs anything yet. The second one takes the place of the first, so the
    // single tick below runs "Copy" and "Cut" is never performed.
    page->button(2)->getValueObject()->setValueNotify(1, true);
    page->button(4)->getValueObject()->setValueNotify(1, true);
    EXPECT_TRUE(performed().empty());
    EXPECT_TRUE(page->pressTimer()->isRunning());
    tick(page->pressTimer());
    ASSERT_EQ(performed().size(), 1u);
    EXPECT_EQ(performed()[0], (HostCallRecord::Command { "Edit", "Copy" }));
    EXPECT_FALSE(page->pressTimer()->isRunning());

    // The host cannot run Cut now: the idle refresh, at most every 500 ms, greys it.
    const uint32 first = 1000;
    const uint32 soon = first + 400;
    const uint32 later = first + 501;
    page->onIdle(&first);
    panel.host.commandTable().disable("Edit", "Cut");
    // 400 ms is inside the interval, so the button keeps its old state. The skipped call must not
    // restart the interval either: counted from 1400, the call at 1501 would come after 101 ms and
    // be skipped too.
    page->onIdle(&soon);
    EXPECT_TRUE(page->button(2)->isValueEnabled());
    page->onIdle(&later);
    EXPECT_FALSE(page->button(2)->isValueEnabled());

    // The mark button opens the master unit's setup window.
    ASSERT_NE(page->markSwitch(), nullptr);
    // Unlike the bank's buttons, this one performs its command without a timer tick. The earlier
    // "Copy" is still in the list, hence back().
    page->markSwitch()->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(performed().back(), (HostCallRecord::Command { "Devices", "VORDA MASTER Setup" }));

    // A change of the setup item reaches the page at once.
    editBank(0).setItem(7, "Edit", "Paste", false, nullptr);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(labelOf(7), "Paste");
}

// Selecting the page again steps the bank 0, 1, 2, 3, 0; a change while shown cross-fades
// over 250 ms, one while hidden does not.
TEST_F(EditPage, StepsAndCrossFadesTheBanks)
{
    show();
    std::vector<int32> banks;
    for (int32 step = 0; step < 4; ++step) {
        page->selectNextTab();
        banks.push_back(page->bank());
    }
    EXPECT_EQ(banks, (std::vector<int32> { 1, 2, 3, 0 }));
    // The fifth step leads from bank 0 to bank 1, whose position 0 holds "Paste".
    page->selectNextTab();
    EXPECT_EQ(labelOf(0), "Paste");
    EXPECT_TRUE(page->crossFade().isFading());
    EXPECT_TRUE(page->crossFade().timer()->isRunning());
    // 100 of 250 ms gives a progress of 0.4; the 150 ms added further down reach the end exactly,
    // and the timer must stop there.
    panel.clock.now += 100;
    tick(page->crossFade().timer());
    EXPECT_NEAR(page->crossFade().progress(), 0.4, 1e-9);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    panel.clock.now += 150;
    tick(page->crossFade().timer());
    EXPECT_FALSE(page->crossFade().isFading());
    EXPECT_FALSE(page->crossFade().timer()->isRunning());

    // The bank is changed between deactivate() and activate(), so the new labels must be there at
    // once without a fade.
    page->deactivate();
    page->setBank(0);
    page->activate();
    EXPECT_FALSE(page->crossFade().isFading());
    EXPECT_EQ(labelOf(2), "Cut");
}

// The object under encoder editing puts its properties on the knobs, by its class.
TEST_F(EditPage, PutsTheEditedObjectOnTheKnobs)
{
    // Object and class are set before the page is shown, so it has to read them on its own,
    // without a call of changed().
    editing->object = event.get();
    editing->className = "AudioEvent";
    show();
    LabelPane& pane = *page->labelPane();
    const char* names[] { "start", "end", "length", "offset", "snapPoint", "fadeIn", "fadeOut", "volume" };
    // Compares pointers: the slot must hold the object's own value, not a copy of it.
    for (uint8 slot = 0; slot < 8; ++slot)
        EXPECT_EQ(pane.slotData(slot).mainValue, event->value(names[slot])) << int(slot);
    EXPECT_EQ(std::string(pane.slotData(6).firstText.narrowText()), "Fade-Out");
    EXPECT_EQ(pane.slotData(6).style, 592u);
    EXPECT_EQ(pane.slotData(7).secondValue, event->value("muted"));
    // The knob mode each slot sends: 1 for the positions, 5 for the spans, none for an empty
    // main row.
    const uint8 audioModes[] { 1, 1, 5, 5, 5, 5, 5, 5 };
    for (uint8 slot = 0; slot < 8; ++slot)
        EXPECT_EQ(pane.slotData(slot).ledColor, audioModes[slot]) << int(slot);

    // The object stays the same and just its class name differs, so the class alone decides the
    // assignment. Slots 4 to 7 must lose the values that "AudioEvent" put there.
    editing->className = "Event";
    editing->changed();
    for (uint8 slot = 0; slot < 4; ++slot)
        EXPECT_EQ(pane.slotData(slot).mainValue, event->value(names[slot])) << int(slot);
    for (uint8 slot = 4; slot < 8; ++slot) {
        EXPECT_EQ(pane.slotData(slot).mainValue, nullptr) << int(slot);
        EXPECT_EQ(pane.slotData(slot).ledColor, 255) << int(slot);
    }
    EXPECT_EQ(std::string(pane.slotData(7).firstText.narrowText()), "Mute");
    EXPECT_EQ(pane.slotData(7).secondValue, event->value("muted"));

    editing->className = "RangeSelection";
    // Added before changed(), because the page looks the property up while it handles that call.
    event->addInt("rsleft", 0, 1, 0);
    editing->changed();
    EXPECT_EQ(pane.slotData(0).mainValue, event->value("rsleft"));
    EXPECT_EQ(std::string(pane.slotData(4).firstText.narrowText()), "Bottom Track");
    EXPECT_EQ(pane.slotData(7).secondValue, nullptr);

    for (IEncoderEditingNotification* listener : editing->listeners)
        listener->editingEnded();
    for (uint8 slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(pane.slotData(slot).mainValue, nullptr) << int(slot);
        EXPECT_EQ(pane.slotData(slot).ledColor, 255) << int(slot);
    }

    // Reports the object once more after the end, so that the empty slots checked below are the
    // work of the deactivation.
    editing->changed();
    page->deactivate();
    // The page must have removed itself, since the host would otherwise keep a plain pointer to
    // it.
    EXPECT_TRUE(editing->listeners.empty());
    for (uint8 slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(pane.slotData(slot).mainValue, nullptr) << int(slot);
        EXPECT_TRUE(pane.slotData(slot).firstText.isEmpty()) << int(slot);
    }
}

TEST_F(EditPage, ThePageMatchesItsGoldenPicture)
{
    // Disabled before the page is shown, so that the picture also covers a button whose command
    // cannot run.
    panel.host.commandTable().disable("Edit", "Copy");
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "edit", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
