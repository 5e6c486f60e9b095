#include "extension/panel/tests/PanelPageTest.h"
#include "extension/panel/tests/RemoteMappingDouble.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/pages/channel/ChannelInstrumentView.h"
#include "extension/panel/pages/channel/ChannelPlugInView.h"
#include "extension/panel/pages/channel/ChannelSamplerView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/tests/support/ChoiceValue.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/DeviceDependents.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;

namespace {

// Page 2 over one channel of a kind, with one plug-in slot where the tab looks for it.
class PlugInPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ASSERT_TRUE(loadPanelSkin());
        panel.host.mixer().addInt("selected", 0, 4, 0);
        panel.host.deviceDependents();
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        ChannelPageTest::TearDown();
    }
    MixerObject* addChannel(const std::string& kind)
    {
        channel = panel.host.mixer().addChild(kind, kind);
        channel->setTitle(u"Keys");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        return channel;
    }
    // The plug-in's switches and effect type on slot, its parameters below it.
    void fillSlot(MixerObject& owner, int32 parameterCount)
    {
        slot = &owner;
        effectType = &slot->addInt("effectType", 0, 100, 5);
        slot->addInt("on", 0, 1, 1);
        bypass = &slot->addInt("bypass", 0, 1, 0);
        slot->addInt("edit", 0, 1, 0);
        slot->addInt("preset", 0, 100, 0);
        slot->addInt("readEnable", 0, 1, 0);
        slot->addInt("writeEnable", 0, 1, 0);
        parameters = slot->addChild("Plugin")->addChild("Parameters");
        for (int32 index = 0; index < parameterCount; ++index)
            parameters->addInt("p" + std::to_string(index), 0, 100, index % 100);
    }
    // An audio channel's first insert slot with count parameters.
    void addInsert(int32 count)
    {
        addChannel("AudioChannel");
        fillSlot(*channel->addChild("Inserts", "Inserts")->addChild("Slot", "Slot"), count);
    }
    // Shows tab id of page 2, the plug-in tabs naming slot 0 of pluginTab.
    void show(int32 id, int32 pluginTab = ChannelView::kInsertPluginTab)
    {
        showChannelPage();
        page->tabContext().pluginTab = pluginTab;
        page->tabContext().pluginSlot = 0;
        ASSERT_TRUE(page->selectTab(id));
        endTabFade(panel, *page);
        tab = dynamic_cast<ChannelPlugInCommonView*>(page->tabAt(id));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
        idle();
    }
    void tap(const Point& at)
    {
        PointerPump pump(panel);
        pump.press(at, { { at, 0 } });
    }
    static void release(USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }
    void tickScroll()
    {
        FMessage message("Timer");
        message.setObject("Timer", &tab->scrollTimer(), false);
        tab->handleMessage(message);
    }

    MixerObject* channel = nullptr;
    MixerObject* slot = nullptr;
    MixerObject* parameters = nullptr;
    UIntValue* effectType = nullptr;
    UIntValue* bypass = nullptr;
    ChannelPlugInCommonView* tab = nullptr;
};

struct TabCase {
    const char* kind;
    int32 tab;
    int32 parameters;
    bool withPresets;
    bool bypassBound;
    const char* label;
};

class PlugInTabs : public PlugInPage, public ::testing::WithParamInterface<TabCase> { };

// Each plug-in tab finds its plug-in where its channel keeps it, with the switches it has:
// the send and insert tab a slot label and, but for MIDI plug-ins, a bound bypass; the
// sampler tab neither on switch nor presets; a tab on a channel of another kind is empty.
TEST_P(PlugInTabs, ShowThePlugInOfTheirSlot)
{
    const TabCase& test = GetParam();
    addChannel(test.kind);
    MixerObject* owner = nullptr;
    if (test.tab == ChannelView::kInsertPluginTab)
        owner = channel->addChild("Inserts", "Inserts")->addChild("Slot", "Slot");
    else if (test.tab == ChannelView::kSendPluginTab)
        owner = channel->addChild("Sends", "Sends")->addChild("", "Plugin");
    else
        owner = channel->addChild("Slot", "Slot");
    fillSlot(*owner, 3);
    show(test.tab, test.tab == ChannelView::kSendPluginTab ? ChannelView::kSendPluginTab : ChannelView::kInsertPluginTab);
    EXPECT_EQ(tab->grid().parameterCount(), test.parameters);
    EXPECT_EQ(tab->onButton() != nullptr, test.withPresets);
    EXPECT_EQ(tab->presetButton() != nullptr, test.withPresets);
    if (auto* plugIn = dynamic_cast<ChannelPlugInView*>(tab)) {
        EXPECT_EQ(asciiText(plugIn->slotLabel()), test.label);
        EXPECT_EQ(plugIn->boundControlValue(bypass) == plugIn->bypassButton()->getValueObject(), test.bypassBound);
        EXPECT_EQ(plugIn->bypassButton()->isValueEnabled(), test.bypassBound);
    }
    page->deactivate();
}

