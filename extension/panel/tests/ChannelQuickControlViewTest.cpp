/*
 * Runs the quick-control tab of the channel page against a small fake mixer and checks what it
 * shows and what it writes back. The fixture builds a channel with one plug-in parameter, a "Quick
 * Controls" object that answers IQuickControls, and the two choice values for destination and
 * menu. show() then opens the tab, so each test calls it first. Tests reassign slots by writing
 * the fake's array directly, which notifies nobody; the tab learns of it only when it reads the
 * slots again, by an explicit refresh or from its idle call.
 */
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/ChannelQuickControlView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/trackmixer/IQuickControls.h"
#include "base/runtime/valueobjects/IExtendedValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::ChoiceList;
using ExtensionTest::ChoiceValue;
using ExtensionTest::MixerObject;

namespace {

// A plug-in parameter: a host value that names its owner.
class OwnedValue final : public UIntValue, public IExtendedValue {
    QM_REFCOUNT_METHODS(UIntValue)
public:
    explicit OwnedValue(TrackMixer::IMixerObject* owner)
        : UIntValue(0, 100)
        , m_owner(owner)
    {
        setValueNotify(30, false);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The added interface is answered here first, since the UIntValue base is handed only the
        // ids that this line does not match.
        if (answerInterface<IExtendedValue>(iid, this, obj))
            return kResultOk;
        return UIntValue::queryInterface(iid, obj);
    }
    FUnknown* getOwner() override { return m_owner; }
    bool hasCapability(int32) override { return true; }

private:
    // Not counted: the plug-in passed as owner also keeps this value, so a counted pointer back
    // would tie the two into a cycle.
    TrackMixer::IMixerObject* m_owner;
};

// The host's quick controls of one channel.
class QuickControls final : public FObject, public TrackMixer::IQuickControls {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IQuickControls>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IValue* getQuickControl(int32 index) override
    {
        // An index outside 0 to 7 gives nullptr, the same answer as an unassigned slot. The sign
        // is tested before the cast, as -1 would become a huge size_t.
        return index >= 0 && index < int32(values.size()) ? values[size_t(index)] : nullptr;
    }
    tresult setQuickControl(int32 index, IValue* value) override
    {
        if (index < 0 || index >= int32(values.size()))
            return kInvalidArgument;
        // Storing nullptr clears the slot. The pointer is neither counted nor announced, so the
        // value must outlive its entry.
        values[size_t(index)] = value;
        return kResultOk;
    }

    // The braces set all eight entries to nullptr, so every slot starts unassigned.
    std::array<IValue*, 8> values {};
};

// Page 2 on its quick-control tab over an audio channel whose first quick control is the
// "Cutoff" of a plug-in, with its destination and destination menu.
class QuickControlPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        // A failed assertion here ends SetUp; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(loadPanelSkin());
        panel.host.mixer().addInt("selected", 0, 4, 0);
        MixerObject* channel = panel.host.mixer().addChild("AudioChannel", "AudioChannel");
        channel->setTitle(u"Keys");
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        editSetting = &channel->addInt("editSetting", 0, 1, 0);
        MixerObject* plugin = channel->addChild("Filter", "Plugin");
        // keep() takes over the reference and the fixture holds a plain pointer, valid as long as
        // the plug-in object lives.
        cutoff = &plugin->keep("Cutoff", adoptRef(new OwnedValue(plugin->face())));
        controls = channel->addChild("Quick Controls", "Quick Controls");
        controls->addFacet(static_cast<TrackMixer::IQuickControls*>(access.get()));
        access->values[0] = cutoff;
        destination = &controls->keep("QDestination1", adoptRef(new ChoiceValue(0, 10, 1)));
        // The entry's tag 1 equals the value's start of 1, which is how "Filter: Cutoff" becomes
        // the current destination's text.
        destination->choices().add(u"Filter: Cutoff", 1);
        // Starts on 2, the tag of "Cutoff" inside the "Filter" group below. Tags and rows differ
        // on purpose of the checks: "Resonance" is row 0 with tag 1, "Cutoff" row 1 with tag 2.
        menu = &controls->keep("QuickDesMenu1", adoptRef(new ChoiceValue(0, 10, 2)));
        ChoiceList& root = menu->choices();
        root.add(u"None", 0);
        root.addSubList(u"Filter").add(u"Resonance", 1).add(u"Cutoff", 2);
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        ChannelPageTest::TearDown();
    }
    void show()
    {
        showChannelPage();
        ASSERT_TRUE(page->selectTab(ChannelView::kQuickControlTab));
        // Until the fade ends, a snapshot of the previous tab covers the panel.
        endTabFade(panel, *page);
        tab = dynamic_cast<ChannelQuickControlView*>(page->tabAt(ChannelView::kQuickControlTab));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
        idle();
    }

    OPtr<QuickControls> access = adoptRef(new QuickControls);
    MixerObject* controls = nullptr;
    OwnedValue* cutoff = nullptr;
    ChoiceValue* destination = nullptr;
    ChoiceValue* menu = nullptr;
    UIntValue* editSetting = nullptr;
    // Stays null until show() has found the tab.
    ChannelQuickControlView* tab = nullptr;
};

