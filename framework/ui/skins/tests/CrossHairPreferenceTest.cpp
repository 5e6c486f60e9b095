/*
 * Drives the cross-hair preference the way a user would: through toggle commands, typed widths, a
 * click on a colour cell, and saving and loading. The data lives in three places: the process-wide
 * UCrossHairSettings, the value objects that the page's controls follow, and the stored forms,
 * which are the defaults pool with its file and the attributes. Edits and a reset change the
 * values, and apply() carries them to the settings, while a toggle command changes the setting
 * directly. The fixture answers modal dialogs by script and resets the process-wide state before
 * and after a test.
 */
#include "ui/skins/preferences/UCrossHairPreference.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorSelectorDialog.h"
#include "ui/controls/colors/UPlatformColorDialog.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace Quillmark {
namespace {

// The factory settings, a skin holder and the dialog scheme with the push buttons'
// creators; modal runs are answered by script, a window script playing the user.
struct CrossHairPreferences : ::testing::Test {
    CrossHairPreferences()
    {
        // As in an application, the update handler keeps the dependents from the start.
        UpdateHandler::instance();
        OneTimeProcedure::runInit(50);
        UApplicationSchemes::setCurrentScheme(application.scheme);
        UApplicationSchemes::setDialogScheme(application.scheme);
        // Settings and defaults are process-wide, so what an earlier test stored must not reach
        // this one. The factory state has the vertical hair on, the horizontal one off and a mask
        // width of 2.
        UCrossHairSettings::restoreFactorySettings();
        FDefaultPool::global().removeDefaults(UCrossHairPreference::kSection, 0);
        wasScripted = ModalAnswerPolicy::setScripted(true);
        // The lambda looks at script when a window runs, so a test may assign it later; while
        // script is empty the answer is false. The cast is unchecked: a window run modally here
        // must be a UColorSelectorDialog.
        previousScript = ModalAnswerPolicy::setWindowScript([this](UWindow& window) {
            return script ? script(static_cast<UColorSelectorDialog&>(window)) : false;
        });
    }
    ~CrossHairPreferences() override
    {
        // The window script captures this, so it is replaced before the members go.
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setScripted(wasScripted);
        FDefaultPool::global().removeDefaults(UCrossHairPreference::kSection, 0);
        FDefaultPool::global().removeDefaults(UPlatformColorDialog::kSettingsSection, 0);
        UCrossHairSettings::restoreFactorySettings();
        UApplicationSchemes::setDialogScheme(nullptr);
        UApplicationSchemes::setCurrentScheme(nullptr);
    }

    // Sends the command of name to the command manager's handlers.
    static int32 command(const char8* name, bool asking)
    {
        // The message carries the address of a local action, which works because the handlers run
        // before this function returns. The tests expect 1 when a handler takes the command and 0
        // when none does.
        GAction action(UCrossHairPreference::kCommandCategory, name);
        FMessage message(asking ? "CanInterpret" : "Interpret");
        message.setObject(GCommand::kActionAttribute, &action, false);
        return GCommandManager::instance()->dispatchToHandlers(message);
    }
    // The control of the page bound to value, searched depth first.
    static UControl* controlOf(UView& view, UValue* value)
    {
        // A child is tested before its own subviews, and the first match wins; view itself is not
        // tested. Pass a value that is not null, as null would match a control without a value
        // object.
        for (int32 i = 0; i < view.getSubviewCount(); ++i) {
            UView* child = view.getSubviewAt(i);
            if (child->isTypeOf("UControl", true) && static_cast<UControl*>(child)->getValueObject() == value)
                return static_cast<UControl*>(child);
            if (UControl* inner = controlOf(*child, value))
                return inner;
        }
        return nullptr;
    }
    static uint32 packed(UCrossHairPreference& preference, const char8* name)
    {
        // getValue is signed, and a colour with alpha FF is negative there; the cast lets it
        // compare with constants such as 0xFF102030u. The name must be a known one, since
        // findValue returns null for others.
        return uint32(preference.findValue(name)->getValue());
    }
    static std::string shownText(UValue& value)
    {
        String text;
        value.toText(text);
        text.toMultiByte(kCodePageUtf8);
        return text.narrowText();
    }

    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    UIWizard holder;
    OPtr<UCrossHairPreference> preference = adoptRef(new UCrossHairPreference);
    std::function<bool(UColorSelectorDialog&)> script;
    ModalAnswerPolicy::WindowScript previousScript;
    bool wasScripted = true;
};

TEST_F(CrossHairPreferences, TheToggleCommandsFlipTheSettingsAndThePagesCheckBoxFollows)
{
    EXPECT_EQ(command(UCrossHairPreference::kToggleVertical, true), 1);
    EXPECT_EQ(command(UCrossHairPreference::kToggleHorizontal, true), 1);
    EXPECT_TRUE(UCrossHairSettings::isVerticalShown()) << "CanInterpret changes nothing";
    EXPECT_FALSE(UCrossHairSettings::isHorizontalShown());

    EXPECT_EQ(command(UCrossHairPreference::kToggleVertical, false), 1) << "no page";
    EXPECT_FALSE(UCrossHairSettings::isVerticalShown());
    EXPECT_EQ(command("Tools - Something Else", false), 0);

    OPtr<UView> page = preference->createEditor(URect(20, 30, 600, 600));
    ASSERT_TRUE(page);
    // The horizontal hair is still off, so the box starts at 0. The command then changes the
    // setting, and the value the box follows goes to 1 without the page being built again.
    UControl* box = controlOf(*page, preference->findValue(UCrossHairPreference::kEnabledHorizontal));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getValueObject()->getValue(), 0);
    EXPECT_EQ(command(UCrossHairPreference::kToggleHorizontal, false), 1);
    EXPECT_TRUE(UCrossHairSettings::isHorizontalShown());
    EXPECT_EQ(box->getValueObject()->getValue(), 1) << "the page's check box follows";

