/*
 * Runs the control room's main tab against a fake host and checks both directions: host values
 * reach the tab's switches, fields and knob slots, and touches or typed texts reach the host
 * values. The fixture builds the host's object trees in SetUp but opens no page. A test first
 * makes the settings it wants the tab to open with, then calls show(), which fills page and tab;
 * both are null until then. Changes sent with setValueNotify may reach the tab as deferred
 * updates, so several tests flush the UpdateHandler before they read the tab.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/controlroom/ControlRoomMainView.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_dBSPL.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MixerObject;

namespace {

// A level whose text the test sets, recording the edits and texts written to it.
class LevelText : public UStringValue {
public:
    explicit LevelText(const char16* text)
        : UStringValue(text)
    {
        setImmediate(true);
    }
    // Logs before it passes the call on, so the log keeps the order in which the tab opened the
    // edit, wrote the text and closed the edit.
    void edit(bool begin) override
    {
        log.push_back(begin ? "edit 1" : "edit 0");
        UStringValue::edit(begin);
    }
    void setText(const char16* text) override
    {
        // Narrows unit by unit, which is enough for ASCII level texts such as "-5.00". The text
        // must end in a null unit, as its length is found by searching for it.
        log.push_back("text " + std::string(text, text + std::char_traits<char16>::length(text)));
        UStringValue::setText(text);
    }
    // Entries pile up from construction on; a test clears the log right before the action whose
    // writes it compares.
    std::vector<std::string> log;
};

// Makes a level text comparable with a plain literal. It keeps one char per UTF-16 unit, so it
// suits ASCII texts only.
std::string levelText(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

class ControlRoomMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here ends SetUp, and gtest then skips the test body but still runs TearDown.
        // TearDown therefore uses only setup, which exists from construction.
        ASSERT_TRUE(loadPanelSkin());
        panel.host.idleService();
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.objectTree().add(mixer->getObjectName(), mixer->face());
        panel.host.objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        // The numbers after the name are minimum, maximum and start value: both displays and the
        // listen position start at 0.
        listenPos = &mixer->addInt("listenPos", 0, 1, 0);
        soloDisplay = &mixer->addInt("soloDisplay", 0, 1, 0);
        listenDisplay = &mixer->addInt("listenDisplay", 0, 1, 0);
        for (const char* name : { "listenDim", "applyRefVolume", "enableAlertDim" })
            controlRoom->addInt(name, 0, 100, 0);
        controlRoom->addInt("disableControlRoom", 0, 1, 0);
        controlRoom->addInt("outputSelect", 0, 3, 0);
        MixerObject& channels = *controlRoom->addChild("Channels", "Channels");
        room = channels.addChild("ControlRoomChannel", "ControlRoomChannel");
        phones = channels.addChild("HeadphoneChannel", "HeadphoneChannel");
        // Both channels get the same value names, so a test can check either side with one name.
        // "volume" is left out because its type differs: a recording text for the room, a plain
        // integer for the phones.
        for (MixerObject* side : { room, phones }) {
            for (const char* name : { "click", "inputMergerSelected", "mute" })
                side->addInt(name, 0, 1, 1);
            for (const char* name : { "volumeMerger", "clickVolume", "clickPan", "peak" })
                side->addInt(name, 0, 100, 50);
        }
        // The channel keeps the value; roomVolume only points to it, for reading the log and
        // changing the text from the host's side.
        roomVolume = &room->keep("volume", adoptRef(new LevelText(u"-12.00")));
        phones->addInt("volume", 0, 100, 80);
        // These channels belong to the harness host's own mixer, not to the mixer object above.
        // Solo and listen start at 1, so that a cancel shows as a change to 0.
        for (const char* name : { "Vocals", "Bass" }) {
            MixerObject& channel = *panel.host.mixer().addChild(name);
            channel.addInt("solo", 0, 1, 1);
            channel.addInt("listen", 0, 1, 1);
        }
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the settings end while the
        // panel and its host still exist.
        setup->terminate();
        UIWizard::releaseInstance();
    }
    void show()
    {
        // The page is chosen before the start, and the deferred updates run before page and tab
        // are fetched. The casts are unchecked: they rely on this id belonging to ControlRoomView
        // and on the main tab being its current one.
        panel.pageValue->setValue(ControlRoomView::kPageId);
        panel.start();
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        page = static_cast<ControlRoomView*>(panel.manager->page(ControlRoomView::kPageId));
        ASSERT_NE(page, nullptr);
        tab = static_cast<ControlRoomMainView*>(page->currentTab());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->isActive());
    }
    // Looks the item up in the settings at each call and needs no tab, so a test can also use it
    // before show().
    kiv_setup::IKIV_dBSPL& soundLevel()
    {
        OPtr<kiv_setup::IKIV_dBSPL> face
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_dBSPL>(findSetupItem("JMX-100", &panel.host, "dBSPL")));
        return *face;
    }
    // The value must exist in the channel; the lookup's result is used without a check.
    int32 flagOf(MixerObject& channel, const char* name) { return channel.value(name)->getValue(); }

    // Members are built in this order and destroyed in reverse, so the settings file is there
    // before setup and panel and outlives both.
    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    Harness panel { {}, IUnitCommunication::kLumbra, { ControlRoomView::kPageId } };
    OPtr<MixerObject> mixer = adoptRef(new MixerObject("PLX Mixer", "Mixer"));
    OPtr<MixerObject> controlRoom = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    MixerObject* room = nullptr;
    MixerObject* phones = nullptr;
    LevelText* roomVolume = nullptr;
    UIntValue* listenPos = nullptr;
    UIntValue* soloDisplay = nullptr;
    UIntValue* listenDisplay = nullptr;
    ControlRoomView* page = nullptr;
    ControlRoomMainView* tab = nullptr;
};

TEST_F(ControlRoomMain, BindsSwitchesFieldsAndKnobsOfBothChannels)
{
    show();
    const std::pair<int32, IValue*> switches[] {
        { ControlRoomMainView::kPhonesClick, phones->value("click") },
        { ControlRoomMainView::kPhonesListenEnable, phones->value("inputMergerSelected") },
        { ControlRoomMainView::kPhonesOn, phones->value("mute") },
        { ControlRoomMainView::kControlRoomClick, room->value("click") },
        { ControlRoomMainView::kControlRoomListenEnable, room->value("inputMergerSelected") },
        { ControlRoomMainView::kControlRoomOn, room->value("mute") },
        { ControlRoomMainView::kReference, controlRoom->value("applyRefVolume") },
        { ControlRoomMainView::kDim, controlRoom->value("enableAlertDim") },
        { ControlRoomMainView::kListenActiveSwitch, tab->listenActive() },
    };
    // Compares the value objects and not their numbers: the channel flags all start at 1, so equal
    // numbers would not tell one switch from another.
    for (auto [index, value] : switches)
        EXPECT_EQ(tab->boundControlValue(value), tab->switchAt(index)->getValueObject()) << index;
    // The position in this array is the field's kind. Side 0 is the control room, side 1 the
    // phones.
    const char* fieldValues[] { "volumeMerger", "clickVolume", "clickPan", "volume" };
    for (int32 kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(tab->field(kind, 0)->getValue(), room->value(fieldValues[kind])) << kind;
        EXPECT_EQ(tab->field(kind, 1)->getValue(), phones->value(fieldValues[kind])) << kind;
    }
    EXPECT_EQ(tab->listenDimField()->getValue(), controlRoom->value("listenDim"));
    LabelPane& pane = *tab->labelPane();
    // Slots 0 to 2 are the phones, 3 to 5 the control room, 7 the listen dim. Slot 6 has no main
    // value, only the SPL switch as its second value.
    const IValue* knobs[] { phones->value("clickVolume"), phones->value("volumeMerger"), phones->value("volume"),
        room->value("clickVolume"), room->value("volumeMerger"), roomVolume, nullptr, controlRoom->value("listenDim") };
    for (uint8 slot = 0; slot < 8; ++slot)
        EXPECT_EQ(pane.slotData(slot).mainValue, knobs[slot]) << int(slot);
    EXPECT_EQ(pane.slotData(6).secondValue, tab->splSwitch());
    EXPECT_TRUE(tab->listenButton(0)->isVisible());
    // The knob mode each slot sends, and the lamps' button backgrounds (green level, red pan,
    // orange SPL).
    const uint8 knobModes[] { 5, 5, 5, 5, 5, 5, 255, 5 };
    for (uint8 slot = 0; slot < 8; ++slot)
        EXPECT_EQ(pane.slotData(slot).ledColor, knobModes[slot]) << int(slot);
    for (uint8 slot : { 0, 3 }) {
        EXPECT_EQ(pane.slotData(slot).secondColor, 1) << int(slot);
        EXPECT_EQ(pane.slotData(slot).thirdColor, 0) << int(slot);
    }
    EXPECT_EQ(pane.slotData(6).secondColor, 3);

    // The click knobs in pan mode.
    tab->labelPane()->slotData(3);
    IValue* panSelection = pane.slotData(3).thirdValue;
    ASSERT_NE(panSelection, nullptr);
    // Only slot 3 is switched, yet slot 0 must follow, as both click knobs share clickKnobMode:
    // each goes from "clickVolume" to "clickPan" and its mode from 5 to 0.
    panSelection->setValueNotify(1, true);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(tab->clickKnobMode()->getValue(), 1);
    EXPECT_EQ(pane.slotData(3).mainValue, room->value("clickPan"));
    EXPECT_EQ(pane.slotData(0).mainValue, phones->value("clickPan"));
    EXPECT_EQ(pane.slotData(0).ledColor, 0);
    EXPECT_EQ(pane.slotData(3).ledColor, 0);
}

// AFL, PFL and SOLO write the pair of "listenPos" and "SoloListen"; the listen-active switch
// cancels every solo (SOLO) or every listen (AFL, PFL).
TEST_F(ControlRoomMain, SetsTheListenPositionAndCancelsListening)
{
    show();
    struct Case {
        int32 position;
        int32 listenPos;
        bool soloListen;
    };
    // Starts at 1 so that the first case, PFL, has to write the 0 it expects. The order of the
    // cases matters as well: they end in SOLO, which the cancel below relies on.
    listenPos->setValue(1);
    for (const Case& c : { Case { ControlRoomMainView::kPfl, 0, true }, Case { ControlRoomMainView::kAfl, 1, true },
             Case { ControlRoomMainView::kSolo, 1, false } }) {
        tab->listenPosition()->setValueNotify(c.position, true);
        EXPECT_EQ(listenPos->getValue(), c.listenPos) << c.position;
        EXPECT_EQ(getSoloListen(&panel.host), c.soloListen) << c.position;
    }

    soloDisplay->setValueNotify(1, true);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(tab->listenActive()->getValue(), 1);
    // Writes through the switch's own value, as a touch would. The position is still SOLO, so the
    // solo of Vocals falls to 0 while its listen stays 1.
    tab->switchAt(ControlRoomMainView::kListenActiveSwitch)->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(tab->listenActive()->getValue(), 0);
    EXPECT_EQ(soloDisplay->getValue(), 0);
    MixerObject& vocals = static_cast<MixerObject&>(*panel.host.mixer().getChild(0));
    EXPECT_EQ(flagOf(vocals, "solo"), 0);
    EXPECT_EQ(flagOf(vocals, "listen"), 1);

    // listenActive is already 0 here, so the second write brings no new value; the cancel has to
    // come from the write itself.
    tab->listenPosition()->setValueNotify(ControlRoomMainView::kAfl, true);
    tab->switchAt(ControlRoomMainView::kListenActiveSwitch)->getValueObject()->setValueNotify(0, true);
    EXPECT_EQ(flagOf(vocals, "listen"), 0) << "the dark switch still cancels";
}

// dB SPL on with offset 20: -12.00 shows as 8.00 on the field and on knob 5; typing 15
// commits -5.00 inside an edit; "-oo" passes; an entry without a number writes nothing.
TEST_F(ControlRoomMain, ShowsAndTakesTheLevelInDbSpl)
{
    soundLevel().setEnabled(1);
    soundLevel().setOffset(20.0);
    show();
    auto* level = static_cast<VolumeNumKeyEdit*>(tab->field(ControlRoomMainView::kLevel, 0));
    EXPECT_EQ(levelText(level->getValueText()), "8.00");
    EXPECT_EQ(std::string(tab->labelPane()->slotData(5).secondText.narrowText()), "8.00");
    // Drops whatever opening the tab logged. The comparison below is exact, so a second text or an
    // edit left open would fail it.
    roomVolume->log.clear();
    level->commitText(u"15");
    EXPECT_EQ(roomVolume->log, (std::vector<std::string> { "edit 1", "text -5.00", "edit 0" }));
    roomVolume->log.clear();
    // A lone sign holds no number, and the log must stay empty: not even an edit may be opened.
    level->commitText(u"-");
    EXPECT_TRUE(roomVolume->log.empty());
    // Set from the host's side this time: the text is no number, so the offset of 20 is not added
    // to it.
    roomVolume->setText(u"-oo");
    EXPECT_EQ(levelText(level->getValueText()), "-oo");
}

// The host removes the phones channel without a notice for its values: a change of the
// control room rebinds, and the gone values are only forgotten (ASan would see a call).
TEST_F(ControlRoomMain, ForgetsTheValuesOfARemovedChannel)
{
    show();
    // Child 0 is "Channels", the control room's only child object; its values do not count as
    // children.
    static_cast<MixerObject*>(controlRoom->getChild(0))->removeChild("HeadphoneChannel");
    // The pointer must not be used after the removal, so it is cleared at once.
    phones = nullptr;
    // Called by hand, since the removal itself tells the tab nothing. The phones' field, switch
    // and knob slot must come out empty, while the room's level stays bound.
    tab->update(controlRoom->face(), 1);
    EXPECT_EQ(tab->field(ControlRoomMainView::kLevel, ControlRoomMainView::kPhonesSide)->getValue(), nullptr);
    EXPECT_FALSE(tab->switchAt(ControlRoomMainView::kPhonesClick)->isValueEnabled());
    EXPECT_EQ(tab->labelPane()->slotData(1).mainValue, nullptr);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    panel.runIdleOnce();
    EXPECT_EQ(tab->field(ControlRoomMainView::kLevel, 0)->getValue(), roomVolume);
    // Letting go of the bindings here, with the fixture still whole, also covers the removed
    // values: this must not call them either.
    page->deactivate();
}

// A touch on the SPL area switches the meter; the tab is drawn as its golden picture.
TEST_F(ControlRoomMain, ThePageMatchesItsGoldenPicture)
{
    show();
    UPoint spl(620, 360);
    // The meter starts switched off, so the 1 read below comes from this touch.
    tab->onMouseDown(spl);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(getdBSPLEnabled(&panel.host), 1);
    soundLevel().setOffset(20.0);
    FMessenger::instance()->dispatchMessages();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    // The last argument is a thousandth of the panel's pixel count, in integer division, so it
    // grows with the panel's size.
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "controlroom-main", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
