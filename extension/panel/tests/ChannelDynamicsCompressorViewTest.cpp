#include "extension/panel/tests/EffectTypeValue.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/channel/ChannelDynamicsCompressorView.h"
#include "extension/panel/pages/channel/ChannelDynamicsView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/tests/support/ChannelStrip.h"
#include "extension/tests/support/ChoiceValue.h"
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
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;

namespace {

constexpr int32 kPlainSqueeze = 1;
constexpr int32 kValveSqueeze = 2;

// Page 2 on the dynamics tab's compressor page, over an audio channel whose strip
// holds a "Plain Squeeze" compressor.
class CompressorPage : public ChannelPageTest {
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        ExtensionTest::Mixer& mixer = panel.host.mixer();
        askDiscard = &mixer.addInt("askDiscardPlugin", 0, 1, 1);
        mixer.addInt("selected", 0, 4, 0);
        channel = mixer.addChild("AudioChannel", "AudioChannel");
        channel->setTitle(u"Bass");
        channel->addInt("name", 0, 100, 0);
        channel->addInt("selected", 0, 1, 1);
        channel->addInt("volume", 0, 100, 50);
        channel->addInt("editSetting", 0, 1, 0);
        channel->addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new ExtensionTest::ChannelStrip(*channel)).get()));
        MixerObject* slot = channel->addChild("Channel Compressor Slot", "Slot");
        slot->addInt("on", 0, 1, 1);
        type = &slot->keep("effectType", adoptRef(new EffectTypeValue(kPlainSqueeze, askDiscard)));
        type->choices().add(u"No Effect", 0).add(u"Plain Squeeze", kPlainSqueeze).add(u"Valve Squeeze", kValveSqueeze);
        module = channel->addChild("Channel Compressor", "Channel Compressor");
        for (const char* name : { "Comp:Threshold", "Comp:Ratio", "Comp:Attack", "Comp:Release", "Comp:AutoRelease",
                 "Comp:MakeUpGain", "Comp:AutoMakeUp", "Comp:GainReduction", "preset", "bypass" })
            module->addInt(name, 0, 100, 0);
        module->findValue("Comp:Threshold")->setValueNotify(50, false);
        module->findValue("Comp:GainReduction")->setValueNotify(20, false);
        presets = &slot->keep("soundshelfPresetSyncronous", adoptRef(new ExtensionTest::ChoiceValue(0, 100, 0)));
        presets->choices().add(u"Init", 4).addSeparator().add(u"Gone", 5, false);
        presets->choices().addSubList(u"Factory").add(u"Glue", 6).addSubList(u"More").add(u"Pump", 7);
    }
    void show()
    {
        showChannelPage();
        page->selectTab(ChannelView::kDynamicsTab);
        endTabFade(panel, *page);
        dynamics = dynamic_cast<ChannelDynamicsView*>(page->tabAt(ChannelView::kDynamicsTab));
        ASSERT_NE(dynamics, nullptr);
        ASSERT_TRUE(dynamics->selectTab(ChannelDynamicsView::kCompressorPage));
        stepFade(panel, *dynamics, dynamics->fade(), CrossFade::kFadeMs);
        tab = dynamic_cast<ChannelDynamicsCompressorView*>(dynamics->currentPage());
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
    IValue* moduleValue(const char* name) { return module->findValue(name); }
    void push() { tab->typeKnobPush()->setValueNotify(1, true), tab->typeKnobPush()->setValueNotify(0, true); }
    // A touch at from that moves by step count times and is lifted.
    void drag(const Point& from, const Point& step, int32 count, std::function<void(int32)> during = nullptr)
    {
        PointerPump pump(panel);
        pump.beforeSample = std::move(during);
        pump.press(from, PointerPump::moveThenRelease(from, step, count));
        const Point to(from.x + step.x * count, from.y + step.y * count);
        panel.frame->pointerEvent(to, 0);
        FMessenger::instance()->dispatchMessages();
    }

    ChannelDynamicsView* dynamics = nullptr;
    UIntValue* askDiscard = nullptr;
    MixerObject* channel = nullptr;
    MixerObject* module = nullptr;
    EffectTypeValue* type = nullptr;
    ExtensionTest::ChoiceValue* presets = nullptr;
    ChannelDynamicsCompressorView* tab = nullptr;
};

