#include "extension/panel/tests/DynamicsStripHost.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/ChannelDynamicsCompressorView.h"
#include "extension/panel/pages/channel/ChannelDynamicsStripView.h"
#include "extension/panel/pages/channel/ChannelDynamicsView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/tests/support/ChannelStrip.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;
using Modules = ChannelDynamicsStripModules;

namespace {

// Page 2 on the dynamics tab's strip page over audio channels whose strips hold the five
// modules.
class StripPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ExtensionTest::Mixer& mixer = panel.host.mixer();
        askDiscard = &mixer.addInt("askDiscardPlugin", 0, 1, 1);
        mixerSelected = &mixer.addInt("selected", 0, 4, 0);
    }
    // A channel whose strip lists the modules in order (by identifier) and whose module m
    // holds effect type types[m].
    HostStrip& addChannel(std::u16string title, std::vector<int32> order, std::array<int32, Modules::kStripCount> types,
        bool selected = true, const std::string& kind = "AudioChannel")
    {
        return strips.emplace_back(addStripChannel(panel.host.mixer(), askDiscard, std::move(title), std::move(order),
            types, selected, kind));
    }
    void show()
    {
        showChannelPage();
        page->selectTab(ChannelView::kDynamicsTab);
        endTabFade(panel, *page);
        dynamics = dynamic_cast<ChannelDynamicsView*>(page->tabAt(ChannelView::kDynamicsTab));
        ASSERT_NE(dynamics, nullptr);
        tab = dynamic_cast<ChannelDynamicsStripView*>(dynamics->currentPage());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
        idle();
    }
    void idle()
    {
        ChannelPageTest::idle();
        if (tab)
            tab->onIdle(nullptr);
    }
    // The host's and the framework's pending notifications.
    void deliver()
    {
        settle();
        panel.host.pump().deliver();
    }
    void push()
    {
        tab->knob1PushValue()->setValueNotify(1, true);
        tab->knob1PushValue()->setValueNotify(0, true);
    }
    void touch(const Point& at)
    {
        panel.frame->pointerEvent(at, 1);
        panel.frame->pointerEvent(at, 0);
        FMessenger::instance()->dispatchMessages();
    }
    std::string slotText(uint8 slot) const { return asciiText(tab->labelPane()->slotData(slot).firstText); }
    // The centre of the column at a screen position.
    static Point columnCentre(int32 position)
    {
        const Rect column = ChannelDynamicsStripView::columnRect(position);
        return Point((column.left + column.right) / 2, (column.top + column.bottom) / 2);
    }

    // The host's user selects the channel of strip alone.
    void select(int32 strip)
    {
        for (int32 n = 0; n < int32(strips.size()); ++n)
            strips[size_t(n)].channel->findValue("selected")->setValueNotify(n == strip ? 1 : 0, true);
        mixerSelected->setValueNotify(strip, true);
        idle();
        idle();
    }

    std::deque<HostStrip> strips;
    UIntValue* askDiscard = nullptr;
    UIntValue* mixerSelected = nullptr;
    ChannelDynamicsView* dynamics = nullptr;
    ChannelDynamicsStripView* tab = nullptr;
};

constexpr std::array<int32, Modules::kStripCount> kFirstTypes { 1, 1, 1, 1, 1 };

