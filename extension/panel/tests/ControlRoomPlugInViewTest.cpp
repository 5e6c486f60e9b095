#include "extension/panel/tests/PanelPageTest.h"
#include "extension/panel/tests/RemoteMappingDouble.h"

#include "extension/panel/pages/controlroom/ControlRoomPlugInView.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/rfb/FramebufferBitmap.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostIntValue.h"
#include "base/modules/trackmixer/IRemoteMapping.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;
using Event = RecordingCore::Event;

namespace {

class ControlRoomPlugIn : public ControlRoomPageTest<ControlRoomView> {
protected:
    void SetUp() override
    {
        ControlRoomPageTest::SetUp();
        if (HasFatalFailure())
            return;
        main = channels->addChild("ControlRoomChannel", "ControlRoomChannel");
        main->addInt("peak", 0, 100, 0);
        slot = main->addChild("Inserts")->addChild("Slot");
        effectType = &slot->addInt("effectType", 0, 100, 5);
        on = &slot->addInt("on", 0, 1, 1);
        bypass = &slot->addInt("bypass", 0, 1, 0);
        slot->addInt("edit", 0, 1, 0);
        slot->addInt("preset", 0, 100, 0);
        parameters = slot->addChild("Plugin")->addChild("Parameters");
    }
    void addParameters(int32 count)
    {
        for (int32 index = 0; index < count; ++index)
            parameters->addInt("p" + std::to_string(index), 0, 100, index % 100);
    }
    void show()
    {
        ControlRoomPageTest::show();
        if (HasFatalFailure())
            return;
        page->setInsertSlot(0);
        selectTab(tab, ControlRoomView::kInsertPlugInTab);
    }
    // A vertical drag by step pixels per flush, ten flushes, then the release.
    void drag(int32 step)
    {
        PointerPump pump(panel);
        pump.press(Point(400, 240), PointerPump::moveThenRelease(Point(400, 240), Point(0, step), 10));
    }
    void settleScroll()
    {
        for (int32 tick = 0; tick < 100 && tab->isAnimating(); ++tick)
            tickScroll();
    }
    void tickScroll()
    {
        FMessage message("Timer");
        message.setObject("Timer", &tab->scrollTimer(), false);
        tab->handleMessage(message);
    }

