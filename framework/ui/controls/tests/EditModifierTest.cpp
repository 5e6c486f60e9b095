/*
 * Exercises edit modifiers from a single category of named actions up to a knob whose reset click
 * looks its keys up in the global pool. In between come a pool of categories, the preference page
 * that saves them as XML, and the editor view that gives the held keys to a selected action. A
 * helper builds the same three-action category as the starting point for the category, pool and
 * view tests. The page and knob tests work on the global pool, so they write known values first
 * and set them back at the end. The view and knob tests set the simulated keys or pointer before
 * they trigger anything, because the controls read that state.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/core/runtime/Alert.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/lists/UStringList.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/knobs/UKnob.h"
#include "ui/controls/modifiers/GEditModifierListModel.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifierPreference.h"
#include "ui/controls/modifiers/GEditModifierView.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Quillmark::ControlTests {
namespace {

constexpr int32 kShift = UKeyCode::kShift;
constexpr int32 kAlt = UKeyCode::kAlt;
constexpr int32 kCtrl = UKeyCode::kCtrl;

// Builds a fresh category per call, so a test can change its own without touching another's. The
// actions are added in an order that differs from their name order, which gives the ordering
// checks something to prove. Callers that hand the category to a pool pass on the reference with
// take().
OPtr<GEditModifiers> dragAndDrop()
{
    OPtr<GEditModifiers> category = adoptRef(new GEditModifiers("Drag & Drop"));
    category->addAction("Copy", kCtrl);
    category->addAction("Shared Copy", kShift | kCtrl);
    category->addAction("Constraint Direction", kShift);
    return category;
}

// An absent attribute comes back as "(missing)", so a failed comparison says that the name was not
// stored instead of showing an empty text.
std::string textOf(FAttributes& tree, const char8* name)
{
    String text;
    return tree.getString(name, text) ? std::string(text.narrowText()) : std::string("(missing)");
}

TEST(EditModifiers, ActionsKeepNameOrderAndStoreTheirModifierTexts)
{
    OPtr<GEditModifiers> category = dragAndDrop();
    ASSERT_EQ(category->countActions(), 3);
    EXPECT_STREQ(category->getActionName(0), "Constraint Direction");
    EXPECT_STREQ(category->getActionName(1), "Copy");
    EXPECT_STREQ(category->getActionName(2), "Shared Copy");
    // Index 3 is one past the last action: the name lookup answers null and setModifiersAt below
    // refuses the write.
    EXPECT_EQ(category->getActionName(3), nullptr);
    // An unknown name reads as 0, the same value as an action without a combination, so 0 alone
    // does not tell whether the action exists.
    EXPECT_EQ(category->getModifiers("Unknown"), 0);
    EXPECT_FALSE(category->setModifiersAt(3, kAlt));

    // Registering again overwrites the default.
    category->addAction("Copy", kAlt);
    EXPECT_EQ(category->getModifiers("Copy"), kAlt);
    // A name registered twice replaces its entry; the count would be 4 if it were added again.
    EXPECT_EQ(category->countActions(), 3);

    // Zero covers the action that has no keys at all, which must be stored as the word "none" and
    // not be left out.
    category->addAction("Constraint Direction", 0);
    IPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(category->storeAttributes(*tree));
    EXPECT_EQ(textOf(*tree, "Constraint Direction"), "none");
    EXPECT_EQ(textOf(*tree, "Copy"), "Alt");
    // The stored text names Shift before Ctrl, while the editor's display further down shows the
    // same pair as "Ctrl+Shift". A text taken from one place does not match the other.
    EXPECT_EQ(textOf(*tree, "Shared Copy"), "Shift+Ctrl");

    // The restored category starts from the defaults, where Copy is Ctrl and Constraint Direction
    // is Shift. Both differ from the stored values, so a restore that did nothing would fail the
    // checks below.
    OPtr<GEditModifiers> restored = dragAndDrop();
    ASSERT_TRUE(restored->restoreAttributes(*tree));
    EXPECT_EQ(restored->getModifiers("Constraint Direction"), 0) << "none reads back as no combination";
    EXPECT_EQ(restored->getModifiers("Copy"), kAlt);
    EXPECT_EQ(restored->getModifiers("Shared Copy"), kShift | kCtrl);
}

// A restore is judged by the combinations the whole category would end up with, including those of
// actions the tree does not mention. If two actions would share the same keys, no action changes.
TEST(EditModifiers, ARestoreThatWouldMakeAConflictLeavesTheCategoryAsItWas)
{
    struct Case {
        const char8* copy;
        const char8* sharedCopy;
        int32 expectedCopy;
        int32 expectedShared;
        const char* what;
    };
    // In the first row Shared Copy would move to Ctrl, which Copy holds, so both keep their
    // defaults. In the second, Copy would move to Shift, which Constraint Direction still holds
    // although the tree says nothing about it. In the third, both read 0, and 0 is exempt from the
    // conflict rule. In the last, Alt+Ctrl is free, so Copy takes it and Shared Copy stays as it
    // was.
    const Case cases[] = {
        { "Ctrl", "Ctrl", kCtrl, kShift | kCtrl, "two actions on Ctrl" },
        { "Shift", nullptr, kCtrl, kShift | kCtrl, "Shift is taken by the unrestored action" },
        { "none", "none", 0, 0, "two unassigned actions do not conflict" },
        { "Alt+Ctrl", nullptr, kAlt | kCtrl, kShift | kCtrl, "one changed action" },
    };
    for (const Case& c : cases) {
        OPtr<GEditModifiers> category = dragAndDrop();
        IPtr<FAttributes> tree = adoptRef(new FAttributes);
        tree->setString("Copy", String(c.copy), true);
        // A null text leaves the attribute out of the tree, so that action should keep the
        // combination it already has.
        if (c.sharedCopy)
            tree->setString("Shared Copy", String(c.sharedCopy), true);
        // A name that matches no action is passed over: it neither fails the restore nor adds a
        // fourth action.
        tree->setString("Not An Action", String("Alt"), true);
        // The result is true for the conflicting rows too, so a caller cannot learn from it that
        // the values were turned down.
        EXPECT_TRUE(category->restoreAttributes(*tree)) << c.what;
        EXPECT_EQ(category->getModifiers("Copy"), c.expectedCopy) << c.what;
        EXPECT_EQ(category->getModifiers("Shared Copy"), c.expectedShared) << c.what;
        EXPECT_EQ(category->getModifiers("Constraint Direction"), kShift) << c.what;
        EXPECT_EQ(category->countActions(), 3) << c.what;
    }
}

TEST(EditModifiers, PoolCopiesAreDeepAndRestoreOnlyKnownCategories)
{
    GEditModifierPool pool;
    pool.add(dragAndDrop().take());
    OPtr<GEditModifiers> select = adoptRef(new GEditModifiers("Select Tool"));
    select->addAction("Add", kShift);
    pool.add(select.take());
    EXPECT_EQ(pool.find("drag & drop"), nullptr) << "case-sensitive";
    ASSERT_NE(pool.find("Drag & Drop"), nullptr);

    // The clone comes back as a new reference of a more general type, hence the cast and adoptRef.
    OPtr<GEditModifierPool> copy = adoptRef(static_cast<GEditModifierPool*>(pool.clone()));
    // Changing the clone shows whether categories are shared: with a shallow copy, the original
    // pool would read Alt on the next line instead of Ctrl.
    copy->find("Drag & Drop")->addAction("Copy", kAlt);
    EXPECT_EQ(pool.find("Drag & Drop")->getModifiers("Copy"), kCtrl) << "the copy owns its categories";

    IPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(copy->storeAttributes(*tree));
    // This pool knows one of the two stored categories. "Select Tool" has a sub-tree in the
    // attributes, but restoring must not create a category for it.
    GEditModifierPool partial;
    partial.add(dragAndDrop().take());
    ASSERT_TRUE(partial.restoreAttributes(*tree));
    EXPECT_EQ(partial.count(), 1) << "the sub-tree of an unknown category is ignored";
    EXPECT_EQ(partial.find("Drag & Drop")->getModifiers("Copy"), kAlt);
}

// A file that cannot be opened yields an empty text, so the searches on the result fail as
// ordinary expectations.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The global pool is shared by every test of the program: these tests put back what they
// change.
GEditModifiers& globalDragAndDrop()
{
    GEditModifierPool& global = GEditModifierPool::global();
    // The category is added only when it is absent, because the pool outlives the test and an
    // earlier one may have put it there.
    if (!global.find("Drag & Drop"))
        global.add(dragAndDrop().take());
    GEditModifiers* category = global.find("Drag & Drop");
    // Only Copy is brought back to a known value here. A test that changes another action of this
    // category has to restore it itself.
    category->addAction("Copy", kCtrl);
    return *category;
}

TEST(EditModifiers, ThePreferencePageSavesAndLoadsTheEditModifiersFile)
{
    TestSupport::TemporaryFolder folder;
    // The variable must point to the temporary folder before the page saves, or the file would
    // land in the real configuration folder. It is declared after the folder and therefore
    // destroyed before it.
    TestSupport::ScopedVariable configuration("XDG_CONFIG_HOME", folder.path());
    GEditModifiers& category = globalDragAndDrop();
    OPtr<GEditModifierPreference> page = adoptRef(new GEditModifierPreference);
    EXPECT_EQ(page->title(), String(u"Tool Modifiers"));
    String name;
    ASSERT_TRUE(page->storageName(name));
    EXPECT_EQ(name, String(u"Edit Modifiers"));

    category.addAction("Copy", kAlt);
    page->saveToDefaults();
    // The file name is the page's storage name with ".xml" added, inside the application's folder
    // below XDG_CONFIG_HOME.
    const std::string path = folder.path() + "/quillmark/Edit Modifiers.xml";
    std::string saved = fileText(path);
    EXPECT_NE(saved.find("<EditModifiers"), std::string::npos) << saved;
    // The ampersand in the category name has to be escaped, otherwise the file would not be
    // well-formed XML.
    EXPECT_NE(saved.find("Drag &amp; Drop"), std::string::npos) << saved;
    // The quotes keep the space in the file name from splitting the argument. The check needs
    // xmllint to be installed, since a command that cannot be found gives a non-zero status as
    // well.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << saved;

    // Copy goes back to Ctrl before loading, so the Alt read afterwards can only come from the
    // file.
    category.addAction("Copy", kCtrl);
    page->loadFromDefaults();
    EXPECT_EQ(category.getModifiers("Copy"), kAlt);
    category.addAction("Copy", kCtrl);
}

// Clearing the handler in the destructor also covers a test that an ASSERT ends early; a later
// test would otherwise have its alerts answered by answerAlert.
struct EditModifierPage : ControlFixture {
    ~EditModifierPage() override { setAlertBoxHandler(nullptr); }
};

// The page edits a private copy of the pool that exists from createEditor to endEdit. apply
// carries the copy over to the global pool, and resetToDefault puts the defaults back into the
// copy.
TEST_F(EditModifierPage, TheEditorWorksOnACopyThatApplyAndResetCarryOver)
{
    GEditModifiers& category = globalDragAndDrop();
    OPtr<GEditModifierPreference> page = adoptRef(new GEditModifierPreference);
    // The first restore takes the defaults: the pool as it is now.
    IPtr<FAttributes> empty = adoptRef(new FAttributes);
    ASSERT_TRUE(page->restoreAttributes(*empty));

    OPtr<UView> editor = page->createEditor(URect(0, 0, 200, 300));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), GEditModifierPreference::kMinimumEditorWidth);
    ASSERT_NE(page->workingCopy(), nullptr);
    // This pointer refers into the working copy, so it must not be used once endEdit has dropped
    // that copy.
    GEditModifiers* edited = page->workingCopy()->find("Drag & Drop");
    ASSERT_NE(edited, nullptr);
    edited->addAction("Copy", kAlt);
    EXPECT_EQ(category.getModifiers("Copy"), kCtrl) << "nothing reaches the pool before apply";
    IPtr<FAttributes> stored = adoptRef(new FAttributes);
    ASSERT_TRUE(page->storeAttributes(*stored));
    FAttributes* sub = stored->getAttributes("Drag & Drop");
    ASSERT_NE(sub, nullptr) << "the working copy is stored while it exists";
    EXPECT_EQ(textOf(*sub, "Copy"), "Alt");

    // The reset changes the working copy in place, so the same pointer now reads Ctrl, the value
    // in the pool when the page was first restored. Copy is then set to Alt again to give apply a
    // difference to carry over.
    page->resetToDefault();
    EXPECT_EQ(edited->getModifiers("Copy"), kCtrl);
    edited->addAction("Copy", kAlt);
    page->apply();
    EXPECT_EQ(category.getModifiers("Copy"), kAlt);
    page->endEdit();
    EXPECT_EQ(page->workingCopy(), nullptr);
    category.addAction("Copy", kCtrl);
}

// The alert handler is a plain function without a context argument, so its reply and what it saw
// are kept at namespace scope.
int32 alertAnswer = 0;
int32 alertCount = 0;
String alertText;

int32 answerAlert(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    ++alertCount;
    alertText.assign(message);
    return alertAnswer;
}

TEST_F(EditModifierPage, TheEditorAssignsTheHeldKeysToTheSelectedAction)
{
    GEditModifierPool pool;
    pool.add(dragAndDrop().take());
    OPtr<GEditModifiers> select = adoptRef(new GEditModifiers("Select Tool"));
    select->addAction("Add", kShift);
    pool.add(select.take());
    OPtr<GEditModifierView> view = adoptRef(new GEditModifierView(URect(0, 0, 400, 300), pool));
    UStringList* categories = view->categoriesList();
    ASSERT_EQ(categories->getRowCount(), 2);
    EXPECT_EQ(categories->getStringAt(1), String(u"Select Tool"));
    UMatrixView* actions = view->actionList();
    EXPECT_EQ(actions->getRowCount(), 3) << "the first category is shown";
    EXPECT_EQ(actions->getSelectedIndex(), 0);
    String text;
    ASSERT_TRUE(view->listModel()->getCellText(1, text, GEditModifierListModel::kModifiersColumn));
    EXPECT_EQ(text, String(u"Ctrl"));

    categories->setSelectedIndex(1);
    // Setting the index is followed by an explicit notification, and the view is expected to show
    // the other category once that has been delivered.
    categories->getSelectionValue().notifyTarget();
    EXPECT_EQ(view->listModel()->category(), pool.find("Select Tool"));
    EXPECT_EQ(actions->getRowCount(), 1);
    categories->setSelectedIndex(0);
    categories->getSelectionValue().notifyTarget();

    // The display follows the keys held.
    platform.modifiers = kShift | kCtrl;
    // The keys are set first and the idle call comes next, because the view picks up the held keys
    // on idle. The loop below keeps the same order before it assigns.
    view->onIdle(nullptr);
    String shown;
    view->modifierDisplay()->getText(shown);
    EXPECT_EQ(shown, String(u"Ctrl+Shift")) << shown.narrowText();

    setAlertBoxHandler(answerAlert);
    GEditModifiers* drag = pool.find("Drag & Drop");
    struct Case {
        int32 row;
        int32 held;
        int32 answer;
        int32 alerts;
        int32 constraint;
        int32 copy;
        int32 shared;
        const char* what;
    };
    // The rows build on each other, as the pool is not reset between them. Row 0 is Constraint
    // Direction and row 2 is Shared Copy, by name order. Constraint Direction is cleared, then
    // asks for Ctrl, which Copy holds: Cancel keeps it at 0, and Overwrite gives it Ctrl and
    // leaves Copy at 0. Shared Copy then takes the free Alt, and assigning Alt to it again is no
    // conflict with itself.
    const Case cases[] = {
        { 0, 0, 0, 0, 0, kCtrl, kShift | kCtrl, "no key held clears without asking" },
        { 0, kCtrl, 2, 1, 0, kCtrl, kShift | kCtrl, "Cancel leaves both actions" },
        { 0, kCtrl, GEditModifierListModel::kOverwrite, 1, kCtrl, 0, kShift | kCtrl, "Overwrite clears the other" },
        { 2, kAlt, 0, 0, kCtrl, 0, kAlt, "a free combination asks nothing" },
        { 2, kAlt, 0, 0, kCtrl, 0, kAlt, "the row's own combination asks nothing" },
    };
    for (const Case& c : cases) {
        // Clearing the selection first makes c.row the single selected action, whatever the
        // previous case left selected.
        actions->deselectAll();
        actions->select(c.row);
        platform.modifiers = c.held;
        view->onIdle(nullptr);
        alertAnswer = c.answer;
        alertCount = 0;
        view->assignValue()->setValue(1);
        view->assignValue()->notifyTarget();
        EXPECT_EQ(alertCount, c.alerts) << c.what;
        EXPECT_EQ(drag->getModifiers("Constraint Direction"), c.constraint) << c.what;
        EXPECT_EQ(drag->getModifiers("Copy"), c.copy) << c.what;
        EXPECT_EQ(drag->getModifiers("Shared Copy"), c.shared) << c.what;
    }
    // The last two cases raise no alert, so the text kept here is still the one from the Overwrite
    // case, where Copy held Ctrl.
    EXPECT_GE(alertText.findNext(0, String(u"used by Copy.")), 0) << alertText.narrowText();
    ASSERT_TRUE(view->listModel()->getCellText(1, text, GEditModifierListModel::kModifiersColumn));
    // The list shows a cleared action as "(none)", unlike the stored text, which is "none".
    EXPECT_EQ(text, String(u"(none)"));
    platform.modifiers = 0;
}

constexpr uint16 kModifierLeft = IViewEventController::kPrimaryButton;

// Clicks at three o'clock of a circular knob, where a plain click sets 833.
struct ResetClick : ControlFixture {
    ResetClick() { KnobMode::set(KnobMode::kCircular); }
    ~ResetClick() override { KnobMode::set(savedMode); }
    void click(uint32 modifiers)
    {
        // The knob covers 101 by 101 points, so its centre is (50, 50) and (100, 50) lies on the
        // right edge at the same height. The simulated pointer and button are updated before each
        // event is dispatched, so that both tell the same story. The modifiers accompany the press
        // alone.
        mouse(100, 50, kModifierLeft);
        UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMousePressed, UPoint(100, 50), kModifierLeft, modifiers);
        mouse(100, 50, 0);
        UWindow::dispatchMouseEvent(shown.window.get(), UWindow::kMouseReleased, UPoint(100, 50), 0, 0);
    }
    // Clicks with modifiers on a value moved away from its default; true when it came back.
    bool resets(uint32 modifiers)
    {
        // The start value 10 is neither the default 300 nor the 833 of a plain click, so reading
        // 300 afterwards can only mean a reset.
        value->setValue(10);
        click(modifiers);
        return value->getValue() == 300;
    }
    // Member initializers run before the constructor body, so this holds the mode that was set
    // before the switch to kCircular, and the destructor can put it back.
    int16 savedMode = KnobMode::get();
    OPtr<UIntDefValue> value = adoptRef(new UIntDefValue(0, 1000, 300));
};

TEST_F(ResetClick, TheControlsResetComesFromTheGlobalPool)
{
    // The init procedures run before the lookup, which expects the controls' reset set to be in
    // the global pool already.
    OneTimeProcedure::runInit(50);
    GEditModifiers* controls = GEditModifierPool::global().find(UControl::kResetModifierSet);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->getModifiers(UControl::kResetModifierEntry), kCtrl);

    show(adoptRef(new UKnob(URect(0, 0, 101, 101), 0, value.get())));
    EXPECT_TRUE(resets(kCtrl));
    EXPECT_FALSE(resets(0)) << "a plain click";

    // The entry changes while the knob is on screen. The next click must already follow it, so the
    // keys are looked up per click and not kept from when the knob was made.
    controls->addAction(UControl::kResetModifierEntry, kAlt);
    EXPECT_FALSE(resets(kCtrl));
    EXPECT_TRUE(resets(kAlt));
    controls->addAction(UControl::kResetModifierEntry, kCtrl);
}

} // namespace
} // namespace Quillmark::ControlTests