// The columns follow the strip's slots; a strip with a module too few keeps the default
// order. A touch on a column selects its module and puts it on the knobs.
TEST_F(StripPage, TheModulesStandInTheOrderOfTheHostsSlots)
{
    struct Case {
        std::vector<int32> slots;
        std::array<int32, Modules::kStripCount> order;
    };
    const Case cases[] = {
        { { 1, 0, 2, 3, 4 }, { 1, 0, 2, 3, 4 } },
        { { 4, 3, 2, 1, 0 }, { 4, 3, 2, 1, 0 } },
        { { 1, 0, 2, 3 }, { 0, 1, 2, 3, 4 } },
    };
    for (const Case& c : cases)
        addChannel(u"Bass", c.slots, kFirstTypes, &c == cases);
    show();
    for (int32 n = 0; n < int32(std::size(cases)); ++n) {
        select(n);
        ASSERT_EQ(tab->hostChannel(), strips[size_t(n)].channel->face());
        EXPECT_EQ(tab->moduleOrder(), cases[n].order) << n;
    }
    select(0);
    EXPECT_EQ(tab->selectedModule(), Modules::kGate);
    EXPECT_EQ(slotText(0), "Gate Type");
    touch(columnCentre(0));
    EXPECT_EQ(tab->selectedModule(), Modules::kCompressor);
    EXPECT_EQ(slotText(0), "Comp Type");
    EXPECT_EQ(slotText(1), "Threshold");
    EXPECT_TRUE(tab->otherPageButton()->isVisible());
}

// A push of the first knob opens the module's effect types on the loaded one, a turn moves
// the row and the next push loads it with "askDiscardPlugin" at 0 while it is written and 1
// again afterwards; two pushes without a turn load the same type again in the bracket.
TEST_F(StripPage, TheFirstKnobLoadsAnEffectTypeWithoutTheHostAsking)
{
    HostStrip& strip = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    show();
    touch(columnCentre(3));
    ASSERT_EQ(tab->selectedModule(), Modules::kSaturation);
    push();
    ASSERT_TRUE(tab->typeList()->isOpen());
    EXPECT_EQ(tab->typeList()->chosen(), 1);
    EXPECT_EQ(tab->typeSelection()->getMax(), 3) << "no effect and the three saturations";
    tab->typeSelection()->setValueNotify(3, true);
    deliver();
    EXPECT_EQ(tab->typeList()->chosen(), 3);
    push();
    EXPECT_FALSE(tab->typeList()->isOpen());
    EffectTypeValue& type = *strip.types[Modules::kSaturation];
    EXPECT_EQ(type.writes, (std::vector<std::pair<int32, int32>> { { 3, 0 } }));
    EXPECT_EQ(askDiscard->getValue(), 1);
    EXPECT_EQ(tab->moduleType(Modules::kSaturation), 3) << "rebound at once";
    EXPECT_EQ(slotText(1), "Drive");

    push();
    push();
    EXPECT_EQ(type.writes.back(), (std::pair<int32, int32> { 3, 0 }));
    EXPECT_EQ(type.writes.size(), 2u);
    EXPECT_EQ(askDiscard->getValue(), 1);

    // Off on the second row removes the effect; with the host not asking its setting stays.
    askDiscard->setValue(0);
    tab->selectedModuleOn()->setValueNotify(0, true);
    deliver();
    EXPECT_EQ(type.getValue(), 0);
    EXPECT_EQ(type.writes.back(), (std::pair<int32, int32> { 0, 0 }));
    EXPECT_EQ(askDiscard->getValue(), 0);
}

