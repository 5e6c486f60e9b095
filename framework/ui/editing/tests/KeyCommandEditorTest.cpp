/*
 * Runs the key command editor the way its user would, through its named values, typed keys and
 * answered dialogs, and compares the outcome with the command manager and the stored data. The
 * fixture registers four commands and loads a small skin with the editor's template. Most tests go
 * through run(), which opens the modal dialog and calls the test's lambda from the window script,
 * so the checks happen while the dialog is open. Alert texts and the answer to give are file-level
 * variables, because the alert handler is a lambda without captures.
 */
#include "base/core/runtime/Alert.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/commands/GAlternateKeySets.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/keycommands/UKeyCodeEdit.h"
#include "ui/editing/keycommands/GCommandEditController.h"
#include "ui/editing/keycommands/GCommandInformer.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The names tie the controls to the controller: "searchText", "showMacros" and the others are
// looked up by name. The "macroControls" view of the first template has a template of its own
// under the same name.
constexpr const char8* kEditorSkin = R"(<skin>
<templates>
  <template name="KeyCommands" size="0,0,600,430">
    <view name="commandTree" size="0,0,300,300"/>
    <view name="keyList" size="310,0,450,100"/>
    <view name="keyInput" size="310,110,450,130"/>
    <edit name="searchText" size="310,140,450,160"/>
    <view name="altKeySetList" size="310,170,450,260"/>
    <button name="showMacros" title="Show Macros" size="460,0,560,20"/>
    <view name="macroControls" size="0,310,600,400"/>
    <button name="ok" title="OK" size="500,405,590,425"/>
  </template>
  <template name="macroControls" size="0,0,600,90">
    <view name="macroView" size="0,0,300,90"/>
  </template>
</templates>
</skin>)";

// One question as the handler received it. The texts are copied, since the handler gets them as
// plain pointers.
struct Alert {
    std::u16string text;
    std::u16string yes;
};
// In the order asked; cleared for each test, and within a test that wants to count afresh.
std::vector<Alert> alerts;
// The button the next questions answer with: 1 the first (yes), 2 Cancel.
int32 editorAlertAnswer = 1;

// Commands Edit/Copy (Ctrl+C), Edit/Paste (Ctrl+V), Track/Copy Track, Track/Delete; the
// skin with the editor's template; dialogs answered at once, alerts recorded; the settings
// in a temporary folder.
class KeyCommandEditor : public ::testing::Test {
protected:
    KeyCommandEditor()
    {
        app.application.createDefaultSchemes();
        // Set before an editor runs, so that the key commands file and the alternate sets are
        // written to the temporary folder.
        platform::setApplicationDataFolder(folder.path());
        UScheme::setControlCreator(UScheme::kTextButton, [](const URect& rect, int32, UValue* value, const char16* title) {
            return adoptRef<UView>(new UTextButton(rect, value, title, 0));
        });
        // The length is passed without the terminating null.
        holder.loadDescriptionFromText(kEditorSkin, int32(std::strlen(kEditorSkin)));
        alerts.clear();
        editorAlertAnswer = 1;
        previousAlerts = setAlertBoxHandler([](const char16* text, int32, const char16* yes, const char16*,
                                                const char16*, bool*) {
            // A missing button title arrives as null, from which a u16string can't be built, so it
            // is recorded as empty.
            alerts.push_back({ text, yes ? yes : u"" });
            return editorAlertAnswer;
        });
        wasScripted = ModalAnswerPolicy::setScripted(true);
        // The manager is shared by the process, so commands left in it are removed first. The
        // tests rely on exactly these four, and the search test also on their order.
        manager().removeAll();
        manager().registerCommand("Edit", "Copy", u"Copy", UKeyCode(u'c', 0, UKeyCode::kCtrl), nullptr);
        manager().registerCommand("Edit", "Paste", u"Paste", UKeyCode(u'v', 0, UKeyCode::kCtrl), nullptr);
        // An empty UKeyCode registers the command without a key.
        manager().registerCommand("Track", "Copy Track", u"Copy Track", UKeyCode(), nullptr);
        manager().registerCommand("Track", "Delete", u"Delete", UKeyCode(), nullptr);
    }
    // Restores what the constructor and the tests changed outside the fixture. The body runs
    // before the members are destroyed, so the folder and the application still exist here.
    ~KeyCommandEditor() override
    {
        ModalAnswerPolicy::setWindowScript({});
        ModalAnswerPolicy::setScripted(wasScripted);
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
        setAlertBoxHandler(previousAlerts);
        manager().setMacrosEnabled(false);
        manager().removeAll();
        // The remembered command is shared as well, and an editor selects it on opening. Left at
        // "Paste", it would change where the next editor starts.
        GCommand::rememberedCommand().setCategory("");
        GCommand::rememberedCommand().setName("");
        platform::setApplicationDataFolder({});
    }