    GAction foreign("Edit", UCrossHairPreference::kToggleVertical);
    FMessage message("Interpret");
    message.setObject(GCommand::kActionAttribute, &foreign, false);
    EXPECT_EQ(preference->handleMessage(message), 0) << "another category";
}

TEST_F(CrossHairPreferences, ThePageComesFromTheTemplateAtTheCornerOfTheRectShowingTheSettings)
{
    UCrossHairSettings::setMaskWidth(3);
    UCrossHairSettings::setLineColor(0x00102030u);
    OPtr<UView> page = preference->createEditor(URect(20, 30, 600, 600));
    ASSERT_TRUE(page);
    // The rectangle gives only its corner 20, 30. The template is 300 x 160, so right is 20 + 300
    // = 320 and bottom 30 + 160 = 190; the 600 has no effect.
    EXPECT_EQ(page->getFrame(), URect(20, 30, 320, 190)) << "the template's size";
    for (const char8* name : { UCrossHairPreference::kEnabledVertical, UCrossHairPreference::kEnabledHorizontal,
             UCrossHairPreference::kMaskWidth, UCrossHairPreference::kMaskColor, UCrossHairPreference::kLineColor,
             UCrossHairPreference::kLineStyle })
        EXPECT_NE(controlOf(*page, preference->findValue(name)), nullptr) << name;
    EXPECT_TRUE(controlOf(*page, preference->findValue(UCrossHairPreference::kMaskColor))->isTypeOf("UColorCell", true));
    EXPECT_EQ(preference->findValue(UCrossHairPreference::kMaskWidth)->getValue(), 3);
    EXPECT_EQ(packed(*preference, UCrossHairPreference::kLineColor), 0xFF102030u) << "alpha 0 shows opaque";
    EXPECT_EQ(UCrossHairSettings::getLineColor(), 0xFF102030u) << "and the setting keeps it";
    EXPECT_EQ(preference->findValue("unknown"), nullptr);

    // Both objects must give the same pointer, so an edit through one shows in the other.
    OPtr<UCrossHairPreference> copy = adoptRef(static_cast<UCrossHairPreference*>(preference->clone()));
    EXPECT_EQ(copy->findValue(UCrossHairPreference::kMaskWidth), preference->findValue(UCrossHairPreference::kMaskWidth))
        << "a copy shares the values";
    EXPECT_EQ(copy->title(), String(UCrossHairPreference::kTitle));
}

// The setting runs from 1 to 3, and the page shows 2 * width - 1, that is 1, 3 or 5. Typing goes
// the other way: 4 gives width 2, which then reads "3". Numbers outside the range end at the
// nearest limit, 9 at width 3 and the lowest int32 at width 1, and text that is no number gives 1.
TEST_F(CrossHairPreferences, TheMaskWidthShowsTheBandAndReadsTypedWidths)
{
    UValue& width = *preference->findValue(UCrossHairPreference::kMaskWidth);
    struct Case {
        const char16* typed;
        int32 width;
        const char8* shown;
    } cases[] = {
        { u"4", 2, "3" },
        { u"0", 1, "1" },
        { u"1", 1, "1" },
        { u"wide", 1, "1" },
        { u"5", 3, "5" },
        { u"9", 3, "5" },
        { u"-2147483648", 1, "1" },
    };
    for (const Case& c : cases) {
        width.setText(c.typed);
        EXPECT_EQ(width.getValue(), c.width) << shownText(width);
        EXPECT_EQ(shownText(width), c.shown);
    }
    EXPECT_STREQ(width.getClassName(), "UIntValue");
}

