/*
 * Checks the bass management page: which knobs a speaker format uses, what is sent to the rack,
 * what is stored, and how presets are saved, listed and loaded. A turned knob is stored and waits
 * for a flush before it is sent, while the on/off switch and a loaded preset go out at once. The
 * preset menu and its buttons are brought up to date on idle. Polling reads the switch from the
 * host's store, timed by a clock that the tests move by hand. Preset files outlast a rig, so tests
 * remove what they store.
 */
#include "extension/iounit/setup/BassManagementViewController.h"
#include "extension/iounit/setup/PagePresets.h"
#include "extension/iounit/setup/tests/PresetTestSupport.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/tests/support/TestClock.h"

#include "host/values/HostValueStore.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "base/presets/FPresetList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/tests/support/FileContents.h"
#include "ui/controls/presets/UPresetListValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX_HardwareSetup::BassManagementViewController;
using RUX_HardwareSetup::PagePresets;

namespace {

constexpr const char8* kBassStoreSection = "Rux700 BassManagement";
// The order matters: the digits of the format table and the preset's setting array are matched to
// these names by index.
constexpr const char* kKnobNames[] { "hpf1_knob", "hpf2_knob", "hpf3_knob", "hpf4_knob", "lpf1_knob", "lpf2_knob",
    "att1_knob", "att2_knob", "amp_knob" };
constexpr uint64 kFivePointOneMask = 0x3F;
constexpr uint64 kSevenPointOneMusicMask = 0x63F;
constexpr uint64 kLrcMask = 0x7;

// "Rack-A" fed by the driver on the ports of the control room's first speaker output, of
// the format of mask (none: no ports), which the control room plays, with the page open.
class BassPage : public SpeakerRig {
public:
    // With a mask of 0 no route is made, which leaves the played output without ports. The packets
    // are cleared last, so tests see just what they cause themselves.
    explicit BassPage(uint64 mask)
    {
        if (mask)
            route(speakers(0), mask, 0);
        rack = &joinFedRack();
        host.mixer().outputSelect().setValueNotify(0, true);
        page = adoptRef(new BassManagementViewController(context(), dialogs.get(), &clock));
        EXPECT_EQ(page->initialize(), kResultOk);
        page->onIdle();
        core.unitPackets.clear();
    }
    // Closes whichever page the rig holds at the end, also one that a test has put in place of the
    // first.
    ~BassPage() override { page->close(); }
    void TestBody() override { }
    using SpeakerRig::context;
    using SpeakerRig::core;
    using SpeakerRig::host;

    IValue& value(const char* name) { return *page->getValues().valueObjectByName(name); }
    std::string text(const char* name)
    {
        // Zeroed, so that the text is terminated whatever the value writes into it.
        char16 units[IValue::kTextSize] {};
        value(name).getText(units);
        String narrow(units);
        narrow.toMultiByte();
        return narrow.narrowText() ? narrow.narrowText() : "";
    }
    // The values of the items of that name the rack received, in order.
    std::vector<std::string> sentItems(const std::string& item)
    {
        std::vector<std::string> found;
        const std::string opening = "<" + item + " value=\"";
        for (const std::string& document : core.setupDocuments(rack->deviceId())) {
            // The value runs from behind the opening to the next quote. The search goes on one
            // character further, so a repeated item is counted again.
            for (size_t at = document.find(opening); at != std::string::npos; at = document.find(opening, at + 1)) {
                const size_t start = at + opening.size();
                found.push_back(document.substr(start, document.find('"', start) - start));
            }
        }
        return found;
    }
    void store(const char16* name)
    {
        // The dialog takes the name during the press, so it is queued first. The idle call at the
        // end fills the menu with the new preset.
        dialogs->typed.push_back(name);
        value("fileplus_btn").setValueNotify(1, true);
        value("fileplus_btn").setValueNotify(0, true);
        page->onIdle();
    }
    // Chooses the preset of that name in the page's menu; false when it is not listed.
    bool choose(const std::u16string& name)
    {
        UPresetListValue* presets = page->presets()->value();
        for (int32 index = 0; index < presets->getPresetCount(); ++index) {
            FPresetList* list = nullptr;
            int32 position = 0;
            if (!presets->locatePreset(index, list, position) || std::u16string(list->getPresetName(position)) != name)
                continue;
            // While nothing is selected the value is negative and the menu has one entry in front
            // of the presets, so the index moves up by one.
            value("preset_edit").setValueNotify(presets->getValue() < 0 ? index + 1 : index, true);
            return true;
        }
        return false;
    }
    // Removes every preset of the page's list, so that later cases see a list of their own.
    void removeAll()
    {
        UPresetListValue* presets = page->presets()->value();
        // A press removes the selected preset, so the first is selected again for each round and
        // the count goes down to 0.
        while (presets->getPresetCount() > 0) {
            presets->setValue(0);
            value("fileminus_btn").setValueNotify(1, true);
            value("fileminus_btn").setValueNotify(0, true);
        }
    }