    static GCommandManager& manager() { return *GCommandManager::instance(); }

    // Runs the editor; play acts in the open dialog, which then closes with its default
    // button, "ok".
    void run(const std::function<void(GCommandEditController&)>& play)
    {
        // Held in a member and not a local, so that a test can still question the editor after the
        // dialog has closed.
        editor = adoptRef(new GCommandEditController(&manager()));
        // The script may be called more than once; this flag lets the test's part run a single
        // time.
        bool played = false;
        ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
            // A name dialog opened by the test's part arrives here too. It is looked for before
            // the check on played, which would otherwise turn it away without its text.
            if (window.isTypeOf("UCommonDialog", true)) {
                if (UView* edit = textEditIn(window))
                    static_cast<UTextEdit*>(edit)->setText(typedName);
                return false;
            }
            if (!window.isTypeOf("UModalDialog", true) || played)
                return false;
            // Set before the call, because play() can open a name dialog, which enters this script
            // again while play() is still running.
            played = true;
            play(*editor);
            return false;
        });
        editor->runModal(GCommandEditController::kDialogStyle, GCommandEditController::kTitle);
        // The script refers to locals of this call and must be gone before they are.
        ModalAnswerPolicy::setWindowScript({});
        // Without this check a dialog that failed to open would pass the test, as none of the
        // lambda's checks would have run.
        EXPECT_TRUE(played) << "the dialog was shown";
    }

    // Depth-first search for the first text edit below root; root itself is not tested. Null when
    // there is none.
    static UView* textEditIn(UView& root)
    {
        for (int32 i = 0; root.getSubviewAt(i); ++i) {
            UView* child = root.getSubviewAt(i);
            if (child->isTypeOf("UTextEdit", true))
                return child;
            if (UView* found = textEditIn(*child))
                return found;
        }
        return nullptr;
    }
    // The ASSERT inside ends this helper but not the calling test, which goes on with its next
    // line.
    static void press(GCommandEditController& controller, const char8* name)
    {
        UValue* pressed = controller.findValue(name);
        ASSERT_NE(pressed, nullptr) << name;
        // As a push button: the press is told, the release is not.
        pressed->setValue(1);
        pressed->notifyTarget();
        // Back to 0 without a notice, so that a second press of the same button is a change from 0
        // to 1 again.
        pressed->setValue(0);
    }
    // Sets the text and tells the controller in one step, so the search runs as if the user had
    // typed.
    static void type(GCommandEditController& controller, const char16* text)
    {
        controller.findValue("searchText")->setTextNotify(text, true);
    }
    static std::string text(GCommandEditController& controller, const char8* name)
    {
        String value;
        controller.findValue(name)->toText(value);
        return value.narrowText();
    }
    static std::string focused(GCommandEditController& controller)
    {
        GCommand* command = controller.focusedCommand();
        return command ? std::string(command->getName().narrowText()) : std::string("(none)");
    }
    // A null list gives an empty result, like a list without rows.
    static std::vector<std::string> rows(UStringListValue* list)
    {
        std::vector<std::string> out;
        for (int32 i = 0; list && i < list->countStrings(); ++i)
            out.push_back(String(list->getString(i)).narrowText());
        return out;
    }
    // Asks the manager and not the dialog, so it shows what is really assigned. Two keys read
    // "Ctrl+V,Ctrl+C", and a command without keys reads "".
    static std::string keysOf(const char8* category, const char8* name)
    {
        CmArray keys;
        manager().getKeys(category, name, keys);
        std::string joined;
        for (CmObject* item : keys) {
            String key;
            static_cast<GKeyCommand*>(item)->getKey().toString(key, false);
            joined += (joined.empty() ? "" : ",") + std::string(key.narrowText());
        }
        return joined;
    }
    // The command tree is edited by entry, so the command is looked up in the manager first and
    // its entry then found by that object.
    static GTreeEntry* entryOf(GCommandEditController& controller, const char8* category, const char8* name)
    {
        return controller.getCommandInformer()->getTree()->findEntryOfObject(manager().findCommand(category, name));
    }

    // Members are destroyed in reverse order: the editor goes first and the application last.
    AppTest::ApplicationFixture app;
    TestSupport::TemporaryFolder folder;
    UIWizard holder;
    AlertBoxHandler previousAlerts = nullptr;
    bool wasScripted = true;
    OPtr<GCommandEditController> editor;
    // What the user types into a name dialog.
    const char16* typedName = u"";
};