// Type 1's knobs; a push of the first knob opens the type list on the current type with
// typeSelection over its rows, a turn moves the row and the next push loads the type with
// "askDiscardPlugin" at 0 while it is written and 1 again afterwards.
TEST_F(CompressorPage, TheFirstKnobChoosesTheType)
{
    show();
    EXPECT_EQ(tab->compressorType(), kPlainSqueeze);
    LabelPane* pane = tab->labelPane();
    EXPECT_EQ(asciiText(pane->slotData(1).firstText), "Threshold");
    EXPECT_EQ(pane->slotData(1).mainValue, moduleValue("Comp:Threshold"));
    EXPECT_EQ(asciiText(pane->slotData(5).firstText), "Makeup");
    EXPECT_EQ(asciiText(pane->slotData(6).firstText), "");
    EXPECT_EQ(asciiText(pane->slotData(7).firstText), "Strip");
    EXPECT_TRUE(tab->bypassButton()->isValueEnabled());

    push();
    ASSERT_TRUE(tab->typeList()->isOpen());
    EXPECT_EQ(tab->typeList()->chosen(), 1);
    EXPECT_EQ(tab->typeSelection()->getMax(), 2);
    tab->typeSelection()->setValueNotify(2, true);
    EXPECT_EQ(tab->typeList()->chosen(), 2);
    push();
    EXPECT_EQ(type->writes, (std::vector<std::pair<int32, int32>> { { kValveSqueeze, 0 } }));
    EXPECT_EQ(askDiscard->getValue(), 1);
    EXPECT_EQ(tab->compressorType(), kValveSqueeze) << "rebound at once";
    EXPECT_EQ(asciiText(pane->slotData(1).firstText), "Input");
    EXPECT_EQ(pane->slotData(1).mainValue, nullptr) << "the host offers no input parameter";

    // The module switched off on the second row removes the effect; with the host not
    // asking, its setting is not touched.
    askDiscard->setValue(0);
    type->setValueNotify(kPlainSqueeze, true);
    idle();
    tab->compressorOnValue()->setValueNotify(0, true);
    EXPECT_EQ(type->getValue(), 0);
    EXPECT_EQ(askDiscard->getValue(), 0);
}

// The preset list offers the top level left after separators and disabled entries (a folder
// flattened into one row) and loads the chosen preset; the strip button and the eighth knob
// at 0 lead back to the strip page; with the level on the eighth knob the meter stops.
TEST_F(CompressorPage, PresetsTheWayBackAndTheLevelKnob)
{
    show();
    moduleValue("preset")->setValueNotify(6, true);
    tab->presetListButton()->getValueObject()->setValueNotify(1, true);
    tab->presetListButton()->getValueObject()->setValueNotify(0, true);
    ListBoxPopupSingle& list = *tab->presetList();
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.list()->count(), 2) << "Init and Factory";
    EXPECT_EQ(list.chosen(), -1) << "no top-level entry carries the preset";
    list.listItemChosen(list.list(), 0);
    EXPECT_EQ(presets->getValue(), 4);

    tab->otherPageButton()->getValueObject()->setValueNotify(1, true);
    tab->otherPageButton()->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(dynamics->currentPage(), dynamics->page(ChannelDynamicsView::kStripPage));
    dynamics->selectTab(ChannelDynamicsView::kCompressorPage);
    tab->stripKnobValue()->setValueNotify(1, true);
    tab->stripKnobValue()->setValueNotify(0, true);
    EXPECT_EQ(dynamics->currentPage(), dynamics->page(ChannelDynamicsView::kStripPage));
    dynamics->selectTab(ChannelDynamicsView::kCompressorPage);

    ASSERT_NE(tab->levelMeter(), nullptr);
    EXPECT_TRUE(tab->levelMeter()->isStarted());
    page->reserveLabelSlot7();
    EXPECT_FALSE(tab->levelMeter()->isStarted());
}