    // The clock and the dialogs are declared before the page that gets pointers to them, so they
    // are destroyed after it.
    ExtensionTest::TestClock clock;
    OPtr<PresetTest::ScriptedDialogs> dialogs = adoptRef(new PresetTest::ScriptedDialogs);
    TQ16D* rack = nullptr;
    OPtr<BassManagementViewController> page;
};

} // namespace

// Each format's picture and the knobs it uses (hpf1 to hpf4, lpf1, lpf2, att1, att2, amp);
// any other format shows no picture and leaves every knob unused.
TEST(BassManagementView, TheSpeakerFormatEnablesOnlyItsKnobs)
{
    // A 1 marks a used knob. For 0x7 the digits 101000000 mean hpf1 and hpf3, and 0x3F uses all
    // but hpf4 and att2. Stereo, 0x3, stands for the formats without a picture.
    const struct {
        uint64 mask;
        int32 status;
        const char* active;
    } formats[] {
        { 0x7, 2, "101000000" },
        { 0xF, 3, "101011001" },
        { 0x103, 4, "110000000" },
        { 0x10B, 5, "110011001" },
        { 0x107, 6, "111000000" },
        { 0x10F, 7, "111011001" },
        { 0x33, 8, "110000100" },
        { 0x3B, 9, "110011101" },
        { 0x37, 10, "111000100" },
        { 0x3F, 11, "111011101" },
        { 0x137, 12, "111100110" },
        { 0x13F, 13, "111111111" },
        { 0x633, 14, "110100110" },
        { 0x63B, 15, "110111111" },
        { 0xF7, 16, "111100100" },
        { 0xFF, 17, "111111101" },
        { 0x637, 18, "111100110" },
        { 0x63F, 19, "111111111" },
        { 0x3, 0, "000000000" },
    };
    for (const auto& format : formats) {
        // A fresh host and page for each format, so no knob state carries over from the one
        // before.
        BassPage rig(format.mask);
        EXPECT_EQ(rig.value("connection_status").getValue(), format.status) << std::hex << format.mask;
        std::string active;
        std::string enabled;
        for (const char* name : kKnobNames) {
            // The joined string lives until the end of the full expression, so the pointer from
            // c_str() is valid during the call.
            active += rig.value((std::string(name) + "_active").c_str()).getValue() ? '1' : '0';
            enabled += rig.value(name).isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(active, format.active) << std::hex << format.mask;
        EXPECT_EQ(enabled, format.active) << "only the used knobs are enabled, " << std::hex << format.mask;
        EXPECT_EQ(rig.value("onoff_btn").isEnabled(), format.status != 0) << std::hex << format.mask;
        EXPECT_EQ(rig.value("hide_knob_string").getValue(), 0);
    }
}

// Disabled controls can still be changed by code. The test uses that to show that a change without
// a rack is stored and not sent.
TEST(BassManagementView, ASpeakerOutputWithoutPortsLeavesThePageUnusable)
{
    BassPage rig(0);
    EXPECT_EQ(rig.value("connection_status").getValue(), 0);
    for (const char* name : { "onoff_btn", "preset_edit", "fileplus_btn", "fileminus_btn" })
        EXPECT_FALSE(rig.value(name).isEnabled()) << name;
    for (const char* name : kKnobNames)
        EXPECT_EQ(rig.value((std::string(name) + "_active").c_str()).getValue(), 0) << name;
    rig.value("hpf1_knob").setValueNotify(3, true);
    rig.page->flush();
    EXPECT_TRUE(rig.sentItems("hpf1").empty()) << "no rack on an output without ports";
    // Starts at 0, so the expected 3 has to come from the store.
    int32 stored = 0;
    EXPECT_EQ(rig.host.values().getInt(kBassStoreSection, "hpf1", &stored), kResultOk);
    EXPECT_EQ(stored, 3) << "the change is still stored";
}

TEST(BassManagementView, TurnsOfAKnobInOneFlushSendItsLastTextOnce)
{
    BassPage rig(kFivePointOneMask);
    // Four turns, of which the last counts: entry 4 reads "80-24L". The 0 on the way leaves no
    // trace in what is sent.
    for (int32 turn : { 2, 3, 0, 4 })
        rig.value("hpf1_knob").setValueNotify(turn, true);
    rig.value("att1_knob").setValueNotify(-6, true);
    EXPECT_TRUE(rig.sentItems("hpf1").empty()) << "nothing goes before the flush";
    rig.page->flush();
    EXPECT_EQ(rig.sentItems("hpf1"), std::vector<std::string> { "80-24L" });
    EXPECT_EQ(rig.sentItems("att1"), std::vector<std::string> { "-6" });
    rig.page->flush();
    // The packets are not cleared between the flushes, so a second sending would raise the count
    // to 2.
    EXPECT_EQ(rig.sentItems("hpf1").size(), 1u) << "a flush with nothing pending sends nothing";
    for (const std::string& document : rig.core.setupDocuments(rig.rack->deviceId())) {
        std::string messages;
        EXPECT_TRUE(passesXmllint(document, messages)) << messages << document;
    }
}

// The first page is closed and a second one built on the same host, so the values read at the end
// come from the store.
TEST(BassManagementView, TheSettingsOutliveThePageInTheHostStore)
{
    BassPage rig(kFivePointOneMask);
    rig.value("hpf2_knob").setValueNotify(4, true);
    rig.value("amp_knob").setValueNotify(7, true);
    rig.value("onoff_btn").setValueNotify(1, true);
    // No flush has run yet, which sets the switch apart from the two knobs turned before it.
    EXPECT_EQ(rig.sentItems("onoff"), std::vector<std::string> { "on" }) << "the switch goes at once";
    int32 stored = 0;
    ASSERT_EQ(rig.host.values().getInt(kBassStoreSection, "amp", &stored), kResultOk);
    EXPECT_EQ(stored, 7);
    ASSERT_EQ(rig.host.values().getInt(kBassStoreSection, "bass_management", &stored), kResultOk);
    EXPECT_EQ(stored, 1);
    rig.page->close();
    // No preset is stored from here on, so this page gets no dialogs.
    rig.page = adoptRef(new BassManagementViewController(rig.context(), nullptr, &rig.clock));
    ASSERT_EQ(rig.page->initialize(), kResultOk);
    EXPECT_EQ(rig.text("hpf2_knob"), "80-24L");
    EXPECT_EQ(rig.value("amp_knob").getValue(), 7);
    EXPECT_EQ(rig.value("onoff_btn").getValue(), 1);
}

TEST(BassManagementView, TheSwitchFollowsTheStoreWithinAPoll)
{
    BassPage rig(kFivePointOneMask);
    // One poll past the period fixes the time from which the next period counts.
    rig.clock.now += BassManagementViewController::kPollMs + 1;
    rig.page->poll();
    rig.core.unitPackets.clear();
    // Changed in the store behind the page's back, so the switch can learn of it by polling alone.
    rig.host.values().setInt(kBassStoreSection, "bass_management", 1);
    rig.clock.now += BassManagementViewController::kPollMs / 2;
    rig.page->poll();
    EXPECT_EQ(rig.value("onoff_btn").getValue(), 0) << "not polled again within a second";
    // Now one and a half periods after the last poll that read the store, where the try before
    // came after half of one.
    rig.clock.now += BassManagementViewController::kPollMs;
    rig.page->poll();
    EXPECT_EQ(rig.value("onoff_btn").getValue(), 1);
    EXPECT_EQ(rig.sentItems("onoff"), std::vector<std::string> { "on" });
}

// 7.1 Music uses all nine knobs, so the preset is saved with a full set. It is loaded once on the
// same format and once on LRC, which uses two of them.
TEST(BassManagementView, APresetRestoresTheKnobsItsFormatUses)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(PresetTest::kPublicDocumentsSet);
    const fs::path file = PresetTest::presetFolder("BassManagement") / "Club.xml";
    {
        BassPage rig(kSevenPointOneMusicMask);
        // In the order of kKnobNames: hpf1 is 2, hpf3 is 4, the two attenuations are -4 and -5,
        // and amp is 6.
        const int32 setting[] { 2, 3, 4, 0, 2, 3, -4, -5, 6 };
        for (int32 index = 0; index < BassManagementViewController::kKnobCount; ++index)
            rig.value(kKnobNames[index]).setValueNotify(setting[index], true);
        rig.value("onoff_btn").setValueNotify(1, true);
        rig.store(u"Club");
        ASSERT_TRUE(fs::exists(file));
        std::string messages;
        EXPECT_TRUE(passesXmllint(TestSupport::readFile(file.string()), messages)) << messages;
        EXPECT_TRUE(rig.value("fileminus_btn").isEnabled());

        // Each knob goes to its minimum and the switch to off, so that most of the restored values
        // differ from what the page shows before.
        for (const char* name : kKnobNames)
            rig.value(name).setValueNotify(rig.value(name).getMin(), true);
        rig.value("onoff_btn").setValueNotify(0, true);
        // The minimum values are sent before the packets are cleared, otherwise they could mix
        // with what the preset sends.
        rig.page->flush();
        rig.core.unitPackets.clear();
        ASSERT_TRUE(rig.choose(u"Club"));
        for (int32 index = 0; index < BassManagementViewController::kKnobCount; ++index)
            EXPECT_EQ(rig.value(kKnobNames[index]).getValue(), setting[index]) << kKnobNames[index];
        EXPECT_EQ(rig.value("onoff_btn").getValue(), 1);
        EXPECT_EQ(rig.sentItems("hpf3"), std::vector<std::string> { "80-24L" }) << "the loaded set goes at once";
        EXPECT_EQ(rig.sentItems("amp"), std::vector<std::string> { "6" });
    }
    BassPage rig(kLrcMask);
    // A preset of another format can be loaded here, and the knobs that this format uses take
    // their values: hpf1 gets 2, "80-12L", and hpf3 gets 4, "80-24L".
    ASSERT_TRUE(rig.choose(u"Club"));
    EXPECT_EQ(rig.text("hpf1_knob"), "80-12L");
    EXPECT_EQ(rig.text("hpf3_knob"), "80-24L");
    EXPECT_EQ(rig.text("hpf2_knob"), "80-12") << "LRC leaves hpf2 as it was";
    EXPECT_EQ(rig.value("amp_knob").getValue(), 0);
    EXPECT_EQ(rig.sentItems("hpf3"), std::vector<std::string> { "80-24L" }) << "a batch without the amplifier goes too";
    // The file would still be there for later tests. Removing it also shows that the minus button
    // deletes the file and not just the menu entry.
    rig.removeAll();
    EXPECT_FALSE(fs::exists(file));
}

