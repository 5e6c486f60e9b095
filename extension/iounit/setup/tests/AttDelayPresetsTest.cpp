/*
 * Stores presets with the page's own buttons, picks them again from its menu, and checks the
 * preset files, the rows' levels and the documents that reach the rack. Scripted dialogs supply
 * the names, so nobody has to type. Preset files outlive the rig that wrote them, which lets a
 * second rig with another speaker format find the same preset.
 */
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/setup/AttDelayPresets.h"
#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/setup/PresetNameDialogController.h"
#include "extension/iounit/setup/tests/PresetTestSupport.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "base/objects/tests/XmlTestSupport.h"
#include "base/presets/FPresetList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/FileContents.h"
#include "ui/controls/presets/UPresetListValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace IoUnitTest;
using RUX_HardwareSetup::AttDelayViewController;

namespace {

namespace fs = std::filesystem;

fs::path presetFolder()
{
    return PresetTest::presetFolder("AttDelay");
}

using PresetTest::filesWritten;
using PresetTest::kPublicDocumentsSet;
using PresetTest::ScriptedDialogs;

// A control room whose monitor A has the format of mask on ports 0 on, played, and monitor
// B is stereo on ports 16 and 17, fed to "Rack-A", with the page open.
class PresetHost : public SpeakerRig {
public:
    // The format is an argument because one test needs two rigs of different formats in turn.
    // Routes, rack and played output are in place before the page is built, and the three ticks
    // let its first refresh finish.
    explicit PresetHost(uint64 mask)
    {
        route(speakers(0), mask, 0);
        route(speakers(1), 0x3, 16);
        rack = &joinFedRack();
        host.mixer().outputSelect().setValueNotify(0, true);
        page = adoptRef(new AttDelayViewController(context(), dialogs.get()));
        page->initialize();
        for (int32 tick = 0; tick < 3; ++tick)
            page->onIdle();
    }
    // Closes the page while the dialogs and the host of the base class still exist.
    ~PresetHost() override { page->close(); }
    // testing::Test declares TestBody pure virtual, so a rig that is created as a plain object has
    // to define it.
    void TestBody() override { }
    std::vector<std::string> sent() { return core.setupDocuments(rack->deviceId()); }
    void dropSent() { core.unitPackets.clear(); }

    IValue& pageValue(const char* name) { return *page->getValues().valueObjectByName(name); }
    RUX_HardwareSetup::AttDelayMonitorViewController& rows() { return *page->monitor(0); }
    void store(const char16* name)
    {
        // The name is queued before the button goes down, because the press opens the dialog that
        // takes it. The 0 afterwards releases the button.
        dialogs->typed.push_back(name);
        pageValue("fileplus_btn").setValueNotify(1, true);
        pageValue("fileplus_btn").setValueNotify(0, true);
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
            // With no preset selected the value is negative and the menu's entries stand one place
            // later: preset 0 is then entry 1, and entry 0 once a preset is selected.
            pageValue("preset_edit").setValueNotify(presets->getValue() < 0 ? index + 1 : index, true);
            return true;
        }
        return false;
    }

    // Declared before the page, so it is destroyed after the page that was given its raw pointer.
    OPtr<ScriptedDialogs> dialogs = adoptRef(new ScriptedDialogs);
    TQ16D* rack = nullptr;
    OPtr<AttDelayViewController> page;
};

constexpr uint64 kFivePointOne = 0x3F;
constexpr uint64 kSevenPointOne = 0xFF;

} // namespace

// The first rig ends with its block before the 7.1 rig starts, so the preset can reach the second
// one through its file alone.
TEST(AttDelayPresets, APresetComesBackOnItsOwnFormatAndNotOnAnother)
{
    ASSERT_TRUE(kPublicDocumentsSet);
    {
        PresetHost rig(kFivePointOne);
        rig.rows().setAttText(0, String("-6.5"));
        rig.rows().setDelayText(1, String("2.5"));
        rig.store(u"Hall");
        const fs::path file = presetFolder() / "Hall.xml";
        ASSERT_TRUE(fs::exists(file)) << "the preset is a file of the public documents folder";
        std::string messages;
        EXPECT_TRUE(passesXmllint(TestSupport::readFile(file.string()), messages)) << messages;

        // Both levels are moved away from the stored ones, otherwise the checks below would pass
        // without anything being loaded.
        rig.rows().setAttText(0, String("0.0"));
        rig.rows().setDelayText(1, String("0.0"));
        rig.dropSent();
        ASSERT_TRUE(rig.choose(u"Hall"));
        EXPECT_DOUBLE_EQ(rig.rows().levelValue(true, 0), -6.5);
        EXPECT_DOUBLE_EQ(rig.rows().levelValue(false, 1), 2.5);
        const std::vector<std::string> documents = rig.sent();
        ASSERT_FALSE(documents.empty());
        // Speakers count from 0 and the rack's items from 1: speaker 0 is att1 and speaker 1 is
        // delay2.
        EXPECT_NE(documents.back().find("<att1 value=\"-6.5\""), std::string::npos) << documents.back();
        EXPECT_NE(documents.back().find("<delay2 value=\"2.5\""), std::string::npos) << documents.back();
    }
    PresetHost rig(kSevenPointOne);
    rig.rows().setAttText(0, String("1.0"));
    // The preset is listed and can be chosen on 7.1 too. It is the loading that leaves the rows
    // alone, so 1.0 stays.
    ASSERT_TRUE(rig.choose(u"Hall"));
    EXPECT_DOUBLE_EQ(rig.rows().levelValue(true, 0), 1.0) << "a 5.1 preset leaves a 7.1 monitor as it was";
    EXPECT_DOUBLE_EQ(rig.rows().levelValue(false, 1), 0.0);
}

TEST(AttDelayPresets, ANameThatCannotBeAFileNameWritesNoFile)
{
    ASSERT_TRUE(kPublicDocumentsSet);
    PresetHost rig(kFivePointOne);
    const std::set<std::string> before = filesWritten();
    // A way out of the folder, a path separator, an empty name and a control character.
    for (const char16* name : { u"../x", u"a/b", u"", u"bad\x01name" }) {
        rig.store(name);
        EXPECT_EQ(filesWritten(), before) << "refused: " << String(name).narrowText();
    }
    // A plain name is stored through the same path, which shows that the refusals came from the
    // names.
    rig.store(u"Studio");
    EXPECT_TRUE(fs::exists(presetFolder() / "Studio.xml"));
    const std::set<std::string> stored = filesWritten();
    // No name is queued for this press, so the dialog ends as if cancelled.
    rig.pageValue("fileplus_btn").setValueNotify(1, true);
    EXPECT_EQ(filesWritten(), stored) << "a cancelled dialog stores nothing";
}
