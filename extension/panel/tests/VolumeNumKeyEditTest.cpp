/*
 * Checks a field that shows a host level as it is, or shifted by the offset of the "dBSPL" setting
 * while that setting is enabled. Reading adds the offset and committing takes it off again, so the
 * host's own value stays in its original scale. The fixture puts the setting into a test host and
 * hands that host to the field. The tests then change the setting or the level, read the field's
 * text, and compare the ordered log of edits and texts that a commit leaves on the level.
 */
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"

#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_dBSPL.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A host level that records the edits and texts written to it.
class RecordingLevel : public UStringValue {
public:
    explicit RecordingLevel(const char16* text)
        : UStringValue(text)
    {
        setImmediate(true);
    }
    void edit(bool begin) override
    {
        // Logged before the base call, so anything the base does in turn would be logged after it.
        log.push_back(begin ? "edit 1" : "edit 0");
        UStringValue::edit(begin);
    }
    void setText(const char16* text) override
    {
        // Each char16 is narrowed to one char, which keeps the text intact only for ASCII.
        log.push_back("text " + std::string(text, text + std::char_traits<char16>::length(text)));
        UStringValue::setText(text);
    }
    std::vector<std::string> log;
};

// Counts the setting's change messages that reach the field.
class CountingField : public VolumeNumKeyEdit {
public:
    using VolumeNumKeyEdit::VolumeNumKeyEdit;
    int32 handleMessage(FMessage& message) override
    {
        // The message is counted and still passed on, so the field reacts as it would without the
        // counter.
        if (message.isMessage("dBSPL"))
            ++settingMessages;
        return VolumeNumKeyEdit::handleMessage(message);
    }
    int32 settingMessages = 0;
};

std::string fieldText(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

class VolumeField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting is in the host before the field is given that host.
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        field->setHostContext(&host);
    }
    void TearDown() override
    {
        // The field stops listening before the setup ends. This also runs after tests that never
        // activated the field or already deactivated it.
        field->deactivate();
        setup->terminate();
    }
    kiv_setup::IKIV_dBSPL& soundLevel()
    {
        // The local reference is released on return, so the result relies on the setup keeping the
        // item.
        OPtr<kiv_setup::IKIV_dBSPL> face
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_dBSPL>(findSetupItem("JMX-100", &host, "dBSPL")));
        return *face;
    }
    void meterOn(double offset)
    {
        soundLevel().setEnabled(1);
        soundLevel().setOffset(offset);
    }

    // Declaration order matters: the level exists before the field that takes its pointer, and
    // destruction runs the other way round.
    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    ExtensionTest::TestHost host;
    OPtr<RecordingLevel> level = adoptRef(new RecordingLevel(u"-12.00"));
    OPtr<CountingField> field = adoptRef(new CountingField(URect(0, 0, 80, 24), level.get(),
        UpdateHandler::instance(), 6, UFont(kSansFont, 18), 2, u'.', UColor(0xFF000000), UColor(0xFFFFFFFF)));
};

// The level shown and the text committed, with the meter off, on at offset 20 and on at 0.
TEST_F(VolumeField, ShowsAndTakesTheLevelInDbOrDbSpl)
{
    struct Case {
        bool on;
        double offset;
        const char16* hostText;
        const char* shown;
        const char16* typed;
        const char* committed;
    };
    // At offset 20, -12.00 shows as 8.00 and a typed 15 is written as 15 - 20 = -5.00. Text
    // holding "-oo" passes unchanged both ways. At offset 0 the enabled setting still formats to
    // two decimals, so 7 becomes 7.00, while the disabled one writes 15 as typed.
    const Case cases[] = {
        { false, 20.0, u"-12.00", "-12.00", u"15", "text 15" },
        { true, 20.0, u"-12.00", "8.00", u"15", "text -5.00" },
        { true, 20.0, u"-oo", "-oo", u"-oo", "text -oo" },
        { true, 20.0, u"Lvl -oo", "Lvl -oo", u" -oo", "text  -oo" },
        { true, 0.0, u"-6", "-6.00", u"7", "text 7.00" },
        { true, 20.0, u"  -3.5 dB", "16.50", u"-1.5", "text -21.50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fieldText(c.hostText));
        soundLevel().setEnabled(c.on ? 1 : 0);
        soundLevel().setOffset(c.offset);
        level->setText(c.hostText);
        // Setting the host text above was logged too, so only the commit's entries may remain.
        level->log.clear();
        EXPECT_EQ(fieldText(field->getValueText()), c.shown);
        field->commitText(c.typed);
        EXPECT_EQ(level->log, (std::vector<std::string> { "edit 1", c.committed, "edit 0" }));
    }
}

// With the meter on an entry that does not begin with a number writes nothing, where it
// would have set the level to the negated offset.
TEST_F(VolumeField, RefusesAnEntryWithoutANumber)
{
    meterOn(20.0);
    for (const char16* typed : { u"-", u"abc", u"" }) {
        field->commitText(typed);
        EXPECT_TRUE(level->log.empty()) << fieldText(typed);
    }
    // Without a value the field shows nothing, and even a valid number must not reach the level it
    // had before.
    field->setValue(nullptr);
    EXPECT_EQ(field->getValueText(), u"");
    field->commitText(u"15");
    EXPECT_TRUE(level->log.empty());
}

// Without the setting in the host the field is a plain one: no conversion.
TEST_F(VolumeField, WorksPlainWithoutTheSetting)
{
    field->setHostContext(nullptr);
    // The setting is enabled in the fixture's host, so the plain text below comes from the field
    // having no host.
    meterOn(20.0);
    EXPECT_EQ(fieldText(field->getValueText()), "-12.00");
    field->activate();
    field->commitText(u"15");
    EXPECT_EQ(level->log, (std::vector<std::string> { "edit 1", "text 15", "edit 0" }));
}

// The field hears the setting's changes exactly between activate and deactivate.
TEST_F(VolumeField, HearsTheSettingWhileActive)
{
    field->activate();
    meterOn(10.0);
    FMessenger::instance()->dispatchMessages();
    const int32 heard = field->settingMessages;
    // Only a lower bound, since two setters ran and the number of messages is not the point here.
    EXPECT_GT(heard, 0);
    EXPECT_EQ(fieldText(field->getValueText()), "-2.00");
    field->deactivate();
    soundLevel().setEnabled(0);
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(field->settingMessages, heard);
    // The count stood still yet the text changed, so the text is worked out from the setting when
    // read, not from a message.
    EXPECT_EQ(fieldText(field->getValueText()), "-12.00");
}

} // namespace