TEST(BassManagementView, ANameThatCannotBeAFileNameWritesNoFile)
{
    ASSERT_TRUE(PresetTest::kPublicDocumentsSet);
    BassPage rig(kFivePointOneMask);
    // The whole set of files is compared, so a file under an altered name would show as well.
    const std::set<std::string> before = PresetTest::filesWritten();
    for (const char16* name : { u"../x", u"a/b", u"" }) {
        rig.store(name);
        EXPECT_EQ(PresetTest::filesWritten(), before) << "refused: " << String(name).narrowText();
    }
    // "-" is what the menu shows while no preset is selected.
    EXPECT_EQ(rig.text("preset_edit"), "-");
}

// The menu lists 256 presets at most, with entries of 127 units; at 256 no preset can be
// added.
TEST(BassManagementView, TheMenuAndTheStoreStopAtTheirCaps)
{
    ASSERT_TRUE(PresetTest::kPublicDocumentsSet);
    BassPage rig(kFivePointOneMask);
    // 200 units, of which the list keeps the first 127.
    const std::u16string longName(200, u'n');
    rig.store(longName.c_str());
    UPresetListValue* presets = rig.page->presets()->value();
    ASSERT_EQ(presets->getPresetCount(), 1);
    FPresetList* list = nullptr;
    int32 position = 0;
    ASSERT_TRUE(presets->locatePreset(0, list, position));
    EXPECT_EQ(std::u16string(list->getPresetName(position)), longName.substr(0, PagePresets::kMostNameUnits));
    // All but the last as copies of the first, stored through the list itself.
    FPresetList* folder = presets->getList();
    ASSERT_NE(folder, nullptr);
    OPtr<CmObject> stored = adoptRef(folder->getPresetObject(0));
    ASSERT_TRUE(stored);
    // The count runs from 1 to 254, which makes 255 presets with the long name. Storing "last"
    // through the page then reaches 256.
    for (int32 count = 1; count < PagePresets::kMostPresets - 1; ++count) {
        // The digits are ASCII, so widening them one by one gives valid UTF-16.
        const std::string digits = "p" + std::to_string(count);
        ASSERT_GE(folder->addPreset(stored.get(), std::u16string(digits.begin(), digits.end()).c_str(), true, -1), 0);
    }
    rig.store(u"last");
    ASSERT_EQ(presets->getPresetCount(), PagePresets::kMostPresets);
    EXPECT_FALSE(rig.value("fileplus_btn").isEnabled()) << "256 presets: the store button is off";
    EXPECT_TRUE(rig.value("fileminus_btn").isEnabled());
    rig.value("fileminus_btn").setValueNotify(1, true);
    rig.value("fileminus_btn").setValueNotify(0, true);
    // The store button is switched on again by the idle call, not by the removal itself.
    rig.page->onIdle();
    EXPECT_TRUE(rig.value("fileplus_btn").isEnabled()) << "one less: the store button is on again";
    // Position 1 is removed again and again while the rest moves up, until one preset is left. The
    // last goes through the page's own button.
    while (folder->countPresets(false) > 1)
        folder->removePreset(1);
    rig.removeAll();
    rig.page->onIdle();
    EXPECT_FALSE(rig.value("fileminus_btn").isEnabled()) << "an empty list removes nothing";
}