INSTANTIATE_TEST_SUITE_P(Tabs, PlugInTabs,
    ::testing::Values(TabCase { "AudioChannel", ChannelView::kInsertPluginTab, 3, true, true, "i1" },
        TabCase { "MidiChannel", ChannelView::kSendPluginTab, 3, true, false, "s1" },
        TabCase { "Synth", ChannelView::kInstrumentTab, 3, true, false, "" },
        TabCase { "SamplerChannel", ChannelView::kSamplerTab, 3, false, false, "" },
        TabCase { "AudioChannel", ChannelView::kSamplerTab, 0, false, false, "" }));

// The insert plug-in tab's up button goes back to the insert tab on release only; the
// instrument tab's to the main tab.
TEST_F(PlugInPage, TheUpButtonGoesBackOnRelease)
{
    addInsert(3);
    show(ChannelView::kInsertPluginTab);
    tab->upButton()->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(page->currentIndex(), ChannelView::kInsertPluginTab);
    tab->upButton()->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(page->currentIndex(), ChannelView::kInsertTab);
    page->deactivate();
}

struct HintCase {
    int32 parameters;
    int32 rows;
    bool hint;
};

class PlugInScrollHint : public PlugInPage, public ::testing::WithParamInterface<HintCase> { };

// While bit 0 of the modifiers is set, more than four rows show the scroll hint and scroll
// (down to the last four rows); at most four never show it, and a touch selects.
TEST_P(PlugInScrollHint, NeedsMoreThanFourRows)
{
    addInsert(GetParam().parameters);
    show(ChannelView::kInsertPluginTab);
    panel.modifiers->setValue(1);
    EXPECT_EQ(tab->grid().rows(), GetParam().rows);
    EXPECT_EQ(tab->showsScrollHint(), GetParam().hint);
    EXPECT_EQ(tab->scrollDownButton()->isValueEnabled(), GetParam().hint);
    if (GetParam().hint) {
        tab->scrollDownButton()->getValueObject()->setValueNotify(1, true);
        for (int32 tick = 0; tick < 40 && tab->grid().isAnimating(); ++tick)
            tickScroll();
        EXPECT_EQ(tab->grid().topRow(), GetParam().rows - 4);
        EXPECT_FALSE(tab->scrollDownButton()->isValueEnabled());
        // A slot that goes empty leaves an empty grid at its top, with nothing to scroll.
        effectType->setValueNotify(0, true);
        idle();
        EXPECT_EQ(tab->grid().topRow(), 0);
        EXPECT_FALSE(tab->scrollUpButton()->isValueEnabled());
    } else {
        tap(Point(60, 120));
        EXPECT_EQ(tab->grid().selectedCell(), GetParam().parameters > 0 ? 0 : -1);
    }
    page->deactivate();
}

INSTANTIATE_TEST_SUITE_P(Rows, PlugInScrollHint,
    ::testing::Values(HintCase { 32, 4, false }, HintCase { 33, 5, true }, HintCase { 0, 0, false }));