// Each effect type's knobs: the first texts of the slots 0 to 6, with a value behind every
// text, and how many of the module's touch switches it shows.
TEST_F(StripPage, EachEffectTypeShowsItsKnobsAndSwitches)
{
    struct Case {
        int32 module;
        int32 type;
        std::array<const char*, 7> texts;
        int32 switches;
    };
    const Case cases[] = {
        { Modules::kGate, 1, { "Gate Type", "Threshold", "Release", "Attack", "Range", "F", "Q" }, 4 },
        { Modules::kCompressor, 1, { "Comp Type", "Threshold", "Ratio", "Attack", "Release", "Makeup", "" }, 3 },
        { Modules::kCompressor, 2, { "Comp Type", "Input", "Output", "Attack", "Release", "Drive", "Mix" }, 2 },
        { Modules::kCompressor, 3, { "Comp Type", "Input", "Output", "Attack", "Release", "", "" }, 3 },
        { Modules::kTools, 1, { "Shaper Type", "Attack", "Release", "Length", "Output", "", "" }, 1 },
        { Modules::kTools, 2, { "Shaper Type", "Reduction", "Release", "Threshold", "LF", "HF", "" }, 4 },
        { Modules::kSaturation, 1, { "Sat Type", "Saturation", "Output", "LF", "HF", "HF-Adjust", "" }, 4 },
        { Modules::kSaturation, 2, { "Sat Type", "Drive", "Output", "LF", "HF", "", "" }, 2 },
        { Modules::kSaturation, 3, { "Sat Type", "Drive", "Output", "LF", "HF", "", "" }, 0 },
        { Modules::kLimiter, 1, { "Limit Type", "Threshold", "Release", "", "", "", "" }, 1 },
        { Modules::kLimiter, 2, { "Limit Type", "Optimize", "Output", "Mix", "", "", "" }, 0 },
        { Modules::kLimiter, 3, { "Limit Type", "Input", "Output", "Release", "", "", "" }, 1 },
    };
    HostStrip& strip = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    show();
    for (const Case& c : cases) {
        touch(columnCentre(c.module));
        askDiscard->setValue(0);
        strip.types[size_t(c.module)]->setValueNotify(c.type, true);
        idle();
        ASSERT_EQ(tab->moduleType(c.module), c.type) << c.module;
        ASSERT_EQ(tab->selectedModule(), c.module);
        int32 shown = 0;
        for (int32 n = 0; tab->paramSwitch(c.module, n); ++n)
            shown += tab->paramSwitch(c.module, n)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.switches) << c.module << " type " << c.type;
        for (uint8 slot = 0; slot < 7; ++slot) {
            EXPECT_EQ(slotText(slot), c.texts[slot]) << c.module << " type " << c.type << " slot " << int(slot);
            const bool valued = tab->labelPane()->slotData(slot).mainValue != nullptr;
            EXPECT_EQ(valued, *c.texts[slot] != 0) << c.module << " type " << c.type << " slot " << int(slot);
        }
        const bool compressor = c.module == Modules::kCompressor;
        EXPECT_EQ(tab->labelPane()->slotData(7).mainValue == tab->compressorKnobValue(), compressor);
    }
}

// A Gate without its range parameter keeps the "Range" text without a value; a module
// switched off in the host rebuilds once at the next idle call and draws no switches.
TEST_F(StripPage, MissingValuesAndAModuleSwitchedOff)
{
    HostStrip& strip = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    strip.modules[Modules::kGate]->refused.insert("p4243");
    show();
    EXPECT_EQ(slotText(4), "Range");
    EXPECT_EQ(tab->labelPane()->slotData(4).mainValue, nullptr);
    EXPECT_TRUE(tab->paramSwitch(Modules::kGate, 0)->isVisible());
    strip.slots[Modules::kGate]->findValue("on")->setValueNotify(0, true);
    deliver();
    EXPECT_TRUE(tab->rebuildPending(Modules::kGate));
    idle();
    EXPECT_FALSE(tab->rebuildPending(Modules::kGate));
    EXPECT_FALSE(tab->moduleActive(Modules::kGate));
    EXPECT_FALSE(tab->paramSwitch(Modules::kGate, 0)->isVisible());
    EXPECT_EQ(tab->labelPane()->slotData(0).thirdValue, nullptr) << "no bypass row for a module that is off";

    // A value the host destroys is forgotten at once, its module rebuilt at the next idle call.
    IValue* threshold = tab->moduleValue(Modules::kCompressor, 2);
    ASSERT_NE(threshold, nullptr);
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    updates->triggerUpdates(threshold, 2);
    EXPECT_EQ(tab->moduleValue(Modules::kCompressor, 2), nullptr);
    EXPECT_TRUE(tab->rebuildPending(Modules::kCompressor));
    updates->removeDependent(threshold, nullptr);
    idle();
    EXPECT_EQ(tab->moduleValue(Modules::kCompressor, 2), threshold) << "taken afresh from the host";
}