// The amplifier is 3 in the first preset and 9 in the second, so the two files differ and their
// contents show which one was kept.
TEST(BassManagementView, SavingUnderAnExistingNameKeepsTheOldPresetUnlessOverwritten)
{
    ASSERT_TRUE(PresetTest::kPublicDocumentsSet);
    BassPage rig(kFivePointOneMask);
    rig.value("amp_knob").setValueNotify(3, true);
    rig.store(u"Room");
    const std::filesystem::path file = PresetTest::presetFolder("BassManagement") / "Room.xml";
    // The file's text before the second store, against which both answers are checked.
    const std::string first = TestSupport::readFile(file.string());
    rig.value("amp_knob").setValueNotify(9, true);
    // The host's user answers the overwrite question with its second button, "Cancel".
    rig.host.alerts().setAnswer(2);
    rig.store(u"Room");
    const std::vector<std::string>& record = rig.host.record().lines();
    EXPECT_TRUE(std::any_of(record.begin(), record.end(), [](const std::string& line) {
        // The record writes the line break of the question as the four characters \x0A, so the
        // search text has an escaped backslash and no real line break.
        return line.find("alert \"There already is a preset named\\x0A\"Room\"!") != std::string::npos;
    })) << "the overwrite question was asked";
    EXPECT_EQ(rig.value("amp_knob").getValue(), 9) << "a refused store leaves the page's settings";
    EXPECT_EQ(TestSupport::readFile(file.string()), first) << "Cancel keeps the old preset";
    rig.host.alerts().setAnswer(1);
    rig.store(u"Room");
    EXPECT_NE(TestSupport::readFile(file.string()), first) << "Overwrite replaces it";
    // Overwriting replaces the entry, so the list does not grow to two.
    EXPECT_EQ(rig.page->presets()->value()->getPresetCount(), 1);
    rig.removeAll();
}

