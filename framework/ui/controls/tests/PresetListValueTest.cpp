/*
 * Exercises UPresetListValue over small lists of LevelObject presets. The fixture builds a list
 * with one sub-list; tests make values, drive them with calls such as setValue, storePreset and
 * renameCurrentPreset, and read back the index, the target, the list's names and the recorded
 * alerts. One flat index runs through it all: -1 for no preset, then the presets, then a separator
 * and the extension commands. ChangeCounter, RecordingHook and LevelHandler play the dependent,
 * the menu extension and the data handler. Names and alert answers are scripted before the call
 * that asks for them.
 */
#include "base/core/object/ClassFactory.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/ValueMenus.h"
#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/controls/presets/UPresetControllerHook.h"
#include "ui/controls/tests/PresetTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"

#include <gtest/gtest.h>

// The preset list value: its index space and texts, applying presets in each mode, the
// name rules of storing and renaming, the menus and the extension commands.

namespace Quillmark::PresetTests {
namespace {

// Counts the changes the value tells its dependents.
struct ChangeCounter : CmObject {
    // Other messages are ignored and the sender is not looked at, so all values that share one
    // counter add to the same number.
    void notify(CmObject*, int32 message) override
    {
        if (message == UValue::kChanged)
            ++changes;
    }
    int32 changes = 0;
};

// A menu extension with three commands that records what it is asked to run.
class RecordingHook : public CmObject, public IPresetHook {
public:
    QM_REFCOUNT_METHODS(CmObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // IPresetHook is answered here and other ids go on to CmObject, so the hook can be reached
        // through both of its bases.
        if (answerInterface<IPresetHook>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    int32 getCommandCount() override { return 3; }
    const char16* getCommandTitle(int32 index) override
    {
        // The array, the bound below and getCommandCount must change together. A larger bound
        // alone would read past the array, and a larger count alone would offer commands whose
        // title is null.
        static const char16* titles[] = { u"one", u"two", u"three" };
        return index >= 0 && index < 3 ? titles[index] : nullptr;
    }
    bool executeCommand(int32 index, CmObject* target, IPresetDataHandler*) override
    {
        // The index is recorded unchecked. Both vectors grow in the same call, so executed[n] and
        // targets[n] belong together.
        executed.push_back(index);
        targets.push_back(target);
        return true;
    }
    std::vector<int32> executed;
    // Plain addresses for comparison; the hook takes no reference, so they must not be followed
    // once the target may be gone.
    std::vector<CmObject*> targets;
};

// Keeps the handler's state as a LevelObject.
class LevelHandler : public IPresetDataHandler {
public:
    // The new object's reference passes to the caller. Null plays a handler that cannot deliver
    // its state, which has to end a store.
    CmObject* createPresetData(CmObject*) override { return refuse ? nullptr : new LevelObject(level); }
    // The unchecked cast holds as long as the presets come from createPresetData above; a list
    // with other object types must not be paired with this handler.
    void applyPresetData(CmObject*, CmObject* data) override { applied.push_back(static_cast<LevelObject*>(data)->level); }
    int32 level = 0;
    bool refuse = false;
    std::vector<int32> applied;
};

// GoogleTest builds a new fixture for each test, so presets added or removed in one test do not
// show up in the next.
struct PresetValueFixture : PresetFixture {
    // A, B, then the sub-list "S" with C: indexes 0, 1 and 2.
    PresetValueFixture()
    {
        list = makeLevelList(u"Levels", { { u"A", 10 }, { u"B", 20 } });
        // The list holds the sub-list's only reference.
        subList = list->newSubList(u"S");
        subList->addPreset(new LevelObject(30), u"C", true, -1);
    }
    OPtr<UPresetListValue> valueOver(CmObject* target, uint16 mode = UPresetListValue::kCloneMode)
    {
        // The value takes the list that is set at this moment. A test that wants another list has
        // to assign it before calling valueOver.
        OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(target, list, mode));
        value->setImmediate(true);
        // Registered after construction, so anything sent while the value first matches its target
        // is not counted. The counter is a fixture member and outlives the values held in test
        // bodies.
        value->addDependent(&changes);
        return value;
    }
    // The cast needs a target that is a LevelObject. Tests fetch the target again after a choice
    // instead of keeping an older pointer, because the object behind it may have been exchanged.
    LevelObject* targetOf(UPresetListValue& value) { return static_cast<LevelObject*>(value.getTarget()); }

    OPtr<FPresetList> list;
    // Borrowed pointer, good only while the first list lives. A test that assigns another list
    // must not use it afterwards.
    FPresetList* subList = nullptr;
    ChangeCounter changes;
};

TEST_F(PresetValueFixture, PresetsAreNumberedLevelByLevelAndShownWithTheirSubListsName)
{
    // Both presets are added after S exists, yet they take 2 and 3: a list's own presets are
    // numbered before those of its sub-lists, which moves C from 2 to 4.
    list->addPreset(new LevelObject(40), nullptr, true, -1);
    list->addPreset(new LevelObject(50), u"E", true, -1);
    OPtr<UPresetListValue> value = valueOver(nullptr);
    EXPECT_EQ(value->getMin(), -1);
    EXPECT_EQ(value->getMax(), 4);
    EXPECT_EQ(value->getPresetCount(), 5);
    // The offset is the flat index of the sub-list's first preset. Four own presets fill 0 to 3,
    // so S starts at 4; null gives -1.
    EXPECT_EQ(value->getListOffset(subList), 4);
    EXPECT_EQ(value->getListOffset(nullptr), -1);

    struct Case {
        int32 index;
        uint16 flags;
        const char16* text;
    };
    // The unnamed preset gets its text from its position, counted from one: index 2 reads "Preset
    // 3". A preset in a sub-list carries that list's name in front unless the flag drops it.
    const Case cases[] = {
        { -1, 0, u"-" },
        { 0, 0, u"A" },
        { 2, 0, u"Preset 3" },
        { 3, 0, u"E" },
        { 4, 0, u"S - C" },
        { 4, UPresetListValue::kNoSubListPrefix, u"C" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        OPtr<UPresetListValue> shown = adoptRef(new UPresetListValue(nullptr, list, nullptr, c.flags));
        // Turning notifications off lifts getMin to 0, but setValue must still take -1: the first
        // case expects "-" and not the text of index 0.
        shown->setNotify(false);
        shown->setValue(c.index);
        EXPECT_EQ(valueText(*shown), c.text);
    }
    value->setNoPresetText(u"none");
    EXPECT_EQ(valueText(*value), u"none");
}

TEST_F(PresetValueFixture, ChoosingAPresetAppliesACloneToTheTargetAndTheTargetsChangesAreMatched)
{
    // Level 20 equals the stored state of B, so the value finds index 1 by comparing states, not
    // names.
    OPtr<LevelObject> live = adoptRef(new LevelObject(20));
    OPtr<UPresetListValue> value = valueOver(live);
    EXPECT_EQ(value->getValue(), 1) << "the start matches the target without a change";
    EXPECT_EQ(changes.changes, 0);

    value->setValue(0);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(changes.changes, 1);
    LevelObject* applied = targetOf(*value);
    EXPECT_EQ(applied->level, 10);
    EXPECT_NE(applied, list->getPresetObject(0)) << "a clone is applied, the stored state stays";

    applied->level = 99;
    value->setValue(0);
    EXPECT_EQ(targetOf(*value)->level, 10) << "the current preset again is applied again";
    EXPECT_EQ(changes.changes, 1) << "without a change message";

    // Writing level tells nobody. The explicit changed call is what makes the value compare its
    // target with the presets again.
    targetOf(*value)->level = 20;
    targetOf(*value)->changed(UValue::kChanged);
    EXPECT_EQ(value->getValue(), 1) << "the target's change finds the equal preset";
    targetOf(*value)->level = 30;
    targetOf(*value)->changed(UValue::kChanged);
    EXPECT_EQ(value->getValue(), -1) << "sub-lists are not searched";
    // The three messages are the choice of 0, the match with B at 1 and the fall to -1; applying 0
    // a second time added none.
    EXPECT_EQ(changes.changes, 3);

    // Listing the choices with notifications off neither applies nor offers -1.
    targetOf(*value)->level = 77;
    value->setNotify(false);
    EXPECT_EQ(value->getMin(), 0);
    String text;
    value->textForValue(2, text);
    EXPECT_EQ(textOf(text), u"S - C");
    value->setNotify(true);
    // No preset has level 77, so any preset applied while the texts were listed would show here as
    // another level.
    EXPECT_EQ(targetOf(*value)->level, 77);
    EXPECT_EQ(value->getValue(), -1);
}

TEST_F(PresetValueFixture, ThePopupMenuOfTheValueOffersNoEntryForNone)
{
    OPtr<UPresetListValue> value = valueOver(nullptr);
    // Notifications are off only while the menu is built. The range is then 0 to 2, which gives
    // the three entries A, B and C; starting at -1 would add a fourth in front and shift the tags
    // against the item positions.
    value->setNotify(false);
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(value, nullptr, 0, false);
    value->setNotify(true);
    ASSERT_EQ(menu->countItems(), 3);
    EXPECT_EQ(textOf(menu->getItem(0)->getTitle()), u"A");
    EXPECT_EQ(menu->getItem(0)->getTag(), 0);
}

TEST_F(PresetValueFixture, AttributesAndHandlerModesStoreAndApplyTheirOwnObjects)
{
    OPtr<LevelObject> live = adoptRef(new LevelObject(5));
    OPtr<FPresetList> stored = adoptRef(new FPresetList(u"Attrs"));
    OPtr<UPresetListValue> byAttributes = adoptRef(new UPresetListValue(live, stored, UPresetListValue::kAttributesMode));
    ScriptedNames names;
    // The second name is there so that the second store fails through the target's refusal and not
    // through a missing name.
    names.names = { u"five", u"refused" };
    byAttributes->setNameCallback(&names);
    ASSERT_TRUE(byAttributes->storePreset(nullptr));
    EXPECT_TRUE(stored->getPresetObject(0)->isTypeOf("FAttributes", true));
    // The level moves away from the stored 5, so reading 5 at the end can only come from the
    // attributes.
    live->level = 8;
    live->refuseStore = true;
    EXPECT_FALSE(byAttributes->storePreset(nullptr)) << "a target that refuses ends the store";
    EXPECT_EQ(presetNames(*stored), (std::vector<std::u16string> { u"five" }));
    byAttributes->setValue(-1);
    byAttributes->setValue(0);
    EXPECT_EQ(live->level, 5) << "the target restores itself from the attributes";

    // The value gets this handler by address. Being declared first, the handler is destroyed after
    // the value that uses it.
    LevelHandler handler;
    handler.level = 3;
    OPtr<FPresetList> handled = adoptRef(new FPresetList(u"Handled"));
    OPtr<UPresetListValue> byHandler = adoptRef(new UPresetListValue(live, handled, &handler, 0x20));
    EXPECT_EQ(byHandler->getPresetFlags(), UPresetListValue::kRecursiveMenu | UPresetListValue::kHandlerMode);
    names.names = { u"three" };
    byHandler->setNameCallback(&names);
    ASSERT_TRUE(byHandler->storePreset(nullptr));
    handler.refuse = true;
    EXPECT_FALSE(byHandler->storePreset(nullptr));
    byHandler->setValue(-1);
    byHandler->setValue(0);
    // A single entry shows that neither storing nor choosing -1 calls applyPresetData; only the
    // choice of index 0 does.
    EXPECT_EQ(handler.applied, (std::vector<int32> { 3 }));
}

TEST_F(PresetValueFixture, AMissingStoredObjectIsReportedAndLeavesNoPreset)
{
    // The entry without an object takes index 2, ahead of C in the sub-list. Choosing it raises an
    // alert with one button, falls back to -1 and leaves the target's level at 1.
    list->addPreset(nullptr, u"Empty", true, -1);
    OPtr<LevelObject> live = adoptRef(new LevelObject(1));
    OPtr<UPresetListValue> value = valueOver(live);
    value->setValue(2);
    EXPECT_EQ(value->getValue(), -1);
    ASSERT_EQ(recordedAlerts().size(), 1u);
    EXPECT_EQ(recordedAlerts()[0].message, u"Preset is invalid!");
    EXPECT_EQ(recordedAlerts()[0].title1, u"OK");
    EXPECT_EQ(recordedAlerts()[0].title2, u"");
    EXPECT_EQ(live->level, 1);
}

TEST_F(PresetValueFixture, StoringAsksForAFreeNameAndOverwritesOnlyWritablePresetsInPlace)
{
    OPtr<LevelObject> live = adoptRef(new LevelObject(1));
    OPtr<UPresetListValue> value = valueOver(live);
    ScriptedNames names;
    value->setNameCallback(&names);

    names.names = { u"New" };
    // Level 1 matches no preset, so nothing is current and the store goes into the top list. New
    // takes index 2 and C moves on to 3.
    ASSERT_TRUE(value->storePreset(nullptr));
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B", u"New" }));
    EXPECT_EQ(value->getValue(), 2) << "the new preset is current";
    EXPECT_NE(list->getPresetObject(2), live.get()) << "a clone of the target is kept";

    value->setValue(1);
    // The target came from B and is changed to 21. Finding 21 under A afterwards shows that an
    // overwrite keeps the target's present state, whichever preset was current.
    targetOf(*value)->level = 21;
    names.names = { u"A" };
    ASSERT_TRUE(value->storePreset(nullptr));
    EXPECT_EQ(names.overwriteAsked, (std::vector<std::u16string> { u"A" }));
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B", u"New" })) << "replaced at its place";
    EXPECT_EQ(static_cast<LevelObject*>(list->getPresetObject(0))->level, 21);
    EXPECT_EQ(value->getValue(), 0);

    names.allowOverwrite = false;
    names.names = { u"B" };
    EXPECT_FALSE(value->storePreset(nullptr));
    // The script holds one empty name. The first call uses it up, so the second call finds no name
    // left.
    names.names = { u"" };
    EXPECT_FALSE(value->storePreset(nullptr)) << "an empty name from the owner ends the store";
    EXPECT_FALSE(value->storePreset(nullptr)) << "so does a cancelled name";
    // With a name callback set, the refused overwrite, the empty name and the cancelled one all
    // end without an alert.
    EXPECT_TRUE(recordedAlerts().empty());

    // Index 3 is C, since New now stands before it. Deep is appended behind C in the same sub-list
    // and becomes 4.
    value->setValue(3);
    names.names = { u"Deep" };
    ASSERT_TRUE(value->storePreset(nullptr)) << "stored into the list of the current preset";
    EXPECT_EQ(presetNames(*subList), (std::vector<std::u16string> { u"C", u"Deep" }));
    EXPECT_EQ(value->getValue(), 4);
}

TEST_F(PresetValueFixture, WithoutOwnerTheNameDialogAndTheOverwriteQuestionDecide)
{
    OPtr<LevelObject> live = adoptRef(new LevelObject(1));
    OPtr<UPresetListValue> value = valueOver(live);
    value->setValue(0);

    // The dialog proposes the current writable preset's name; the question offers to
    // overwrite it.
    alertAnswers() = { 2 };
    // The argument is the dialog's title; with null, as further down, the title is "Type In Preset
    // Name". Answer 2 picks the alert's second button, Cancel, so nothing is stored.
    EXPECT_FALSE(value->storePreset(u"Save"));
    ASSERT_EQ(recordedAlerts().size(), 1u);
    EXPECT_EQ(recordedAlerts()[0].message, u"There already is a preset named\n\"A\"!\nDo you want to overwrite it?");
    EXPECT_EQ(recordedAlerts()[0].title1, u"Overwrite");
    EXPECT_EQ(recordedAlerts()[0].title2, u"Cancel");
    EXPECT_EQ(modalAnswers(), (std::vector<std::string> { "Modal window \"Save\" answered with its default button" }));

    // The level differs from the stored 10, so the check below can tell a real overwrite from one
    // that left A as it was.
    targetOf(*value)->level = 11;
    alertAnswers() = { 1 };
    ASSERT_TRUE(value->storePreset(nullptr));
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B" }));
    EXPECT_EQ(static_cast<LevelObject*>(list->getPresetObject(0))->level, 11);
    EXPECT_EQ(modalAnswers().back(), "Modal window \"Type In Preset Name\" answered with its default button");

    // Without a current preset the proposal is empty: the scripted answer cannot change, so
    // the dialog is not asked again.
    value->setValue(-1);
    // Alerts and dialogs pile up over the test; they are cleared so that the counts below cover
    // the last store alone.
    recordedAlerts().clear();
    modalAnswers().clear();
    EXPECT_FALSE(value->storePreset(nullptr));
    EXPECT_EQ(modalAnswers().size(), 1u);
    EXPECT_TRUE(recordedAlerts().empty());
}

TEST_F(PresetValueFixture, RenamingKeepsReadOnlyPresetsAndRefusesTakenNames)
{
    OPtr<FPresetList> named = makeLevelList(u"Named", { { u"A", 1 }, { u"Fixed", 2 }, { u"C", 3 } }, { u"Fixed" });
    // Assigned before valueOver, which reads the fixture's list. The local pointer keeps the list
    // at hand for the checks on its names.
    list = named;
    OPtr<UPresetListValue> value = valueOver(nullptr);
    EXPECT_FALSE(value->renameCurrentPreset(u"X")) << "no current preset";

    value->setValue(0);
    EXPECT_TRUE(value->renameCurrentPreset(u"A"));
    EXPECT_TRUE(recordedAlerts().empty()) << "the same name changes nothing";
    // Both alert answers are tried because a rename onto a taken name has no way to overwrite:
    // whichever button is chosen, the call returns false.
    for (int32 answer : { 1, 2 }) {
        alertAnswers() = { answer };
        EXPECT_FALSE(value->renameCurrentPreset(u"C"));
    }
    ASSERT_EQ(recordedAlerts().size(), 2u);
    EXPECT_EQ(recordedAlerts()[0].message, u"There already is a preset named\n\"C\"!\nIt is read only. You cannot overwrite it!");
    EXPECT_EQ(recordedAlerts()[0].title1, u"OK");

    // The choice of a preset above has already been counted, so only the difference shows that the
    // rename sends exactly one message.
    int32 before = changes.changes;
    EXPECT_TRUE(value->renameCurrentPreset(u"Z"));
    EXPECT_EQ(changes.changes, before + 1);
    EXPECT_EQ(valueText(*value), u"Z");
    EXPECT_TRUE(value->renameCurrentPreset(nullptr)) << "the scripted dialog answers the old name";

    value->setValue(1);
    EXPECT_FALSE(value->isCurrentPresetWritable());
    EXPECT_FALSE(value->renameCurrentPreset(u"Other"));
    // The result is true and the selection drops to -1 although Fixed stays in the list, so
    // callers cannot take true as proof that a preset is gone.
    EXPECT_TRUE(value->removeCurrentPreset());
    EXPECT_EQ(value->getValue(), -1);
    EXPECT_EQ(presetNames(*named), (std::vector<std::u16string> { u"Z", u"Fixed", u"C" })) << "a read-only preset stays";
    value->setValue(0);
    // Z is writable and really goes. The presets behind it move up by one, which puts Fixed at
    // index 0.
    EXPECT_TRUE(value->removeCurrentPreset());
    EXPECT_EQ(presetNames(*named), (std::vector<std::u16string> { u"Fixed", u"C" }));
    EXPECT_FALSE(value->removeCurrentPreset());
}

TEST_F(PresetValueFixture, SelectingByNameIsExactAndTheMenusCarryTheFlatIndexes)
{
    OPtr<UPresetListValue> value = valueOver(nullptr);
    // Unlike matching by state, the search by name also looks into sub-lists and finds C at 2.
    // Case counts: "a" does not find A, and a miss clears the selection.
    value->setText(u"C");
    EXPECT_EQ(value->getValue(), 2);
    value->setText(u"a");
    EXPECT_EQ(value->getValue(), -1);
    String name;
    EXPECT_FALSE(value->getCurrentPresetName(name));

    value->setValue(1);
    // Without kRecursiveMenu the items are S, A, B, so an item's position is not its preset index.
    // The tag holds the flat index: B is item 2 with tag 1.
    OPtr<UMenu> levels = value->buildPresetMenu();
    ASSERT_EQ(levels->countItems(), 3);
    UMenu* sub = levels->getItem(0)->getSubMenu();
    ASSERT_NE(sub, nullptr) << "sub-lists first";
    EXPECT_EQ(textOf(sub->getTitle()), u"S");
    EXPECT_EQ(sub->getItem(0)->getTag(), 2);
    EXPECT_EQ(levels->getItem(2)->getTag(), 1);
    EXPECT_TRUE(levels->getItem(2)->hasFlags(UMenuItem::kChecked));
    EXPECT_FALSE(levels->getItem(1)->hasFlags(UMenuItem::kChecked));

    OPtr<UPresetListValue> recursive = adoptRef(new UPresetListValue(nullptr, list, nullptr, UPresetListValue::kRecursiveMenu));
    OPtr<UMenu> tree = recursive->buildPresetMenu();
    ASSERT_EQ(tree->countItems(), 3);
    EXPECT_EQ(tree->getItem(0)->getTag(), 0);
    EXPECT_EQ(tree->getItem(1)->getTag(), 1);
    ASSERT_NE(tree->getItem(2)->getSubMenu(), nullptr) << "in list order";
    EXPECT_EQ(tree->getItem(2)->getSubMenu()->getItem(0)->getTag(), 2);

    FMessage select("MenuSelect");
    // Because the tag is a flat index, the value can select C inside S without knowing which menu
    // layout the choice came from.
    select.setInt(UCommandMenuItem::kTagAttribute, 2);
    EXPECT_EQ(value->handleMessage(select), 1);
    EXPECT_EQ(value->getValue(), 2);
    FMessage other("Other");
    // An unrelated message also returns 1, so the result does not tell whether a selection took
    // place.
    EXPECT_EQ(value->handleMessage(other), 1);
}

TEST_F(PresetValueFixture, ExtensionCommandsFollowThePresetsBehindASeparator)
{
    list = makeLevelList(u"Five", { { u"1", 1 }, { u"2", 2 }, { u"3", 3 }, { u"4", 4 }, { u"5", 5 } });
    OPtr<UPresetListValue> value = valueOver(nullptr);
    OPtr<RecordingHook> hook = adoptRef(new RecordingHook);
    // The cast picks the hook's IPresetHook base, the interface under which the value calls it.
    value->addExtension(static_cast<IPresetHook*>(hook.get()));
    // Five presets fill 0 to 4, the separator takes 5 and the three commands take 6 to 8. A
    // command's own index is therefore the flat index minus the preset count minus one.
    EXPECT_EQ(value->getMax(), 8);
    value->setValue(3);

    String text;
    value->textForValue(5, text);
    EXPECT_EQ(textOf(text), u"~-~");
    value->textForValue(8, text);
    EXPECT_EQ(textOf(text), u"three");
    // Index 5 is the separator and runs nothing; 6 and 8 reach the hook as commands 0 and 2.
    value->setValue(5);
    value->setValue(6);
    value->setValue(8);
    EXPECT_EQ(hook->executed, (std::vector<int32> { 0, 2 }));
    EXPECT_EQ(hook->targets[0], value.get()) << "the value itself without a handler context";
    EXPECT_EQ(value->getValue(), 3) << "commands leave the current preset";

    OPtr<UMenu> menu = value->buildPresetMenu();
    // Five presets, one separator and three commands. With no sub-lists here, item positions and
    // tags agree.
    ASSERT_EQ(menu->countItems(), 9);
    EXPECT_TRUE(menu->getItem(5)->isSeparator());
    EXPECT_EQ(menu->getItem(6)->getTag(), 6);
    EXPECT_EQ(textOf(menu->getItem(8)->getTitle()), u"three");
}

TEST_F(PresetValueFixture, TheControllerHookRunsTheThreeCommandsOnItsOwnTarget)
{
    OPtr<LevelObject> live = adoptRef(new LevelObject(4));
    OPtr<UPresetListValue> value = valueOver(live);
    ScriptedNames names;
    names.names = { u"Hooked" };
    value->setNameCallback(&names);
    OPtr<UPresetControllerHook> plain = adoptRef(new UPresetControllerHook(value, false));
    OPtr<UPresetControllerHook> ellipsis = adoptRef(new UPresetControllerHook(value, true));
    EXPECT_EQ(std::u16string(plain->getCommandTitle(0)), u"Save Preset");
    EXPECT_EQ(std::u16string(ellipsis->getCommandTitle(0)), u"Save Preset...");
    EXPECT_EQ(std::u16string(plain->getCommandTitle(2)), u"Rename Preset");
    EXPECT_EQ(plain->getCommandTitle(3), nullptr);

    IPresetHook* face = nullptr;
    ASSERT_EQ(plain->queryInterface(IPresetHook::iid, reinterpret_cast<void**>(&face)), kResultOk);
    // Gives back the reference that queryInterface added. From here on, face is valid through the
    // reference held by plain.
    face->release();
    value->addExtension(face);
    EXPECT_TRUE(plain->executeCommand(3, nullptr, nullptr)) << "an index without command does nothing";
    EXPECT_EQ(list->countPresets(false), 2);
    // With three presets, C included, the separator is 3 and this is index 4, the save command. It
    // stores the target as Hooked and makes it current.
    value->setValue(value->getPresetCount() + 1);
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B", u"Hooked" }));
    // The count has to be read again: it is now 4, so the remove command sits at 6. The old index
    // 5 would be the save command.
    value->setValue(value->getPresetCount() + 2);
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B" }));

    OPtr<UPresetControllerHook> none = adoptRef(new UPresetControllerHook(nullptr, false));
    // The hook works on the value it was built with. The value passed here as target does not take
    // its place, so the command fails.
    EXPECT_FALSE(none->executeCommand(0, value, nullptr));
}

TEST_F(PresetValueFixture, AValueMadeByNameHasNoListAndAClonesOwnsItsTarget)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject("UPresetListValue"));
    ASSERT_NE(made, nullptr);
    // A borrowed pointer; made holds the reference and has to stay alive while byName is used.
    auto* byName = static_cast<UPresetListValue*>(CmObject::fromInterface(made));
    EXPECT_TRUE(byName->isTypeOf("UValue", true));
    // Without a list the range is empty: minimum and maximum are both -1, and storing fails
    // because there is nowhere to put a preset.
    EXPECT_EQ(byName->getMax(), -1);
    EXPECT_FALSE(byName->storePreset(nullptr));
    EXPECT_EQ(valueText(*byName), u"-");

    OPtr<LevelObject> live = adoptRef(new LevelObject(20));
    OPtr<UPresetListValue> value = valueOver(live);
    OPtr<RecordingHook> hook = adoptRef(new RecordingHook);
    value->addExtension(static_cast<IPresetHook*>(hook.get()));
    OPtr<UPresetListValue> copy = adoptRef(static_cast<UPresetListValue*>(value->clone()));
    // The original value and its target are released before the clone is used, so the checks below
    // hold only if the clone keeps what it needs itself.
    value = nullptr;
    live = nullptr;
    EXPECT_EQ(copy->getValue(), 1);
    // Three presets give a maximum of 2. Had the hook come along, its separator and commands would
    // have raised it to 6.
    EXPECT_EQ(copy->getMax(), 2) << "the clone's extension list is its own";
    copy->setValue(0);
    EXPECT_EQ(targetOf(*copy)->level, 10);
}

} // namespace
} // namespace Quillmark::PresetTests