// The host-mark switch opens and closes the host's settings window; the preset list offers
// the selected module's presets and loads the one chosen; a knob touched on the master unit
// frames the knob or switch it controls in the selected column; the strip bypass turns blue
// while a module is on.
TEST_F(StripPage, ButtonsPresetsAndTouchFrames)
{
    ASSERT_TRUE(loadPanelSkin());
    HostStrip& strip = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    ExtensionTest::ChoiceValue& presets = strip.slots[Modules::kGate]->keep(
        "soundshelfPresetSyncronous", adoptRef(new ExtensionTest::ChoiceValue(0, 100, 0)));
    presets.choices().add(u"Init", 4).addSeparator().add(u"Tight", 5);
    show();
    IValue* editSetting = strip.channel->findValue("editSetting");
    for (int32 expected : { 1, 0 }) {
        tab->editButton()->getValueObject()->setValueNotify(1, true);
        tab->editButton()->getValueObject()->setValueNotify(0, true);
        EXPECT_EQ(editSetting->getValue(), expected);
    }

    ASSERT_TRUE(tab->presetListButton()->isValueEnabled());
    tab->presetListButton()->getValueObject()->setValueNotify(1, true);
    tab->presetListButton()->getValueObject()->setValueNotify(0, true);
    ListBoxPopupSingle& list = *tab->presetList();
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), 2) << "the separator left out";
    list.listItemChosen(list.list(), 1);
    EXPECT_EQ(presets.getValue(), 5);

    IValue* touch = panel.displayManager->knob(1).ownValue(JMU::MFC_Values::kTouch);
    touch->setValueNotify(1, true);
    deliver();
    const Rect knob = Modules::knobRect(0);
    const Rect column = ChannelDynamicsStripView::columnRect(0);
    const Rect framed(column.left + knob.left - 12, column.top + knob.top - 2, column.left + knob.right + 12,
        column.top + knob.bottom + 10);
    const Rect sideChain(column.left + 87 - 2, column.top + 42 - 2, column.left + 147 + 2, column.top + 76 + 2);
    EXPECT_EQ(tab->touchedAreas(), (std::vector<Rect> { framed, sideChain })) << "the threshold and its third row";
    touch->setValueNotify(0, true);
    deliver();
    EXPECT_TRUE(tab->touchedAreas().empty());

    UBitmap* lit = tab->stripBypassSwitch()->getImage();
    for (MixerObject* slot : strip.slots)
        slot->findValue("on")->setValueNotify(0, true);
    deliver();
    EXPECT_NE(tab->stripBypassSwitch()->getImage(), lit) << "yellow with every module off";
}