// After a store the menu selects the saved name at the first fill that lists it: a fill
// that does not find it keeps looking.
TEST(BassManagementView, TheMenuSelectsTheSavedNameOnceItIsListed)
{
    ASSERT_TRUE(PresetTest::kPublicDocumentsSet);
    BassPage rig(kFivePointOneMask);
    // Pressed by hand and not through store(), whose idle call would fill the menu before the
    // preset can be taken away.
    rig.dialogs->typed.push_back(u"Late");
    rig.value("fileplus_btn").setValueNotify(1, true);
    rig.value("fileplus_btn").setValueNotify(0, true);
    // The saved preset is removed before the menu is filled, and comes back after.
    FPresetList* folder = rig.page->presets()->value()->getList();
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->countPresets(false), 1);
    // The reference keeps the object alive after its preset is removed, so the same one can be
    // added again.
    OPtr<CmObject> stored = adoptRef(folder->getPresetObject(0));
    ASSERT_TRUE(stored);
    rig.value("fileminus_btn").setValueNotify(1, true);
    rig.value("fileminus_btn").setValueNotify(0, true);
    ASSERT_EQ(folder->countPresets(false), 0);
    // This fill does not find "Late" and shows "-", but the name is still remembered for a later
    // fill.
    rig.page->onIdle();
    EXPECT_EQ(rig.text("preset_edit"), "-");
    ASSERT_GE(folder->addPreset(stored.get(), u"Late", true, -1), 0);
    // Nothing is selected at this point, so the press removes nothing and "Late" is still there
    // for the next fill to select.
    rig.value("fileminus_btn").setValueNotify(1, true);
    rig.value("fileminus_btn").setValueNotify(0, true);
    rig.page->onIdle();
    EXPECT_EQ(rig.text("preset_edit"), "Late");
    rig.removeAll();
}