    MixerObject* main = nullptr;
    MixerObject* slot = nullptr;
    MixerObject* parameters = nullptr;
    UIntValue* effectType = nullptr;
    UIntValue* on = nullptr;
    UIntValue* bypass = nullptr;
    ControlRoomPlugInView* tab = nullptr;
};

// 33 parameters give 5 rows: the top row goes from 0 to 1 and the scroll buttons follow it;
// 32 give 4 rows and no scrolling. A press during the animation only moves its target.
TEST_F(ControlRoomPlugIn, ThirtyThreeParametersGiveFiveRows)
{
    addParameters(33);
    show();
    EXPECT_EQ(tab->parameterCount(), 33);
    EXPECT_EQ(tab->rows(), 5);
    EXPECT_FALSE(tab->scrollUpButton()->isValueEnabled());
    EXPECT_TRUE(tab->scrollDownButton()->isValueEnabled());
    tab->scrollDownButton()->getValueObject()->setValueNotify(1, true);
    EXPECT_EQ(tab->topRow(), 1);
    EXPECT_TRUE(tab->isAnimating());
    EXPECT_TRUE(tab->scrollUpButton()->isValueEnabled());
    EXPECT_FALSE(tab->scrollDownButton()->isValueEnabled());
    for (int32 tick = 0; tick < 40 && tab->isAnimating(); ++tick)
        tickScroll();
    EXPECT_FALSE(tab->isAnimating());
    EXPECT_NEAR(tab->scrollPosition(), 1.0, 0.01);
    EXPECT_EQ(tab->boundControlValue(on), tab->onButton()->getValueObject());
    EXPECT_EQ(tab->boundControlValue(bypass), tab->bypassButton()->getValueObject());

    // No plug-in: on and bypass unbound and disabled, the grid empty and back at its top;
    // back again, all bound.
    effectType->setValueNotify(0, true);
    settle();
    EXPECT_EQ(tab->parameterCount(), 0);
    EXPECT_EQ(tab->topRow(), 0);
    EXPECT_FALSE(tab->scrollUpButton()->isValueEnabled());
    EXPECT_EQ(tab->boundControlValue(on), nullptr);
    EXPECT_FALSE(tab->onButton()->isValueEnabled());
    effectType->setValueNotify(5, true);
    settle();
    EXPECT_EQ(tab->parameterCount(), 33);
    EXPECT_TRUE(tab->bypassButton()->isValueEnabled());
}

TEST_F(ControlRoomPlugIn, ThirtyTwoParametersDoNotScroll)
{
    addParameters(32);
    show();
    EXPECT_EQ(tab->rows(), 4);
    EXPECT_FALSE(tab->scrollUpButton()->isValueEnabled());
    EXPECT_FALSE(tab->scrollDownButton()->isValueEnabled());
    panel.modifiers->setValue(1);
    PointerPump pump(panel);
    pump.press(Point(60, 120), { { Point(60, 120), 0 } });
    EXPECT_EQ(tab->selectedCell(), 0) << "without rows to scroll a touch selects";
}

// A fling of 26 to 100 pixels in the last 300 ms moves 4 rows, 200 pixels 40 rows limited to
// the end, 25 pixels or less only rounds; a drag stops a quarter row past the top.
TEST_F(ControlRoomPlugIn, AFlingMovesFourRowsOrAFifthOfItsPixels)
{
    addParameters(400);
    show();
    panel.modifiers->setValue(1);
    ASSERT_EQ(tab->rows(), 50);
    struct Case {
        int32 step;
        int32 topRow;
    };
    for (const Case& test : { Case { -6, 4 }, Case { -20, 44 }, Case { -20, 46 }, Case { 2, 46 } }) {
        drag(test.step);
        EXPECT_FALSE(tab->isDragging());
        settleScroll();
        EXPECT_EQ(tab->topRow(), test.topRow) << test.step;
    }
    double highest = 0;
    PointerPump pump(panel);
    pump.beforeSample = [&](int32) { highest = std::max(highest, tab->scrollPosition()); };
    pump.press(Point(400, 240), PointerPump::moveThenRelease(Point(400, 240), Point(0, -30), 10));
    EXPECT_DOUBLE_EQ(highest, 46.25);
}

// In keypad mode 2 with pad input mode 2 a touched cell opens its field with the keypad
// focus, and the unit is told (attribute kind 2, value 1).
TEST_F(ControlRoomPlugIn, ATouchedCellFocusesItsField)
{
    addParameters(10);
    panel.keypadMode->setValue(ViewManager::kFieldKeypadMode);
    show();
    panel.manager->setPendingNumPadMode(2, 0);
    panel.runIdleOnce();
    panel.core.events.clear();
    PointerPump pump(panel);
    pump.press(Point(8 + 99 + 40, 120), { { Point(8 + 99 + 40, 120), 0 } });
    EXPECT_EQ(tab->selectedCell(), 1);
    EXPECT_EQ(tab->editedValue(), parameters->value("p1"));
    EXPECT_EQ(tab->editField()->getValue(), parameters->value("p1"));
    EXPECT_TRUE(tab->editField()->isVisible());
    EXPECT_EQ(panel.manager->focusedEdit(), tab->editField());
    EXPECT_EQ(panel.core.events, (std::vector<Event> { { ViewManager::kFocusStateEvent, 1, 1 } }));
    page->deactivate();
}

// Without lock values from the host every knob slot counts as locked: a selected cell is not
// followed. With them, an unlocked slot follows the selection.
TEST_F(ControlRoomPlugIn, AMissingLockValueCountsAsLocked)
{
    addParameters(10);
    panel.host.withhold(IHostIntValue::iid);
    show();
    EXPECT_EQ(tab->lockValue(0), nullptr);
    PointerPump pump(panel);
    pump.press(Point(60, 120), { { Point(60, 120), 0 } });
    ASSERT_EQ(tab->selectedCell(), 0);
    EXPECT_EQ(tab->assignedValue(0), nullptr);
}

TEST_F(ControlRoomPlugIn, AnUnlockedSlotFollowsTheSelectedParameter)
{
    addParameters(10);
    show();
    ASSERT_NE(tab->lockValue(3), nullptr);
    EXPECT_EQ(tab->lockValue(3)->getValue(), 1);
    tab->lockValue(3)->setValueNotify(0, true);
    settle();
    PointerPump pump(panel);
    pump.press(Point(60 + 2 * 99, 120), { { Point(60 + 2 * 99, 120), 0 } });
    ASSERT_EQ(tab->selectedCell(), 2);
    EXPECT_EQ(tab->assignedValue(3), parameters->value("p2"));
    EXPECT_EQ(tab->assignedValue(2), nullptr) << "a locked slot keeps the host's assignment";
    LabelPane* pane = tab->selector()->paneOfPage(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->slotData(3).mainValue, parameters->value("p2"));
}

// The shown channel disappears from the host's set: the tab lets go of it and binds the main
// channel, with channelSelect back at 0 (under ASan: nothing of the gone channel is used).
TEST_F(ControlRoomPlugIn, AChannelThatGoesFallsBackToMain)
{
    addParameters(3);
    MixerObject& talkback = *channels->addChild("TalkbackChannel", "TalkbackChannel");
    talkback.addInt("peak", 0, 100, 0);
    MixerObject& other = *talkback.addChild("Inserts")->addChild("Slot");
    other.addInt("effectType", 0, 100, 2);
    other.addChild("Plugin")->addChild("Parameters")->addInt("gain", 0, 10, 1);
    show();
    page->channelSelect()->setValueNotify(2, true);
    tab->update(controlRoom->face(), 1);
    EXPECT_EQ(tab->parameterCount(), 1);
    channels->removeChild("TalkbackChannel");
    tab->update(controlRoom->face(), 1);
    EXPECT_EQ(page->channelSelect()->getValue(), 0);
    EXPECT_EQ(tab->parameterCount(), 3);
    page->deactivate();
}

// Ten parameters, the second selected, drawn as the golden picture.
TEST_F(ControlRoomPlugIn, TheTabMatchesItsGoldenPicture)
{
    addParameters(10);
    show();
    PointerPump pump(panel);
    pump.press(Point(8 + 99 + 40, 120), { { Point(8 + 99 + 40, 120), 0 } });
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "controlroom-plugin", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

// A locked slot shows the host's assignment; locking an unlocked slot stores the parameter it
// follows; the host's notice 1017 for the plug-in reads the assignments again, others do not.
TEST_F(ControlRoomPlugIn, LockingStoresTheAssignmentThatLockedSlotsShow)
{
    addParameters(10);
    RemoteMappingDouble mapping;
    mapping.slots[5] = { parameters->value("p4"), "Gain" };
    panel.host.offer<TrackMixer::IRemoteMappingService>(&mapping);
    show();
    EXPECT_EQ(tab->assignedValue(5), parameters->value("p4"));
    EXPECT_EQ(std::string(tab->selector()->paneOfPage(0)->slotData(5).firstText.narrowText()), "Gain");

    tab->lockValue(0)->setValueNotify(0, true);
    settle();
    PointerPump pump(panel);
    pump.press(Point(60 + 2 * 99, 120), { { Point(60 + 2 * 99, 120), 0 } });
    EXPECT_EQ(tab->assignedValue(0), parameters->value("p2"));
    tab->lockValue(0)->setValueNotify(1, true);
    settle();
    ASSERT_EQ(mapping.assigned.size(), 1u);
    EXPECT_EQ(mapping.assigned[0], std::make_pair(0, static_cast<FUnknown*>(parameters->value("p2"))));
    EXPECT_EQ(tab->selectedCell(), -1) << "locking closes the field";

    mapping.slots[5] = { parameters->value("p6"), "Drive" };
    FUnknown* plugin = slot->getChild(0);
    tab->notify(plugin, 1016);
    EXPECT_EQ(tab->assignedValue(5), parameters->value("p4"));
    tab->notify(plugin, ControlRoomPlugInView::kAssignmentsChanged);
    EXPECT_EQ(tab->assignedValue(5), parameters->value("p6"));
    page->deactivate();
}

} // namespace
