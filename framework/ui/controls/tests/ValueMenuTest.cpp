/*
 * Checks that a value object can stand for the choice in a menu, and that a menu can be built from
 * a value and shown as a popup. The first group works on UMenuValue, whose integer is either a
 * position among the flattened entries or an entry's tag. The second group builds menus with
 * ValueMenus::makeValueMenu() and then runs popups, where a script supplies the picked item.
 * Recording targets and dependents gather what the values send out, so whole message lists are
 * compared as well as final values.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/application/menus/IMenuContainer.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/menus/ValueMenus.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/tests/SwitchTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

// A menu of the titles, tagged with the numbers; "~-~" makes a separator of its tag.
OPtr<UMenu> menuOf(const std::vector<std::pair<std::u16string, int32>>& entries)
{
    OPtr<UMenu> menu = adoptRef(new UMenu);
    for (const auto& [title, tag] : entries)
        menu->addCommandItem(title.c_str(), tag, nullptr);
    return menu;
}

std::string shownText(UValue& value)
{
    String text;
    value.toText(text);
    return text.narrowText();
}

TEST(MenuValue, PositionsSpanTheFlatEntriesAndKeepTheIntegerWhenTheMenuEmpties)
{
    OPtr<UMenu> menu = menuOf({ { u"a", 0 }, { u"b", 0 } });
    OPtr<UMenu> sub = adoptRef(new UMenu(u"more"));
    sub->addCommandItem(u"c", 0, nullptr);
    // take() hands the sub-menu's reference over to the parent menu, so sub is not used after this
    // line.
    menu->addItem(sub.take());
    OPtr<UMenuValue> value = adoptRef(new UMenuValue(menu));
    EXPECT_EQ(value->getMin(), 0);
    EXPECT_EQ(value->getMax(), 2) << "the sub-menu's entry counts, the sub-menu does not";
    EXPECT_TRUE(menu->hasFlags(UMenuItem::kNoMnemonic));
    // With a at 0, b at 1 and c at 2, the 7 is pulled back to 2.
    value->setValue(7);
    EXPECT_EQ(value->getValue(), 2) << "positions are kept in the range";
    EXPECT_EQ(shownText(*value), "c");

    // The range is worked out again by updateRange() after the menu has changed. With no entries
    // it becomes 0 to -1, and the old 2 stays although it now lies outside, so a position may have
    // no entry; its text is then the " - " placeholder.
    menu->removeAllItems();
    IMenuValue* face = nullptr;
    ASSERT_EQ(value->queryInterface(IMenuValue::iid, reinterpret_cast<void**>(&face)), kResultOk);
    face->updateRange();
    // queryInterface() gave out a counted reference, which has to be given back.
    face->release();
    EXPECT_EQ(value->getMin(), 0);
    EXPECT_EQ(value->getMax(), -1);
    EXPECT_EQ(value->getValue(), 2) << "the integer is not touched";
    EXPECT_EQ(shownText(*value), " - ");
}

TEST(MenuValue, TagsSpanEveryTagWithSeparatorsAndAreNeverClamped)
{
    OPtr<UMenu> menu = menuOf({ { u"ten", 10 }, { u"twenty", 20 } });
    menu->addSeparator();
    OPtr<UMenu> sub = adoptRef(new UMenu(u"more"));
    sub->addCommandItem(u"fifteen", 15, nullptr);
    // Were the sub-menu's own tag counted, the maximum would be 99. The tags that count are 10,
    // 20, 15 and the separator's 0.
    sub->setTag(99);
    menu->addItem(sub.take());
    OPtr<UMenuValue> value = adoptRef(new UMenuValue(menu, UMenuValue::kUseTags));
    EXPECT_EQ(value->getMin(), 0) << "the separator's tag counts";
    EXPECT_EQ(value->getMax(), 20) << "a sub-menu gives its entries' tags, not its own";
    value->setValue(15);
    EXPECT_EQ(shownText(*value), "fifteen");
    value->setValue(0);
    EXPECT_EQ(shownText(*value), " - ") << "a separator names nothing";
    // The range is 0 to 20, yet 1234 stays; only the text shows that no entry matches.
    value->setValue(1234);
    EXPECT_EQ(value->getValue(), 1234);
    EXPECT_EQ(shownText(*value), " - ");

    // A value without a menu is allowed. In tag mode its range is 0 to 0, unlike the 0 to -1 of
    // the emptied menu in position mode.
    OPtr<UMenuValue> empty = adoptRef(new UMenuValue(nullptr, UMenuValue::kUseTags));
    EXPECT_EQ(empty->getMin(), 0);
    EXPECT_EQ(empty->getMax(), 0);
    EXPECT_EQ(shownText(*empty), " - ");
}

TEST(MenuValue, TextsAndStepsChooseEntriesAndTellTheTarget)
{
    // By position low is 2 and high is 4; by tag they are 10 and 30. The separators sit at both
    // kinds of edge: two before the first entry and one between the entries.
    OPtr<UMenu> menu = menuOf({ { u"~-~", 1 }, { u"~-~", 2 }, { u"low", 10 }, { u"~-~", 3 }, { u"high", 30 } });
    for (uint32 flags : { 0u, UMenuValue::kUseTags }) {
        SCOPED_TRACE(flags);
        bool tags = flags != 0;
        RecordingTarget target;
        OPtr<UMenuValue> value = adoptRef(new UMenuValue(menu, flags));
        value->setTarget(&target, 0, false);
        value->setText(u"high");
        EXPECT_EQ(value->getValue(), tags ? 30 : 4);
        value->setText(u"HIGH");
        // The tag pass is the one that proves this. In the position pass 4 is already the current
        // value, so reading the text as a number would go unnoticed there.
        value->setText(u"4");
        EXPECT_EQ(value->getValue(), tags ? 30 : 4) << "titles compare exactly; numbers are not read";
        value->decrement();
        EXPECT_EQ(shownText(*value), "low") << "the separator between is skipped";
        value->decrement();
        EXPECT_EQ(shownText(*value), "low") << "only separators before it: nothing changes";
        // The first step goes from low to high; the second finds no further entry and leaves the
        // value.
        value->increment();
        value->increment();
        EXPECT_EQ(shownText(*value), "high") << "nothing past the end";
        // Only real changes reach the target: high by its text, low by the first step down, high
        // by the first step up. The unmatched texts and the steps that found no entry add nothing.
        EXPECT_EQ(target.values, (tags ? std::vector<int32> { 30, 10, 30 } : std::vector<int32> { 4, 2, 4 }));
    }
    OPtr<UMenuValue> unknownTag = adoptRef(new UMenuValue(menu, UMenuValue::kUseTags));
    unknownTag->setValue(77);
    unknownTag->increment();
    EXPECT_EQ(unknownTag->getValue(), 77) << "a tag without entry does not step";
}

TEST(MenuValue, IsMadeByClassIdAndFoundBehindProxiesAndClones)
{
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(UMenuValue::kClassId)));
    ASSERT_TRUE(made);
    for (const char8* name : { "UMenuValue", "UIntValue", "UValue", "CmObject", "FObject" })
        EXPECT_TRUE(made->isTypeOf(name, true)) << name;
    auto* value = static_cast<UMenuValue*>(made.get());
    // One made by the factory starts in position mode with an empty menu, not with a null one.
    EXPECT_EQ(value->getMenuFlags(), 0u);
    EXPECT_EQ(value->getMenuObject()->countItems(), 0);
    EXPECT_EQ(ClassFactory::instance()->createObject("UMenuValue"), nullptr) << "not known by name";

    IMenuValue* face = nullptr;
    ASSERT_EQ(value->queryInterface(IMenuValue::iid, reinterpret_cast<void**>(&face)), kResultOk);
    face->setUseTags(true);
    EXPECT_TRUE(face->usesTags());
    EXPECT_EQ(face->getMenu(), value->getMenuObject()->asContainer());
    face->release();

    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    // An empty proxy yields null. Once it is filled, the inner menu value itself comes back, not
    // the proxy.
    EXPECT_EQ(UMenuValue::fromValue(proxy), nullptr);
    proxy->setValueObject(value);
    EXPECT_EQ(UMenuValue::fromValue(proxy), value);
    OPtr<UIntValue> plain = adoptRef(new UIntValue);
    EXPECT_EQ(UMenuValue::fromValue(plain), nullptr);
    EXPECT_EQ(UMenuValue::fromValue(nullptr), nullptr);

    // Tag mode was switched on through the interface above, so 5 is kept although the menu is
    // empty.
    value->setValue(5);
    OPtr<UMenuValue> copy = adoptRef(static_cast<UMenuValue*>(value->clone()));
    EXPECT_EQ(copy->getMenuObject(), value->getMenuObject()) << "the menu is shared";
    EXPECT_EQ(copy->getValue(), 5);
    EXPECT_TRUE(copy->usesTags());
}

TEST(ValueMenu, ARangeGivesOneEntryPerIntegerWithOuterSeparatorsHidden)
{
    // The null ends the list, so the range is 0 to 3. The separators stand at the two ends, where
    // they divide nothing; they are hidden rather than left out, which keeps item index and
    // integer equal.
    const char16* texts[] = { u"~-~", u"a", u"b", u"~-~", nullptr };
    OPtr<UStringListValue> value = adoptRef(new UStringListValue(texts));
    value->setValue(2);
    RecordingDependent dependent;
    // Added after setValue(2), so the dependent can only hear changes made from here on, while the
    // menu is built.
    value->addDependent(&dependent);
    value->setImmediate(true);
    RecordingTarget target;
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(value, &target, 0, false);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->countItems(), 4);
    std::vector<bool> hidden, checked;
    for (int32 i = 0; i < 4; ++i) {
        UMenuItem* item = menu->getItem(i);
        hidden.push_back(item->isHidden());
        checked.push_back(item->isChecked());
        EXPECT_EQ(item->getTag(), i);
        EXPECT_EQ(item->getTarget(), &target);
    }
    EXPECT_EQ(hidden, (std::vector<bool> { true, false, false, true }));
    EXPECT_EQ(checked, (std::vector<bool> { false, false, true, false }));
    EXPECT_EQ(menu->getItem(1)->getTitle().compare(ConstString(u"a")), 0);
    EXPECT_TRUE(menu->hasFlags(UMenuItem::kNoMnemonic));
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_TRUE(dependent.messages.empty()) << "building the menu changes nothing the dependents hear";

    // The last argument leaves out the check mark that item 2 had in the menu above.
    OPtr<UMenu> unchecked = ValueMenus::makeValueMenu(value, nullptr, 0, true);
    EXPECT_FALSE(unchecked->getItem(2)->isChecked());
    EXPECT_EQ(ValueMenus::makeValueMenu(nullptr, nullptr, 0, false), nullptr);
}

TEST(ValueMenu, ColumnsBreakEveryNthEntryOrAreLeftToTheMenu)
{
    // Twelve entries in columns of 5 break at indices 5 and 10, which the loop notes counted from
    // 1.
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 11));
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(value, nullptr, 5, false);
    std::vector<int32> breaks;
    for (int32 i = 0; i < menu->countItems(); ++i) {
        if (menu->getItem(i)->hasFlags(UMenuItem::kColumnBreak))
            breaks.push_back(i + 1);
    }
    EXPECT_EQ(breaks, (std::vector<int32> { 6, 11 })) << "the 6th and the 11th entries start columns";
    // A column length of 5 marks single entries and leaves the menu's own flag off; a length of 1
    // sets the flag on the menu itself.
    EXPECT_FALSE(menu->hasFlags(UMenuItem::kColumnBreak));
    EXPECT_TRUE(ValueMenus::makeValueMenu(value, nullptr, 1, false)->hasFlags(UMenuItem::kColumnBreak));
}

TEST(ValueMenu, AMenuValueGivesItsOwnMenuWithOnlyTheCurrentEntryChecked)
{
    OPtr<UMenu> own = menuOf({ { u"a", 10 }, { u"b", 20 } });
    OPtr<UMenuValue> value = adoptRef(new UMenuValue(own, UMenuValue::kUseTags));
    value->setValue(10);
    OPtr<UMenu> first = ValueMenus::makeValueMenu(value, nullptr, 3, false);
    EXPECT_EQ(first.get(), own.get());
    EXPECT_TRUE(own->getItem(0)->isChecked());
    // Both calls return the same shared menu, so the second one has to clear the mark that the
    // first one set.
    value->setValue(20);
    OPtr<UMenu> second = ValueMenus::makeValueMenu(value, nullptr, 3, false);
    EXPECT_FALSE(own->getItem(0)->isChecked()) << "the previous choice is no longer marked";
    EXPECT_TRUE(own->getItem(1)->isChecked());
    // The four holders are own, the UMenuValue, first and second.
    EXPECT_EQ(ViewTests::refCount(own), 4u) << "one reference for each caller";
}

TEST(ValueMenu, APopupSetsTheChoiceInAnEditBracketAndBracketsTheMenuValue)
{
    MenuTest::Recording recording;
    struct Target : RecordingTarget {
        int32 handleMessage(FMessage& message) override
        {
            // This message comes before the popup opens, so an entry added here can still be shown
            // and picked. It becomes item 2, with tag 40.
            if (message.isMessage(UMenuValue::kBeforePopupMessage)) {
                auto* value = static_cast<UMenuValue*>(message.getObject(UMenuValue::kValueAttribute));
                value->getMenuObject()->addCommandItem(u"late", 40, nullptr);
            }
            return RecordingTarget::handleMessage(message);
        }
    } target;
    OPtr<UMenu> own = menuOf({ { u"a", 10 }, { u"b", 20 } });
    OPtr<UMenuValue> value = adoptRef(new UMenuValue(own, UMenuValue::kUseTags | UMenuValue::kPopupMessages));
    value->setTarget(&target, 0, false);
    value->setValue(10);
    value->setEditNotify(true);
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(2); };
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    // The popup is given the proxy, so the menu value has to be found behind it.
    proxy->setValueObject(value);
    // The result is the picked position, 2, while the value takes the tag of that entry.
    EXPECT_EQ(UOptionMenu::popupValueMenu(UPoint(5, 5), *proxy, 0, false), 2);
    EXPECT_EQ(value->getValue(), 40) << "the entry added before the popup is chosen by its tag";
    EXPECT_EQ(value->getMax(), 40) << "the range follows the menu around the popup";
    EXPECT_EQ(target.messages, (std::vector<std::string> { "MenuValueBeforePopup", "MenuValueAfterPopup" }));
    EXPECT_EQ(target.values, (std::vector<int32> { 10, 40, 40 })) << "begin, the choice, end";

    // In the range 3 to 9, item 2 stands for 3 + 2 = 5.
    OPtr<UIntValue> plain = adoptRef(new UIntValue(3, 9));
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(2); };
    EXPECT_EQ(UOptionMenu::popupValueMenu(UPoint(5, 5), *plain, 0, true), 2);
    EXPECT_EQ(plain->getValue(), 5) << "the minimum plus the chosen position";
    // Without an answer nothing is picked: the result is -1 and the value keeps its 5.
    recording.script().popupAnswer = nullptr;
    EXPECT_EQ(UOptionMenu::popupValueMenu(UPoint(5, 5), *plain, 0, false), -1);
    EXPECT_EQ(plain->getValue(), 5);

    // Once started, controls reach the popup through their hook.
    OneTimeProcedure::runInit(50);
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(1); };
    EXPECT_EQ(ControlServices::showValueMenu(UPoint(5, 5), *plain, 0, false), 1);
    EXPECT_EQ(plain->getValue(), 4);
}

} // namespace
} // namespace Quillmark::ControlTests