// Follows Ctrl+C from Copy to Paste. The keys of Paste go from "Ctrl+V" to "Ctrl+V,Ctrl+C", then
// "Ctrl+C", then "Ctrl+V", each step building on the one before.
TEST_F(KeyCommandEditor, AKeyOwnedByAnotherCommandMovesOnlyWhenTheUserAgrees)
{
    run([&](GCommandEditController& c) {
        ASSERT_TRUE(c.selectCommand(manager().findCommand("Edit", "Paste")));
        EXPECT_EQ(rows(c.getKeyListValue()), (std::vector<std::string> { "Ctrl+V" })) << "the selection fills the list";

        // Typing a key fills the input and shows its owner but assigns nothing; that takes the
        // assign button.
        c.getKeyInput()->onKeyDown(UKeyCode(u'c', 0, UKeyCode::kCtrl));
        EXPECT_EQ(text(c, "assignedCommand"), "Edit - Copy") << "the owner is shown as the key is typed";
        editorAlertAnswer = 2;
        press(c, "assignKeyCommand");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(String(alerts[0].text.c_str()).narrowText(),
            std::string("\"Ctrl+C\" is already used as key command by \"Edit->Copy\".\n"
                        "Do you want to reassign this existing key command?"));
        EXPECT_EQ(alerts[0].yes, u"Assign");
        EXPECT_EQ(keysOf("Edit", "Copy"), "Ctrl+C") << "Cancel keeps it";

        editorAlertAnswer = 1;
        press(c, "assignKeyCommand");
        // Consent moves the key instead of sharing it: Copy loses it, and Paste gets it after the
        // key it had.
        EXPECT_EQ(keysOf("Edit", "Copy"), "");
        EXPECT_EQ(keysOf("Edit", "Paste"), "Ctrl+V,Ctrl+C");
        EXPECT_EQ(rows(c.getKeyListValue()), (std::vector<std::string> { "Ctrl+V", "Ctrl+C" }));
        EXPECT_EQ(text(c, "assignedCommand"), "Edit - Paste");

        // Two questions are on record by now, the cancelled one and the agreed one, so the list is
        // emptied before checking that no third is asked.
        alerts.clear();
        press(c, "assignKeyCommand");
        EXPECT_TRUE(alerts.empty()) << "a key the command has already is not asked for";
        EXPECT_EQ(keysOf("Edit", "Paste"), "Ctrl+V,Ctrl+C");

        // Row 0 is "Ctrl+V", so removing the selected key must leave "Ctrl+C".
        c.getKeyListValue()->setValue(0);
        press(c, "removeKeyCommand");
        EXPECT_EQ(keysOf("Edit", "Paste"), "Ctrl+C") << "the selected row's key goes";
        // The reset also drops the assigned Ctrl+C: the keys become those given at registration
        // and are not merged with the current ones.
        press(c, "resetCurrent");
        EXPECT_EQ(keysOf("Edit", "Paste"), "Ctrl+V") << "the default keys come back";
    });
    EXPECT_TRUE(editor->isModified());
}