TEST_F(CrossHairPreferences, DefaultsShowTheFactoryValuesAndApplyAloneChangesTheSettings)
{
    // These differ from the factory values, so a reset that did nothing would fail below.
    UCrossHairSettings::setHorizontalShown(true);
    UCrossHairSettings::setMaskWidth(3);
    UCrossHairSettings::setMaskColor(0xFF112233u);
    UCrossHairSettings::setLineStyle(1);
    OPtr<UView> page = preference->createEditor(URect(0, 0, 400, 400));
    ASSERT_TRUE(page);
    preference->resetToDefault();
    EXPECT_EQ(preference->findValue(UCrossHairPreference::kEnabledVertical)->getValue(), 1);
    EXPECT_EQ(preference->findValue(UCrossHairPreference::kEnabledHorizontal)->getValue(), 0);
    EXPECT_EQ(shownText(*preference->findValue(UCrossHairPreference::kMaskWidth)), "3");
    EXPECT_EQ(packed(*preference, UCrossHairPreference::kMaskColor), UCrossHairSettings::getFactoryMaskColor());
    EXPECT_EQ(packed(*preference, UCrossHairPreference::kLineColor), UCrossHairSettings::getFactoryLineColor());
    EXPECT_EQ(preference->findValue(UCrossHairPreference::kLineStyle)->getValue(), 0);
    EXPECT_TRUE(UCrossHairSettings::isHorizontalShown()) << "not before apply";
    EXPECT_EQ(UCrossHairSettings::getMaskColor(), 0xFF112233u);

    // Until here the reset has touched the values alone. apply() writes them to the settings,
    // where the shown "3" arrives as width 2.
    preference->apply();
    EXPECT_FALSE(UCrossHairSettings::isHorizontalShown());
    EXPECT_EQ(UCrossHairSettings::getMaskWidth(), 2);
    EXPECT_EQ(UCrossHairSettings::getMaskColor(), UCrossHairSettings::getFactoryMaskColor());
    EXPECT_EQ(UCrossHairSettings::getLineStyle(), 0);
}

TEST_F(CrossHairPreferences, TheSettingsRoundTripThroughTheDefaultsFileAndTheAttributes)
{
    TestSupport::TemporaryFolder folder;
    // Sends the defaults file into the temporary folder, so that the test does not touch the
    // user's own. The folder is declared first and so destroyed last, after the variable.
    TestSupport::ScopedVariable configuration("XDG_CONFIG_HOME", folder.path());
    FDefaultPool& pool = FDefaultPool::global();
    if (!pool.isLoaded())
        pool.applyLoaded();
    UCrossHairSettings::setVerticalShown(false);
    UCrossHairSettings::setHorizontalShown(true);
    UCrossHairSettings::setMaskWidth(3);
    UCrossHairSettings::setMaskColor(0x80112233u);
    UCrossHairSettings::setLineColor(0xFFA0B0C0u);
    UCrossHairSettings::setLineStyle(1);
    preference->saveToDefaults();
    ASSERT_TRUE(pool.save(false));
    const std::string path = folder.path() + "/quillmark/Defaults.xml";
    ASSERT_TRUE(std::filesystem::exists(path));
    // Runs the external xmllint, which must be installed; it exits with 0 when the file is
    // well-formed. The quotes keep a path with spaces in one piece.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

    // Settings and pool both lose the test's values, so what loadFromDefaults finds below comes
    // from the file.
    UCrossHairSettings::restoreFactorySettings();
    pool.removeDefaults(UCrossHairPreference::kSection, 0);
    ASSERT_TRUE(pool.load());
    preference->loadFromDefaults();
    EXPECT_FALSE(UCrossHairSettings::isVerticalShown());
    EXPECT_TRUE(UCrossHairSettings::isHorizontalShown());
    EXPECT_EQ(UCrossHairSettings::getMaskWidth(), 3);
    EXPECT_EQ(UCrossHairSettings::getMaskColor(), 0x80112233u);
    EXPECT_EQ(UCrossHairSettings::getLineColor(), 0xFFA0B0C0u);
    EXPECT_EQ(UCrossHairSettings::getLineStyle(), 1);

    // Takes one key out of the loaded section. Width 1 differs from the 3 in the file and from the
    // factory's 2, so the result shows that neither is used.
    pool.getDefaults(UCrossHairPreference::kSection, 0, false)->remove("Mask Width");
    UCrossHairSettings::setMaskWidth(1);
    preference->loadFromDefaults();
    EXPECT_EQ(UCrossHairSettings::getMaskWidth(), 1) << "a missing key keeps the setting";

    // The attribute form: the values that exist win over the settings.
    preference->findValue(UCrossHairPreference::kLineStyle)->setValue(0);
    FAttributes attributes;
    EXPECT_TRUE(preference->storeAttributes(attributes));
    // Starts at a number that is not expected, so an untouched result is noticed. The setting for
    // the line style is still 1; the stored 0 comes from the page's value.
    int64 stored = -1;
    EXPECT_TRUE(attributes.getInt64("LineStyle", stored));
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(attributes.getInt64("UserMaskColor", stored));
    EXPECT_EQ(uint32(stored), 0x80112233u);
    // Back to the factory state, so the horizontal hair being on and width 1 below must stem from
    // the attributes.
    UCrossHairSettings::restoreFactorySettings();
    UValue* maskColor = preference->findValue(UCrossHairPreference::kMaskColor);
    attributes.setInt64("UserMaskColor", int32(0x00445566u));
    attributes.setInt64("Enabled V", -1);
    EXPECT_TRUE(preference->restoreAttributes(attributes));
    EXPECT_FALSE(UCrossHairSettings::isVerticalShown()) << "only a value above 0 is on";
    EXPECT_TRUE(UCrossHairSettings::isHorizontalShown());
    EXPECT_EQ(UCrossHairSettings::getMaskWidth(), 1);
    EXPECT_EQ(UCrossHairSettings::getMaskColor(), 0xFF445566u) << "alpha 0 shown opaque";
    EXPECT_EQ(uint32(maskColor->getValue()), 0xFF445566u) << "an existing value shows it";
}