// A drag across the graph raises the threshold and down it the ratio, each inside an
// edit; in fine mode a move of the graph's width changes the threshold by a fifth; a touch
// just outside the touch area goes to the buttons.
TEST_F(CompressorPage, ADragEditsThresholdAndRatio)
{
    show();
    IValue* threshold = moduleValue("Comp:Threshold");
    IValue* ratio = moduleValue("Comp:Ratio");
    drag(Point(398, 244), Point(10, 2), 10, [&](int32) { EXPECT_TRUE(tab->editOpen()); });
    EXPECT_NEAR(threshold->getNormalized(), 0.5 + 100.0 / 575, 0.011);
    EXPECT_NEAR(ratio->getNormalized(), 20.0 / 215, 0.011);
    EXPECT_FALSE(tab->dragging());
    EXPECT_FALSE(tab->editOpen());

    panel.displayManager->dragMode()->setValueNotify(ChannelDynamicsCompressorView::kFineDragMode, true);
    threshold->setNormalized(0.5, false);
    drag(Point(104, 200), Point(115, 0), 5);
    EXPECT_NEAR(threshold->getNormalized(), 0.7, 0.011);
    panel.displayManager->dragMode()->setValueNotify(0, true);

    const float before = threshold->getNormalized();
    drag(Point(99, 200), Point(10, 0), 3);
    EXPECT_FLOAT_EQ(threshold->getNormalized(), before) << "outside the touch area";
}

// Leaving the page during a drag ends the drag and closes its edits.
TEST_F(CompressorPage, LeavingThePageEndsTheDrag)
{
    show();
    drag(Point(300, 200), Point(5, 0), 20, [&](int32 flush) {
        if (flush == 3)
            page->selectTab(ChannelView::kMainTab);
    });
    EXPECT_FALSE(tab->isActive());
    EXPECT_FALSE(tab->dragging());
    EXPECT_FALSE(tab->editOpen());
    EXPECT_FALSE(moduleValue("Comp:Threshold")->isEditing());
}

// A channel that the host destroys while the page shows it is forgotten without a call to
// its values (under ASan): the page is still the host's dependent of its bypass until the
// host drops it.
TEST_F(CompressorPage, ADestroyedChannelIsForgottenWithoutACall)
{
    show();
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(panel.host.context());
    IValue* bypass = moduleValue("bypass");
    ASSERT_TRUE(tab->isObserved(bypass));
    updates->triggerUpdates(channel->findValue("name"), 2);
    EXPECT_FALSE(tab->isObserved(bypass));
    EXPECT_FALSE(tab->bypassButton()->isValueEnabled());
    EXPECT_EQ(updates->removeDependent(bypass, static_cast<IDependent*>(tab)), kResultOk);
    for (TrackMixer::IMixerObject* object : { channel->face(), channel->getChild(0), channel->getChild(1) }) {
        for (int32 index = 0; index < object->countValues(); ++index)
            updates->removeDependent(object->findValueById(object->getValueId(index)), nullptr);
    }
    panel.host.mixer().removeChild("AudioChannel");
    channel = nullptr;
    module = nullptr;
    idle();
    EXPECT_EQ(tab->compressorType(), 0);
}

// Type 1 with threshold 0.5 and ratio 0, a fifth of gain reduction, drawn as the golden
// picture.
TEST_F(CompressorPage, ThePageMatchesItsGoldenPicture)
{
    ASSERT_TRUE(loadPanelSkin());
    show();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "channel-compressor", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