// The tree holds Copy and Paste under Edit, then Copy Track and Delete under Track. The expected
// hits follow that order, and each search starts from the command the last one focused.
TEST_F(KeyCommandEditor, SearchFindsTheNextMatchingCommandAndWrapsOnce)
{
    run([&](GCommandEditController& c) {
        type(c, u"copy");
        EXPECT_EQ(focused(c), "Copy") << "\"*copy*\", regardless of case";
        press(c, "search");
        EXPECT_EQ(focused(c), "Copy Track");
        press(c, "search");
        EXPECT_EQ(focused(c), "Copy") << "wrapped to the top";
        // The text fits both "Copy Track" and the category "Track", whose first command is the
        // same one, so either match ends here.
        type(c, u"trac");
        EXPECT_EQ(focused(c), "Copy Track");
        type(c, u"nothing");
        EXPECT_EQ(focused(c), "Copy Track") << "no match moves nothing";
        // No command title contains this text, so the hit has to come from the category.
        type(c, u"Edit");
        EXPECT_EQ(focused(c), "Copy") << "a category title selects its first command";
    });
}

TEST_F(KeyCommandEditor, NewMacrosTakeTheNextFreeNumberAndStepsJoinTheSelectedMacro)
{
    // Switched on before the dialog opens, as the macro part depends on it; the fixture's
    // destructor switches it off.
    manager().setMacrosEnabled(true);
    run([&](GCommandEditController& c) {
        EXPECT_TRUE(c.checkCondition("macroCommands"));
        EXPECT_FALSE(c.areMacrosShown()) << "the macro controls start hidden";
        press(c, "showMacros");
        EXPECT_TRUE(c.areMacrosShown());
        // Two presses, to force a name clash: the first macro is "New Command", the second has to
        // become "New Command 01".
        press(c, "newMacro");
        press(c, "newMacro");
        EXPECT_NE(manager().findCommand(GMacroCommand::kCategory, "New Command"), nullptr);
        // A static_cast leaves null as null, so the check after it still catches a missing macro.
        auto* second = static_cast<GMacroCommand*>(manager().findCommand(GMacroCommand::kCategory, "New Command 01"));
        ASSERT_NE(second, nullptr);
        ASSERT_TRUE(c.selectCommand(manager().findCommand("Edit", "Copy")));
        // Copy is the focused command and the second macro the selected one. Focusing a command in
        // the tree must not change which macro receives it.
        press(c, "addToMacro");
        ASSERT_EQ(second->countCommands(), 1) << "the new macro is the selected one";
        EXPECT_EQ(std::string(second->commandAt(0)->getName().narrowText()), "Copy");
    });
}

TEST_F(KeyCommandEditor, WithTheStoreColumnOnlyTheMarkedCommandsAreStored)
{
    // Lists the stored command names, category by category. getSubList() hands out the next
    // sublist with each call and null at the end, so both loops repeat the same call to advance.
    auto storedCommands = [](FAttributes& tree) {
        std::vector<std::string> names;
        // Rewinding makes the walk start at the first category, wherever an earlier read of the
        // list stopped.
        tree.rewindList("Categories");
        for (OPtr<FAttributes> category = adoptRef(tree.getSubList("Categories")); category;
             category = adoptRef(tree.getSubList("Categories"))) {
            category->rewindList("Commands");
            for (OPtr<FAttributes> command = adoptRef(category->getSubList("Commands")); command;
                 command = adoptRef(category->getSubList("Commands"))) {
                String name;
                command->getString("Name", name);
                names.push_back(name.narrowText());
            }
        }
        return names;
    };
    run([&](GCommandEditController& c) {
        FAttributes everything;
        EXPECT_TRUE(c.collectStoredKeys(everything));
        // Includes Copy Track and Delete, which have no key.
        EXPECT_EQ(storedCommands(everything).size(), 4u) << "hidden column: every command";

        // Shows the store column, and from then on the marks decide what is stored.
        c.findValue("storageFilter")->setValueNotify(1, true);
        GCommandInformer* informer = c.getCommandInformer();
        ASSERT_FALSE(informer->isStoreHidden());
        // Each collection gets a tree of its own, so that results of an earlier call can't mix in.
        FAttributes none;
        EXPECT_FALSE(c.collectStoredKeys(none)) << "nothing marked";
        GTreeViewerBase* viewer = c.getCommandTreeView()->getViewer();
        // An edit in the store column marks the command. The first letter selects the category:
        // 'P' for Paste in Edit, otherwise Track.
        for (const char8* name : { "Paste", "Delete" }) {
            GTreeEntry* entry = entryOf(c, name[0] == 'P' ? "Edit" : "Track", name);
            ASSERT_TRUE(informer->beginEdit(entry, URect(), GCommandInformer::kStoreColumn, viewer, 0));
        }
        // Refused, so Copy stays unmarked; the comparison below would show it if it had been
        // marked.
        EXPECT_FALSE(informer->beginEdit(entryOf(c, "Edit", "Copy"), URect(), 1, viewer, 0)) << "another column";
        FAttributes marked;
        EXPECT_TRUE(c.collectStoredKeys(marked));
        // One command from each category, in the order of the tree.
        EXPECT_EQ(storedCommands(marked), (std::vector<std::string> { "Paste", "Delete" }));

        c.findValue("storageFilter")->setValueNotify(0, true);
        EXPECT_TRUE(informer->isStoreHidden());
    });
}