TEST_F(CrossHairPreferences, AClickOnAColourCellRunsThePlatformDialogOnItsColour)
{
    UCrossHairSettings::setLineColor(0xFF00FF00u);
    OPtr<UView> page = preference->createEditor(URect(0, 0, 400, 400));
    ASSERT_TRUE(page);
    UControl* cell = controlOf(*page, preference->findValue(UCrossHairPreference::kLineColor));
    ASSERT_NE(cell, nullptr);
    int32 dialogs = 0;
    // Captures the local counter by reference, so it must not run after this test's body. It reads
    // the colour the dialog opened with, types a new one and returns false; the page's value takes
    // the typed colour all the same.
    script = [&](UColorSelectorDialog& dialog) {
        ++dialogs;
        EXPECT_TRUE(dialog.isTypeOf("UPlatformColorDialog", false));
        EXPECT_EQ(dialog.getGreenValue()->getValue(), 255) << "opens on the cell's colour";
        dialog.getTextValue()->setText(u"#405060");
        return false;
    };
    UPoint where(2, 2);
    // The dialog runs inside this call, so the count and the colour can be checked as soon as it
    // returns.
    cell->onMouseDown(where);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(packed(*preference, UCrossHairPreference::kLineColor), 0xFF405060u);
    EXPECT_EQ(UCrossHairSettings::getLineColor(), 0xFF00FF00u) << "the setting waits for apply";

    // A selection message without a cell still returns 1 as handled.
    FMessage noCell(UColorCell::kSelectedMessage);
    EXPECT_EQ(preference->handleMessage(noCell), 1);
    EXPECT_EQ(dialogs, 1) << "no cell, no dialog";
}

TEST_F(CrossHairPreferences, RegistrationAddsTheCommandsAndThePageToTheManager)
{
    // The command manager lives as long as the process: start without the commands.
    GCommandManager::instance()->removeCategory(UCrossHairPreference::kCommandCategory);
    // Null ends both lists. path is the folder followed by the page's title, the place where the
    // page is expected.
    const char16* const folder[] = { u"Display", nullptr };
    const char16* const path[] = { u"Display", UCrossHairPreference::kTitle, nullptr };
    // Without a manager instance the call must have no partial effect: the commands are left out
    // along with the page.
    UCrossHairPreference::registerPreference(folder, true);
    EXPECT_EQ(GCommandManager::instance()->findCommand(UCrossHairPreference::kCommandCategory,
                  UCrossHairPreference::kToggleHorizontal),
        nullptr)
        << "no preference manager: nothing";

    OPtr<GPreferenceManager> manager = adoptRef(new GPreferenceManager);
    // The instance is set from a bare pointer while manager keeps the object alive, so it is set
    // back to null before manager goes out of scope.
    GPreferenceManager::setInstance(manager.get());
    UCrossHairPreference::registerPreference(folder, true);
    for (const char8* name : { UCrossHairPreference::kToggleVertical, UCrossHairPreference::kToggleHorizontal })
        EXPECT_NE(GCommandManager::instance()->findCommand(UCrossHairPreference::kCommandCategory, name), nullptr) << name;
    GPreference* added = manager->findItem(path);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isTypeOf("UCrossHairPreference", false));
    EXPECT_EQ(added->title(), String(UCrossHairPreference::kTitle));
    GPreferenceManager::setInstance(nullptr);
    GCommandManager::instance()->removeCategory(UCrossHairPreference::kCommandCategory);
}

} // namespace
} // namespace Quillmark