// The eight quick controls: the first with its destination, bar, field and knob; the others
// unassigned. A chooser opens on release only, on the level of the current destination; a
// leaf chosen there becomes the destination. The host mark toggles "editSetting".
TEST_F(QuickControlPage, ShowsTheQuickControlsAndAssignsDestinations)
{
    show();
    EXPECT_EQ(tab->quickControl(0), cutoff);
    EXPECT_EQ(asciiText(tab->parameterTitle(0)), "Cutoff");
    EXPECT_EQ(asciiText(tab->destinationName(0)), "Filter: Cutoff");
    EXPECT_EQ(tab->levelBar(0)->value(), cutoff);
    EXPECT_TRUE(tab->levelBar(0)->isAssigned());
    EXPECT_FALSE(tab->levelBar(1)->isAssigned());
    LabelPane& pane = *tab->labelPane();
    EXPECT_EQ(asciiText(pane.slotData(0).firstText), "Cutoff");
    EXPECT_EQ(pane.slotData(0).mainValue, cutoff);
    // An assigned slot has LED colour 12 here and an unassigned one 255; slot 0 goes from the
    // first to the second once its control is removed.
    EXPECT_EQ(pane.slotData(0).ledColor, 12);
    EXPECT_EQ(pane.slotData(1).ledColor, 255);

    ListBoxPopupScroll& chooser = *tab->destinationPopup();
    // Writing 1 and then 0 to the button's value plays a press and its release.
    tab->chooserButton(0)->getValueObject()->setValueNotify(1, true);
    EXPECT_FALSE(chooser.isOpen()) << "a press does not open it";
    tab->chooserButton(0)->getValueObject()->setValueNotify(0, true);
    ASSERT_TRUE(chooser.isOpen());
    EXPECT_EQ(tab->activeSlot(), 0);
    // Menu value 2 is found in the tree: "Filter" is row 1 after "None", and "Cutoff" is row 1
    // within it. Columns count from 0, so active column 1 is the second list.
    EXPECT_EQ(chooser.firstChosen(), 1);
    EXPECT_EQ(chooser.secondChosen(), 1);
    EXPECT_EQ(chooser.activeColumn(), 1);
    // Row 0 of the second list is "Resonance" with tag 1. The menu goes from 2 to 1, which shows
    // that the tag is written and not the row.
    chooser.listItemChosen(chooser.secondList(), 0);
    EXPECT_EQ(menu->getValue(), 1);

    // Moves the parameter from slot 0 to slot 3 behind the tab's back; the explicit refresh then
    // has to clear one bar and bind the other.
    access->values[0] = nullptr;
    access->values[3] = cutoff;
    tab->refreshQuickControls();
    EXPECT_FALSE(tab->levelBar(0)->isAssigned());
    EXPECT_EQ(tab->levelBar(3)->value(), cutoff);
    EXPECT_EQ(pane.slotData(0).ledColor, 255);

    tab->editButton()->getValueObject()->setValueNotify(1, true);
    tab->editButton()->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(editSetting->getValue(), 1);
    page->deactivate();
}

// The idle call reads the quick controls again after 500 ms, and at once when the tick count
// went back.
TEST_F(QuickControlPage, TheIdleRefreshRunsEvery500Ms)
{
    show();
    access->values[5] = cutoff;
    // 400 ms after show() is still inside the interval, so slot 5 reads as empty; the next 200 ms
    // make 600 and the slot is read.
    panel.clock.now += 400;
    tab->onIdle();
    EXPECT_EQ(tab->quickControl(5), nullptr);
    panel.clock.now += 200;
    tab->onIdle();
    EXPECT_EQ(tab->quickControl(5), cutoff);
    access->values[6] = cutoff;
    // Puts the clock 1000 ms before the last read. No 500 ms have passed since then, so only the
    // backward step can explain that slot 6 is picked up.
    panel.clock.now -= 1000;
    tab->onIdle();
    EXPECT_EQ(tab->quickControl(6), cutoff);
    page->deactivate();
}

// The tab with one assigned quick control, as the golden picture.
TEST_F(QuickControlPage, TheTabMatchesItsGoldenPicture)
{
    show();
    // The empty rectangle requests a redraw of the whole panel, which the idle run then paints
    // before the bitmap is compared.
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    // The last argument is a thousandth of the panel's pixel count, rounded down, so it scales
    // with the panel size.
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-quickcontrol", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    page->deactivate();
}

} // namespace