TEST_F(KeyCommandEditor, AlternateSetsStoreTheMarkedCommandsAndLoadAndGoFromTheirList)
{
    // Set before the dialog runs, because storing a set asks for its name and the window script
    // types this text.
    typedName = u"Marked";
    run([&](GCommandEditController& c) {
        c.findValue("storageFilter")->setValueNotify(1, true);
        GCommandInformer* informer = c.getCommandInformer();
        ASSERT_TRUE(informer->beginEdit(entryOf(c, "Edit", "Paste"), URect(), GCommandInformer::kStoreColumn,
            c.getCommandTreeView()->getViewer(), 0));
        press(c, "storeAlternateSet");
        EXPECT_EQ(rows(c.getAlternateSetValue()), (std::vector<std::string> { "Marked" }));
        FAttributes stored;
        // Reads set 0 back from the store instead of trusting the dialog's list. It has the same
        // nesting of categories and commands as the collected keys above.
        ASSERT_TRUE(GAlternateKeySets::read(0, stored));
        stored.rewindList("Categories");
        OPtr<FAttributes> category = adoptRef(stored.getSubList("Categories"));
        ASSERT_TRUE(category);
        category->rewindList("Commands");
        OPtr<FAttributes> command = adoptRef(category->getSubList("Commands"));
        ASSERT_TRUE(command);
        String name;
        command->getString("Name", name);
        EXPECT_EQ(std::string(name.narrowText()), "Paste");
        // The call moves on to the next command, so null means that Paste was the last one.
        EXPECT_FALSE(adoptRef(category->getSubList("Commands"))) << "only the marked command";

        // Takes the key away behind the dialog's back, so that loading the set has something to
        // restore.
        manager().unassignKeys("Edit", "Paste");
        c.getAlternateSetValue()->setValue(0);
        press(c, "loadAlternateSet");
        EXPECT_EQ(keysOf("Edit", "Paste"), "Ctrl+V") << "the set's keys are back";

        // The set is still selected from the load, so both delete presses refer to it: first
        // cancelled, then confirmed.
        editorAlertAnswer = 2;
        press(c, "deleteAlternateSet");
        EXPECT_EQ(rows(c.getAlternateSetValue()).size(), 1u) << "Cancel keeps the set";
        editorAlertAnswer = 1;
        press(c, "deleteAlternateSet");
        EXPECT_TRUE(rows(c.getAlternateSetValue()).empty());
        EXPECT_EQ(alerts.back().text, u"Do you want to remove this key command set?");
    });
}