// A channel the host destroys while the strip page shows it is forgotten without a call to
// its values (under ASan the host's objects are gone): the page then shows the next
// selected channel.
TEST_F(StripPage, ADestroyedChannelIsForgottenAndTheNextOneShown)
{
    HostStrip& first = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    addChannel(u"Keys", { 1, 0, 2, 3, 4 }, { 1, 2, 1, 1, 1 }, true, "GroupChannel");
    show();
    ASSERT_EQ(tab->hostChannel(), first.channel->face());
    IValue* threshold = tab->moduleValue(Modules::kGate, 2);
    const auto listens = [this](IValue* value) {
        const std::vector<IValue*>& values = tab->observedChannelValues();
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    ASSERT_TRUE(listens(threshold));
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    updates->triggerUpdates(first.channel->findValue("name"), 2);
    EXPECT_FALSE(listens(threshold));
    EXPECT_EQ(updates->removeDependent(threshold, static_cast<IDependent*>(tab)), kResultOk);
    std::vector<IValue*> gone;
    for (MixerObject* slot : first.slots)
        gone.insert(gone.end(), { slot->findValue("on"), slot->findValue("effectType") });
    for (EffectModule* module : first.modules)
        gone.insert(gone.end(), module->made.begin(), module->made.end());
    for (IValue* value : gone)
        updates->removeDependent(value, nullptr);
    for (const char* name : { "name", "selected", "volume" })
        updates->removeDependent(first.channel->findValue(name), nullptr);
    panel.host.mixer().removeChild("AudioChannel");
    strips.erase(strips.begin());
    idle();
    idle();
    ASSERT_EQ(tab->hostChannel(), strips[0].channel->face());
    EXPECT_EQ(tab->moduleOrder()[0], Modules::kCompressor);
    EXPECT_EQ(tab->moduleType(Modules::kCompressor), 2);
}

// The preview leads to the compressor page: halfway the white frame lies at (185, 173, 699,
// 367) over the dark graph; after the fade's time the frame and the old picture are gone.
// Leaving the tab deactivates the compressor page, and the tab shows it again next time.
TEST_F(StripPage, TheDynamicsTabSwitchesToTheCompressorPageWithAFrame)
{
    ASSERT_TRUE(loadPanelSkin());
    addChannel(u"Bass", { 0, 1, 2, 3, 4 }, kFirstTypes);
    show();
    EXPECT_FALSE(dynamics->selectTab(2));
    EXPECT_FALSE(dynamics->selectTab(-1));
    EXPECT_TRUE(dynamics->selectTab(ChannelDynamicsView::kStripPage));
    EXPECT_FALSE(dynamics->fading());
    touch(columnCentre(1));
    ASSERT_TRUE(tab->otherPageButton()->isVisible());
    touch(Point(745, 450));
    auto* compressor = dynamic_cast<ChannelDynamicsCompressorView*>(dynamics->currentPage());
    ASSERT_NE(compressor, nullptr);
    EXPECT_TRUE(compressor->isActive());
    EXPECT_FALSE(tab->isActive());
    ASSERT_TRUE(dynamics->fading());
    EXPECT_TRUE(dynamics->fadeToCompressor());
    stepFade(panel, *dynamics, dynamics->fade(), CrossFade::kFadeMs / 2);
    EXPECT_DOUBLE_EQ(dynamics->fadeProgress(), 0.5);
    EXPECT_EQ(ChannelDynamicsView::transitionFrame(0.5, true), Rect(185, 173, 699, 367));
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(185, 270), 0xFFFFFFu) << "the frame's left edge";
    EXPECT_EQ(panel.pixel(440, 173), 0xFFFFFFu) << "its top edge";
    EXPECT_LT(panel.pixel(300, 300) >> 16 & 0xFF, 0x80u) << "the graph under the dark";
    stepFade(panel, *dynamics, dynamics->fade(), CrossFade::kFadeMs / 2);
    EXPECT_FALSE(dynamics->fading());
    panel.runIdleOnce();
    EXPECT_NE(panel.pixel(185, 270), 0xFFFFFFu);

    ASSERT_TRUE(page->selectTab(ChannelView::kMainTab));
    EXPECT_FALSE(compressor->isActive());
    EXPECT_FALSE(dynamics->isActive());
    ASSERT_TRUE(page->selectTab(ChannelView::kDynamicsTab));
    EXPECT_TRUE(compressor->isActive());
    dynamics->setSuspended(true);
    EXPECT_EQ(tab->suspendCount(), 1) << "the hidden page is suspended too";
    dynamics->setSuspended(false);
}

// Every module loaded, the Compressor selected, drawn as the golden picture.
TEST_F(StripPage, ThePageMatchesItsGoldenPicture)
{
    ASSERT_TRUE(loadPanelSkin());
    HostStrip& strip = addChannel(u"Bass", { 0, 1, 2, 3, 4 }, { 1, 1, 2, 3, 2 });
    strip.slots[Modules::kLimiter]->findValue("on")->setValueNotify(0, false);
    for (int32 m : { Modules::kGate, Modules::kCompressor, Modules::kTools })
        strip.modules[size_t(m)]->findValue("bypass")->setValueNotify(0, false);
    strip.modules[Modules::kSaturation]->findValue("bypass")->setValueNotify(1, false);
    show();
    touch(columnCentre(1));
    idle();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-dynamics-strip", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