// Unlocking knob 3 and tapping a parameter maps it; locking it again stores it as the host
// assignment of knob 3, whose record 3 x 3 the slot then shows; code 1017 of the notifier for
// the shown plug-in reads the assignments again, another code does not.
TEST_F(PlugInPage, KnobMappingFollowsTheTapAndLocksIntoTheHost)
{
    addInsert(10);
    RemoteMappingDouble mapping;
    mapping.slots[5] = { parameters->value("p4"), "Gain" };
    panel.host.offer<TrackMixer::IRemoteMappingService>(&mapping);
    show(ChannelView::kInsertPluginTab);
    EXPECT_EQ(mapping.opened, slot->face());
    EXPECT_EQ(tab->grid().assignedValue(5), parameters->value("p4"));
    // p4's cell at (404, 90) labels its knob "1-6" in light blue on a dark patch of the cell.
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    int32 labelPixels = 0;
    for (int32 y = 137; y < 155; ++y) {
        for (int32 x = 408; x < 426; ++x)
            labelPixels += panel.pixel(x, y) == 0x99C1FFu ? 1 : 0;
    }
    EXPECT_GT(labelPixels, 0);
    EXPECT_EQ(panel.pixel(409, 138), 0x3A4450u);

    tab->grid().lockValue(3)->setValueNotify(0, true);
    settle();
    tap(Point(60 + 2 * 99, 120));
    EXPECT_EQ(tab->grid().assignedValue(3), parameters->value("p2"));
    EXPECT_EQ(tab->selector()->paneOfPage(0)->slotData(3).mainValue, parameters->value("p2"));
    tab->grid().lockValue(3)->setValueNotify(1, true);
    settle();
    ASSERT_EQ(mapping.assigned.size(), 1u);
    EXPECT_EQ(mapping.assigned[0], std::make_pair(3, static_cast<FUnknown*>(parameters->value("p2"))));

    mapping.slots[5] = { parameters->value("p6"), "Drive" };
    std::vector<IDeviceDependent*> dependents = panel.host.deviceDependents().dependents;
    ASSERT_EQ(dependents.size(), 1u);
    dependents[0]->notify(slot->face(), 1016);
    EXPECT_EQ(tab->grid().assignedValue(5), parameters->value("p4"));
    dependents[0]->notify(slot->face(), ChannelPlugInCommonView::kAssignmentsChanged);
    EXPECT_EQ(tab->grid().assignedValue(5), parameters->value("p6"));
    page->deactivate();
    EXPECT_TRUE(panel.host.deviceDependents().dependents.empty());
}

// The preset list leaves out separators, disabled entries and empty folders and flattens the
// others into one entry each; it opens on the current preset, and a chosen entry loads its
// preset through the slot's list value. The sampler tab has no list.
TEST_F(PlugInPage, ThePresetListLoadsTheChosenPreset)
{
    addInsert(3);
    auto& presets = slot->keep("soundshelfPresetSyncronous", adoptRef(new ExtensionTest::ChoiceValue(0, 100, 0)));
    ExtensionTest::ChoiceList& root = presets.choices();
    root.add(u"Init", 10).addSeparator().add(u"Broken", 11, false);
    root.addSubList(u"Factory").add(u"Warm", 12).add(u"Bright", 13);
    root.addSubList(u"Empty");
    root.add(u"User", 14);
    slot->value("preset")->setValueNotify(14, false);
    show(ChannelView::kInsertPluginTab);
    ASSERT_TRUE(tab->presetButton()->isValueEnabled());
    release(tab->presetButton());
    ListBoxPopupSingle& list = *tab->presetList();
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), 3) << "Init, Factory and User";
    EXPECT_EQ(list.chosen(), 2);
    list.listItemChosen(list.list(), 0);
    EXPECT_EQ(presets.getValue(), 10);
    EXPECT_FALSE(list.isOpen() && !list.isFading());
    page->deactivate();
}

// A drag ends when the tab goes away under it: the loop stops and the grid is still.
TEST_F(PlugInPage, ADragEndsWhenTheTabIsHidden)
{
    addInsert(100);
    show(ChannelView::kInsertPluginTab);
    panel.modifiers->setValue(1);
    PointerPump pump(panel);
    int32 flushes = 0;
    pump.beforeSample = [&](int32 flush) {
        flushes = flush;
        if (flush == 3)
            page->selectTab(ChannelView::kMainTab);
    };
    pump.press(Point(400, 240), PointerPump::moveThenRelease(Point(400, 240), Point(0, -5), 20));
    EXPECT_LT(flushes, 10);
    EXPECT_FALSE(tab->grid().isDragging());
    EXPECT_FALSE(tab->isActive());
}

// Ten parameters of an insert, the second selected, drawn as the golden picture. The first
// cell's name and value are black on its light ground.
TEST_F(PlugInPage, TheTabMatchesItsGoldenPicture)
{
    addInsert(10);
    show(ChannelView::kInsertPluginTab);
    tap(Point(8 + 99 + 40, 120));
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    const auto darkest = [&](const Rect& area) {
        uint32 found = 0xFFFFFF;
        for (int32 y = area.top; y < area.bottom; ++y) {
            for (int32 x = area.left; x < area.right; ++x)
                found = std::min(found, panel.pixel(x, y));
        }
        return found;
    };
    // The cell at (8, 90): its name in (6,4)-(85,22), its value in (22,47)-(85,65).
    EXPECT_EQ(darkest(Rect(14, 94, 93, 112)), 0x000000u);
    EXPECT_EQ(darkest(Rect(30, 137, 93, 155)), 0x000000u);
    EXPECT_GT(panel.pixel(60, 120) & 0xFF, 0x80u) << "a light cell";
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-plugin", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    page->deactivate();
}

} // namespace