TEST_F(KeyCommandEditor, TheKeyInputCapturesKeysButLeavesTabAndTheModifiersAlone)
{
    // Tested on its own, without the dialog, by calling onKeyDown() directly.
    UKeyCodeEdit input(URect(0, 0, 100, 20));
    // The text is what the input shows after the key, which for a refused key is still the
    // previous one.
    struct Case {
        UKeyCode key;
        bool captured;
        const char* text;
    };
    // The order matters, since the cases share one input: the first sets "Ctrl+A", and the six
    // refused keys after it must leave that in place. F1 is refused alone but taken with Shift;
    // Tab is refused alone and with Shift but taken with Ctrl.
    const Case cases[] = {
        { UKeyCode(u'a', 0, UKeyCode::kCtrl), true, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kTabKey, 0), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kTabKey, UKeyCode::kShift), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kF1Key, 0), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kPageDownKey, 0), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kShiftKey, UKeyCode::kShift), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kCtrlKey, 0), false, "Ctrl+A" },
        { UKeyCode(0, UKeyCode::kF1Key, UKeyCode::kShift), true, "Shift+F1" },
        { UKeyCode(0, UKeyCode::kTabKey, UKeyCode::kCtrl), true, "Ctrl+Tab" },
    };
    for (const Case& c : cases) {
        // False tells the caller that the key was not used, which leaves Tab free to move the
        // focus.
        EXPECT_EQ(input.onKeyDown(c.key), c.captured) << c.text;
        String shown;
        input.getKeyText(shown);
        EXPECT_EQ(std::string(shown.narrowText()), c.text);
    }
}

TEST_F(KeyCommandEditor, TabInTheKeyInputMovesTheFocus)
{
    run([&](GCommandEditController& c) {
        UKeyCodeEdit* input = c.getKeyInput();
        UDesktop* desktop = UDesktop::instance();
        desktop->setFocus(input);
        // Makes sure that the input really has the focus; otherwise the later check that the focus
        // is elsewhere would prove nothing.
        ASSERT_EQ(desktop->getFocus().getFocusView(), input);
        // Sent through the application's controller and not to the input directly, so the key
        // takes its normal way: the input declines it, then the focus moves.
        EXPECT_TRUE(app.controller.dispatchKeyDown(UKeyCode(0, UKeyCode::kTabKey, 0)));
        EXPECT_NE(desktop->getFocus().getFocusView(), input);
        // An unbound key shows that Tab was passed on without being captured first.
        EXPECT_FALSE(input->getKey().isBound());
    });
}

TEST_F(KeyCommandEditor, TheManagerOpensTheEditorAndOkWritesTheKeyCommandsFile)
{
    const std::filesystem::path file = std::filesystem::path(folder.path()) / "Key Commands.xml";
    // Makes Paste the command the editor should start with, to be checked after it closes.
    manager().findCommand("Edit", "Paste")->remember();
    // Title of the dialog as seen by the script. It stays empty if no window opens, which the
    // second half depends on. The test sets its own script instead of calling run(), because here
    // the manager creates the editor.
    std::string shownFirst;
    // The user clicks OK.
    ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        shownFirst = String(window.getName()).narrowText();
        UControl* ok = findControlByTag(&window, GCommandEditController::kOk);
        EXPECT_NE(ok, nullptr);
        // EXPECT does not stop the lambda, and ASSERT can't be used in one that returns a value,
        // so a missing button has to be skipped by hand.
        if (ok) {
            ok->getValueObject()->setValue(1);
            ok->getValueObject()->notifyTarget();
        }
        return false;
    });
    manager().editKeyCommands();
    EXPECT_EQ(shownFirst, "Key Commands");
    EXPECT_TRUE(std::filesystem::exists(file)) << "written at once, nothing changed";
    EXPECT_EQ(std::string(GCommand::rememberedCommand().getName().narrowText()), "Paste")
        << "the remembered command was selected and is remembered again";

    // Removed so that a file found at the end could only come from the second call.
    std::filesystem::remove(file);
    UIWizard other;
    // 7 is the length of "<skin/>", a skin that holds no templates.
    other.loadDescriptionFromText("<skin/>", 7);
    UIWizard::setCurrent(&other);
    // The script is still installed and would fill this again if a dialog came up.
    shownFirst.clear();
    manager().editKeyCommands();
    EXPECT_TRUE(shownFirst.empty()) << "no template, no dialog";
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
