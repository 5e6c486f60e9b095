/*
 * Checks how preference items move a value between the item itself, the stored defaults and the
 * copy that an editor's control works on. bind() ties an item to a section and key, loading and
 * saving carry the value across that tie, and createEditor(), apply() and endEdit() frame an
 * editing session. A static application state plays the program behind the items: its callback
 * fills values from that state or takes them over, and logs its calls. The fixture resets the
 * state before a test and removes the test section after it, so stored keys do not leak into the
 * next test.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNPath.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/paths/UPathSelectorView.h"
#include "ui/controls/preferences/GPathPreference.h"
#include "ui/controls/preferences/GPrefBoolValue.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::PreferenceItemTests {

constexpr const char8* kSection = "PreferenceItemsTest";

// The application state that the callbacks of the items mirror, and what they were told.
struct Application {
    static inline int32 level = 0;
    static inline std::vector<std::pair<int32, int32>> calls; // (flag, value)

    // The flag gives the direction: kFill copies level into the value, any other flag copies the
    // value into level. The entry is logged before either step, so a fill is recorded with the
    // value's old content: with level 4 and a value of 0 the entry is (kFill, 0).
    static void callback(UValue* value, int32 flag)
    {
        calls.emplace_back(flag, value->getValue());
        if (flag == GPreferenceValue::kFill)
            value->setValue(level);
        else
            level = value->getValue();
    }
};

struct PreferenceItems : ::testing::Test {
    PreferenceItems()
    {
        OneTimeProcedure::runInit(50);
        Application::level = 0;
        Application::calls.clear();
    }
    ~PreferenceItems() override { FDefaultPool::global().removeDefaults(kSection, 0); }

    static FDefaults& section() { return *FDefaultPool::global().getDefaults(kSection, 0, true); }

    ViewTests::SchemeApplication application;
};

TEST_F(PreferenceItems, AStoredValueWinsAtBindAndLoadingAppliesIt)
{
    // The key holds 7 and the item 3, so it shows who wins: bind() answers false and leaves the 7
    // alone, and after loadFromDefaults() the item holds 7 too.
    section().setInt("Level", 7);
    OPtr<GPreferenceValue> item = adoptRef(new GPreferenceValue(GPreferenceValue::kValueBox, u"Level", nullptr));
    item->getValue()->setValue(3);
    EXPECT_FALSE(item->bind(kSection, "Level")) << "the key holds a value";
    EXPECT_EQ(section().getInt("Level"), 7);
    item->loadFromDefaults();
    EXPECT_EQ(item->getValue()->getValue(), 7);

    // With no value under the key the direction turns round: bind() writes the item's 3 there and
    // answers true. The later 9 is carried over by saveToDefaults().
    OPtr<GPreferenceValue> fresh = adoptRef(new GPreferenceValue(GPreferenceValue::kValueBox, u"Fresh", nullptr));
    fresh->getValue()->setValue(3);
    EXPECT_TRUE(fresh->bind(kSection, "Fresh"));
    EXPECT_EQ(section().getInt("Fresh"), 3);
    fresh->getValue()->setValue(9);
    fresh->saveToDefaults();
    EXPECT_EQ(section().getInt("Fresh"), 9);
}

TEST_F(PreferenceItems, TheCallbackFillsTheDefaultAndTakesOverLoadedAndAppliedValues)
{
    // Has to be set before the item is built, because the constructor asks the callback for the
    // default. This 4 is also what resetToDefault() brings back further down.
    Application::level = 4;
    OPtr<GPreferenceValue> item = adoptRef(
        new GPreferenceValue(GPreferenceValue::kValueBox, u"Level", Application::callback, 55, nullptr));
    EXPECT_EQ(item->getDefaultValue()->getValue(), 4) << "the application's state at construction";
    EXPECT_EQ(item->getValue()->getTag(), 55);
    item->bind(kSection, "Level");
    section().setInt("Level", 12);
    // Drops the calls made by construction and binding, so that the count of two covers the load
    // alone.
    Application::calls.clear();
    item->loadFromDefaults();
    EXPECT_EQ(Application::level, 12);
    ASSERT_EQ(Application::calls.size(), 2u);
    EXPECT_EQ(Application::calls[0], std::make_pair(GPreferenceValue::kTakeOver, 12)) << "a temporary copy first";
    EXPECT_EQ(item->getValue()->getValue(), 12) << "then the value filled from the application";

    OPtr<UView> editor = item->createEditor(URect(0, 0, 300, 20));
    ASSERT_TRUE(editor);
    UValue* edit = item->getEditCopy();
    ASSERT_NE(edit, nullptr);
    edit->setValue(20);
    EXPECT_EQ(Application::level, 12) << "the edit copy alone changed";
    item->apply();
    EXPECT_EQ(Application::level, 20);
    // With an editor open the reset reaches the edit copy: it goes from 20 back to the 4 taken at
    // construction.
    item->resetToDefault();
    EXPECT_EQ(edit->getValue(), 4);
    // The editor view is still held here and its control goes on using the copy after the item has
    // let go of it, so the copy's link back to the item has to be cut.
    item->endEdit();
    EXPECT_EQ(item->getEditCopy(), nullptr);
    EXPECT_EQ(edit->getTarget(), nullptr) << "the control's copy no longer reaches the item";

    // The default changed by someone else: the value follows, the application is not told.
    Application::calls.clear();
    item->getDefaultValue()->applyValue(6);
    EXPECT_EQ(item->getValue()->getValue(), 6);
    EXPECT_TRUE(Application::calls.empty());
}

TEST_F(PreferenceItems, AnActionAppliesAtOnceAndApplyResetAndDefaultsLeaveItAlone)
{
    OPtr<GPreferenceValue> item
        = adoptRef(new GPreferenceValue(GPreferenceValue::kAction, u"Run", Application::callback, 1, nullptr));
    OPtr<UView> button = item->createEditor(URect(0, 0, 300, 40));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getFrame(), URect(0, 0, ViewTests::SchemeApplication::kButtonWidth, ViewTests::SchemeApplication::kButtonHeight));
    EXPECT_EQ(button->getAttach(), uint32(UView::kAttachLeft));
    // For an action no apply() is needed: applying the edit copy alone carries the 1 to the item's
    // value and, through the callback, to level.
    item->getEditCopy()->applyValue(1);
    EXPECT_EQ(item->getValue()->getValue(), 1);
    EXPECT_EQ(Application::level, 1) << "the application followed at once";
    // Value and edit copy now differ, 0 against 1, which makes a wrong step visible: an apply()
    // that copied would turn the value into 1, and a reset that worked on the copy would turn it
    // into 0.
    item->getValue()->setValue(0);
    item->apply();
    item->resetToDefault();
    EXPECT_EQ(item->getValue()->getValue(), 0);
    EXPECT_EQ(item->getEditCopy()->getValue(), 1);
}

TEST_F(PreferenceItems, EachKindMakesItsControlOnTheEditCopy)
{
    OPtr<UStringListValue> list = adoptRef(new UStringListValue);
    list->addString(u"One");
    list->addString(u"Two");
    // The last entry, kind 8 with an empty class name, is a kind without an editor, for which
    // createEditor() has to give null. The slider kinds report a plain view because their slider
    // sits inside a holder.
    const std::vector<std::pair<int32, const char*>> kinds = {
        { GPreferenceValue::kCheckBox, "UCustomCheckBox" },
        { GPreferenceValue::kTextEdit, "UTextEdit" },
        { GPreferenceValue::kOptionMenu, "UOptionMenu" },
        { GPreferenceValue::kValueBox, "UValueBox" },
        { GPreferenceValue::kSliderRow, "UView" },
        { GPreferenceValue::kSliderFrame, "UView" },
        { GPreferenceValue::kAction, "UTextButton" },
        { GPreferenceValue::kPassword, "UPasswordDisplay" },
        { 8, "" },
    };
    for (const auto& [kind, viewClass] : kinds) {
        SCOPED_TRACE(kind);
        UValue* value = kind == GPreferenceValue::kOptionMenu ? static_cast<UValue*>(list.get()) : nullptr;
        // The item takes over one reference to a value passed in. The added one pays for that, so
        // list keeps its own and is not released twice.
        if (value)
            value->addRef();
        OPtr<GPreferenceValue> item = adoptRef(new GPreferenceValue(kind, u"Title", value));
        item->setUnit(u"ms");
        OPtr<UView> control = item->createEditor(URect(0, 0, 400, 30));
        if (!*viewClass) {
            EXPECT_FALSE(control);
            continue;
        }
        ASSERT_TRUE(control);
        EXPECT_STREQ(control->getClassName(), viewClass);
        ASSERT_NE(item->getEditCopy(), nullptr);
        EXPECT_NE(item->getEditCopy(), item->getValue());
    }
}

TEST_F(PreferenceItems, TheSliderKindsLayOutTheirParts)
{
    OPtr<GPreferenceValue> row = adoptRef(new GPreferenceValue(GPreferenceValue::kSliderRow, u"Speed", nullptr));
    OPtr<UView> wide = row->createEditor(URect(0, 0, 400, 20));
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->getSubviewCount(), 4) << "min, slider, max and the title";
    UView* slider = wide->getSubviewAt(1);
    EXPECT_STREQ(slider->getClassName(), "USlider");
    // With a label width of 100 the slider is 154 wide: it spans 20 to 174, and the maximum's text
    // starts at 177.
    const int32 sliderWidth = 2 * GPreferenceValue::labelWidth() - 46;
    EXPECT_EQ(slider->getFrame(), URect(20, 0, 20 + sliderWidth, 20));
    EXPECT_EQ(static_cast<UControl*>(slider)->getValueObject(), row->getEditCopy());
    EXPECT_EQ(wide->getSubviewAt(2)->getFrame().left, 20 + sliderWidth + 3);
    // This width ends 25 after the left edge of the maximum, at 202 for a label width of 100, so
    // the title is left out instead of being cut off.
    OPtr<UView> narrow = row->createEditor(URect(0, 0, 20 + sliderWidth + 3 + 20 + 5, 20));
    EXPECT_EQ(narrow->getSubviewCount(), 3) << "no room for the title";

    OPtr<GPreferenceValue> framed = adoptRef(new GPreferenceValue(GPreferenceValue::kSliderFrame, u"Depth", nullptr));
    OPtr<UView> holder = framed->createEditor(URect(5, 5, 400, 100));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->getSubviewCount(), 1);
    // The framed kind nests one level deeper than the row: the holder has one child, the frame,
    // and the parts are children of that frame.
    UView* frame = holder->getFirstSubview();
    EXPECT_STREQ(frame->getClassName(), "UFrame");
    ASSERT_EQ(frame->getSubviewCount(), 2);
    EXPECT_STREQ(frame->getSubviewAt(1)->getClassName(), "UTextDisplay");
}

TEST_F(PreferenceItems, StorageNamesAndTipIds)
{
    GPreference item(u"Item");
    String text;
    EXPECT_FALSE(item.storageName(text));
    EXPECT_FALSE(item.tipId(text));
    item.bind("Mixer", "Width");
    // Both names come from the same pair but are joined differently: the storage name puts section
    // and key directly together, the tip id separates them with slashes after a fixed first part.
    ASSERT_TRUE(item.storageName(text));
    EXPECT_STREQ(text.narrowText(), "MixerWidth");
    ASSERT_TRUE(item.tipId(text));
    EXPECT_STREQ(text.narrowText(), "Preference/Mixer/Width");
    // A key set this way stands without a section: "Mixer" drops out of both names, although
    // bind() had set it before.
    item.setKey("Width");
    ASSERT_TRUE(item.tipId(text));
    EXPECT_STREQ(text.narrowText(), "Preference/Width");
    ASSERT_TRUE(item.storageName(text));
    EXPECT_STREQ(text.narrowText(), "Width");
    EXPECT_FALSE(item.createEditor(URect(0, 0, 10, 10)));
}

TEST_F(PreferenceItems, AMissingTextKeyEmptiesTheText)
{
    OPtr<GPreferenceValue> item = adoptRef(new GPreferenceValue(GPreferenceValue::kTextEdit, u"Name", nullptr));
    auto* text = static_cast<UStringValue*>(item->getValue());
    EXPECT_EQ(std::u16string(text->getString().wideText()), u"Name") << "a text value holding the title";
    ASSERT_TRUE(item->bind(kSection, "Name"));
    EXPECT_EQ(std::u16string(section().getString("Name")), u"Name");
    // Takes the stored text away from under a bound item. Loading then has to clear the item's
    // text; keeping "Name" would hide that the key is gone.
    section().remove("Name");
    item->loadFromDefaults();
    EXPECT_TRUE(text->getString().isEmpty());
}

TEST_F(PreferenceItems, ABoolItemStoresOneOrZeroAndReadsAnyOtherNumberAsTrue)
{
    // The item works on this variable through its address, so the variable has to outlive the
    // item. Declared first, it is destroyed last.
    bool shown = true;
    OPtr<GPrefBoolValue> item = adoptRef(new GPrefBoolValue(u"Show", &shown));
    EXPECT_EQ(item->getValue()->getValue(), 1);
    ASSERT_TRUE(item->bind(kSection, "Show"));
    EXPECT_EQ(section().getInt("Show"), 1);
    item->getValue()->applyValue(0);
    EXPECT_FALSE(shown) << "the bool follows its value";
    item->saveToDefaults();
    EXPECT_EQ(section().getInt("Show"), 0);
    // Any number but 0 counts as true, and the item does not keep it: after loading the 5 its
    // value reads 1.
    section().setInt("Show", 5);
    item->loadFromDefaults();
    EXPECT_TRUE(shown);
    EXPECT_EQ(item->getValue()->getValue(), 1);

    OPtr<FAttributes> preset = adoptRef(new FAttributes);
    // A preset works on the bool directly: the state 1 is stored, and restoring a 0 switches the
    // variable off without a load from the defaults.
    ASSERT_TRUE(item->storeAttributes(*preset));
    EXPECT_EQ(preset->getInt64Value(GPrefBoolValue::kStateAttribute), 1);
    preset->setInt64(GPrefBoolValue::kStateAttribute, 0);
    item->restoreAttributes(*preset);
    EXPECT_FALSE(shown);
}

TEST_F(PreferenceItems, APathItemIgnoresAndReplacesAnObjectThatIsNoPath)
{
    OPtr<FNPath> folder = adoptRef(new FNPath(u"/tmp/projects", FPath::kFolder));
    section().setObject("Folder", new UStringValue(u"not a path"));
    // The item works on this very path object and not on a copy, which is why the checks after
    // apply() and resetToDefault() can look at folder.
    OPtr<GPathPreference> item = adoptRef(new GPathPreference(u"Projects", folder.get()));
    EXPECT_TRUE(item->bind(kSection, "Folder")) << "no path under the key: the path goes there";
    CmObject* stored = section().getObject("Folder", "FNPath");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(*static_cast<FNPath*>(stored) == *folder);

    // Puts a wrong object under the key again, now behind a bound item, to test loading and saving
    // apart: loading keeps the item's path, saving overwrites the object.
    section().setObject("Folder", new UStringValue(u"not a path"));
    item->loadFromDefaults();
    EXPECT_TRUE(*item->getPath() == FNPath(u"/tmp/projects", FPath::kFolder)) << "the other object is ignored";
    item->saveToDefaults();
    EXPECT_NE(section().getObject("Folder", "FNPath"), nullptr) << "and replaced";

    OPtr<UView> editor = item->createEditor(URect(0, 0, 300, 20));
    ASSERT_TRUE(editor);
    // The height of 20 asked for is not kept: the editor grows to two button heights.
    EXPECT_EQ(editor->getFrame().bottom, 2 * ViewTests::SchemeApplication::kButtonHeight);
    UPathSelectorView* selector = item->getEditorControl();
    ASSERT_EQ(selector, editor.get());
    *selector->getPath() = FNPath(u"/tmp/other", FPath::kFolder);
    EXPECT_TRUE(*folder == FNPath(u"/tmp/projects", FPath::kFolder)) << "the selector edits a copy";
    item->apply();
    EXPECT_TRUE(*folder == FNPath(u"/tmp/other", FPath::kFolder));
    // The reset takes effect without another apply(): folder returns to the path it had when the
    // item was built, and the open selector follows.
    item->resetToDefault();
    EXPECT_TRUE(*folder == FNPath(u"/tmp/projects", FPath::kFolder));
    EXPECT_TRUE(*selector->getPath() == *folder);
    item->endEdit();
    EXPECT_EQ(item->getEditorControl(), nullptr);
}

} // namespace Quillmark::PreferenceItemTests
