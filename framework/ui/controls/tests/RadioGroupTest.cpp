/*
 * Checks that one index value and a set of on/off member values stay in step, in a group view, in
 * a control that builds its own buttons and in a group of plain values without views. A change can
 * start at either end: a new index turns its member on and the others off, and a member turned on
 * writes its position to the index. The values are made immediate, so the effects can be read
 * right after each setValue() without a delivery step. Hooks set on a class, such as the layout
 * applier and the control creator, are shared by the whole program and are taken out again at the
 * end of the test that sets them.
 */
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/radio/URadioGroupControl.h"
#include "ui/controls/radio/URadioValueGroup.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark::ControlTests {
namespace {

using ViewTests::SchemeApplication;
using ViewTests::ShownWindow;

// Takes the reference over and hands it back, so it can wrap a new value in one expression.
// Without the immediate flag the tests would read members and index before the change had reached
// them.
template<class Value>
OPtr<Value> immediate(OPtr<Value> value)
{
    value->setImmediate(true);
    return value;
}

OPtr<UIntValue> onOffValue()
{
    return immediate(adoptRef(new UIntValue(0, 1)));
}

// Records the changes its values tell it and the edit states they are in meanwhile.
class Target : public CmObject {
public:
    // The cast is unchecked, so a Target may be attached to UValue objects only. An edit state is
    // recorded for any message but a value for kChanged alone, so the two lists can differ in
    // length.
    void notify(CmObject* sender, int32 message) override
    {
        auto* value = static_cast<UValue*>(sender);
        if (message == UValue::kChanged)
            told.push_back(value->getValue());
        editing.push_back(value->isEditing());
    }
    std::vector<int32> told;
    std::vector<bool> editing;
};

// A member of a group: a control on its own on/off value.
UControl* member(bool on = false)
{
    OPtr<UIntValue> value = onOffValue();
    value->setValue(on ? 1 : 0);
    return new UControl(URect(0, 0, 20, 10), nullptr, value, 0);
}

std::vector<int32> valuesOf(const URadioGroup& group)
{
    std::vector<int32> values;
    for (int32 i = 0; i < group.countMembers(); ++i)
        values.push_back(group.getMemberValue(i)->getValue());
    return values;
}

using Values = std::vector<int32>;

TEST(RadioGroup, TheMaximumGrowsWithTheMembersOrIsSetWhenAttached)
{
    // The maximum is the last member's index: the value comes with 7, drops to 0 for the empty
    // group and reaches 2 with three members.
    OPtr<UIntValue> value = immediate(adoptRef(new UIntValue(0, 7)));
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(URect(0, 0, 100, 30), nullptr, value, 0, -1));
    EXPECT_EQ(group->getMax(), 0) << "over a value without target";
    for (int i = 0; i < 3; ++i)
        group->addSubview(member());
    EXPECT_EQ(group->getMax(), 2);

    ShownWindow shown;
    OPtr<UIntValue> late = immediate(adoptRef(new UIntValue(0, 7)));
    // With kMaximumOnAttach the members leave the given 7 alone, and the maximum becomes 2 only
    // when the group is added to a shown window.
    auto* attachedLater = new URadioGroup(URect(0, 0, 100, 30), nullptr, late, URadioGroup::kMaximumOnAttach, -1);
    for (int i = 0; i < 3; ++i)
        attachedLater->addSubview(member());
    EXPECT_EQ(attachedLater->getMax(), 7);
    shown.window->addSubview(attachedLater);
    EXPECT_EQ(attachedLater->getMax(), 2);

    UView* removed = group->getSubviewAt(2);
    group->removeControl(removed);
    EXPECT_EQ(group->countMembers(), 2);
    EXPECT_EQ(group->getMax(), 1);
}

TEST(RadioGroup, AnAddedMemberThatIsOnSetsTheIndexUnlessTheValueHasATargetThenItFollows)
{
    OPtr<UIntValue> free = immediate(adoptRef(new UIntValue(0, 3)));
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(URect(), nullptr, free, 0, -1));
    group->addSubview(member());
    group->addSubview(member(true));
    EXPECT_EQ(free->getValue(), 1);

    OPtr<Target> target = adoptRef(new Target);
    OPtr<UIntValue> bound = immediate(adoptRef(new UIntValue(0, 3)));
    // A target marks the index as already bound, so it outranks the members: with the index at 1,
    // the first member arrives on and is switched off, and the second arrives off and is switched
    // on.
    bound->setTarget(target, 0, false);
    bound->setValue(1);
    OPtr<URadioGroup> follower = adoptRef(new URadioGroup(URect(), nullptr, bound, 0, -1));
    OPtr<Target> watcher = adoptRef(new Target);
    UControl* on = member(true);
    // Registered after the member was turned on and before it joins the group, so the watcher
    // could hear nothing but the group's own switch.
    on->getValueObject()->addDependent(watcher);
    follower->addSubview(on);
    follower->addSubview(member());
    EXPECT_EQ(valuesOf(*follower), (Values { 0, 1 })) << "switched to the group's index";
    EXPECT_TRUE(watcher->told.empty()) << "silently";
    EXPECT_EQ(bound->getValue(), 1);
    on->getValueObject()->removeDependent(watcher);

    UControl* twice = member();
    group->addSubview(twice);
    // addSubview() has already registered the member's value, so this second call must find it and
    // change nothing. The plain view below has no value to register.
    group->addControl(twice);
    EXPECT_EQ(group->countMembers(), 3) << "a member value is added once";
    OPtr<UView> plain = adoptRef(new UView(URect(), nullptr));
    group->addControl(plain);
    EXPECT_EQ(group->countMembers(), 3);
}

TEST(RadioGroup, TheIndexTurnsItsMemberOnAndAMemberTurnedOnSetsTheIndex)
{
    OPtr<Target> target = adoptRef(new Target);
    OPtr<UIntValue> value = immediate(adoptRef(new UIntValue(0, 3)));
    value->setTarget(target, 0, false);
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(URect(), nullptr, value, 0, -1));
    for (int i = 0; i < 3; ++i)
        group->addSubview(member());

    value->setValue(1);
    EXPECT_EQ(valuesOf(*group), (Values { 0, 1, 0 }));
    // The members are 0 to 2, so neither 5 nor 3, the maximum the value was made with, names one
    // of them.
    value->setValue(5);
    EXPECT_EQ(valuesOf(*group), (Values { 0, 0, 0 })) << "an index without a member turns all off";

    value->setValue(0);
    // Cleared after the index is back at 0, so the lists hold only what the member's change sets
    // off. One entry in each also shows that no second message follows.
    target->told.clear();
    target->editing.clear();
    group->getMemberValue(2)->setValue(1);
    EXPECT_EQ(valuesOf(*group), (Values { 0, 0, 1 }));
    EXPECT_EQ(value->getValue(), 2);
    EXPECT_EQ(target->told, Values { 2 }) << "the target is told of the new index";
    EXPECT_EQ(target->editing, std::vector<bool> { true }) << "inside an edit";
    EXPECT_FALSE(value->isEditing());

    value->setEnabled(false);
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(group->getMemberValue(0)->isEnabled()) << "the members follow the group's state";
    // The index moves but the member values stay as they were, so index and members may disagree
    // while the group is disabled.
    value->setValue(1);
    EXPECT_EQ(valuesOf(*group), (Values { 0, 0, 1 })) << "a disabled member is not turned on";
}

TEST(RadioGroup, TheWheelAlongTheLayoutGoesToTheParentTheOtherAxisMovesTheIndex)
{
    OPtr<UIntValue> value = immediate(adoptRef(new UIntValue(0, 3)));
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(URect(), nullptr, value, URadioGroup::kRow, -1));
    for (int i = 0; i < 3; ++i)
        group->addSubview(member());
    auto wheel = [&](int64 axis) {
        FMessage message("Wheel");
        message.setInt("Axis", axis);
        message.setFloat("Distance", 1);
        return group->handleMessage(message);
    };
    // A result of 0 means the message was not taken, and the index must not have moved. On the
    // other axis a distance of 1 moves the index by one and the result is 1.
    EXPECT_EQ(wheel(UControl::kVerticalAxis), 0);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(wheel(UControl::kHorizontalAxis), 1);
    EXPECT_EQ(value->getValue(), 1);
    EXPECT_EQ(valuesOf(*group), (Values { 0, 1, 0 }));
}

TEST(RadioGroup, StyleAndMarginsGoToTheLayoutWhileTheStyleWordStays)
{
    // Static, so that the applier can reach it without a capture. It outlives the test, hence the
    // clear() for a second run in the same process.
    static std::vector<URadioGroup::Layout> applied;
    applied.clear();
    URadioGroup::setLayoutApplier([](UView&, URadioGroup::Layout& layout) { applied.push_back(layout); });
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(URect(), nullptr, nullptr, URadioGroup::kColumn, 30));
    ASSERT_EQ(applied.size(), 1u) << "laid out once on construction";
    EXPECT_EQ(applied.back().pitch, 30);
    group->addSubview(member());
    EXPECT_EQ(applied.size(), 2u) << "a column lays out on each added member";
    // The new flags reach the layout, yet getStyle() still reports the style given at
    // construction, so it does not tell the layout in use.
    group->setStyle(URadioGroup::kRow);
    EXPECT_EQ(applied.back().flags, URadioGroup::kRow);
    EXPECT_EQ(group->getStyle(), URadioGroup::kColumn);
    // With two arguments the first serves as both left and right and the second as bottom; with
    // four, the last one is the bottom.
    group->setMargins(4, 2);
    EXPECT_EQ(applied.back().left, 4);
    EXPECT_EQ(applied.back().right, 4);
    EXPECT_EQ(applied.back().bottom, 2);
    group->setMargins(1, 2, 3, 5);
    EXPECT_EQ(applied.back().bottom, 5);
    URadioGroup::setLayoutApplier(nullptr);
}

// The scheme's radio button: a control on its own on/off value, titled.
OPtr<UView> makeRadioButton(const URect& rect, int32, UValue*, const char16* title)
{
    OPtr<UView> button = adoptRef<UView>(new UControl(rect, title, onOffValue(), 0));
    return button;
}

TEST(RadioGroupControl, BuildsOneMemberPerIndexInEqualCells)
{
    SchemeApplication application;
    UScheme::setControlCreator(UScheme::kRadioButton, makeRadioButton);
    const char16* const names[] = { u"Low", u"Mid", u"High", nullptr };
    struct Case {
        uint32 style;
        URect frame;
        std::vector<URect> cells;
    };
    // Three names share the frame evenly: a height of 90 gives rows of 30 for style 0, and a width
    // of 90 gives columns of 30 for kRow.
    for (const Case& c : { Case { 0, URect(0, 0, 50, 90), { URect(0, 0, 50, 30), URect(0, 30, 50, 60), URect(0, 60, 50, 90) } },
             Case { URadioGroupControl::kRow, URect(0, 0, 90, 20),
                 { URect(0, 0, 30, 20), URect(30, 0, 60, 20), URect(60, 0, 90, 20) } } }) {
        OPtr<UStringListValue> value = immediate(adoptRef(new UStringListValue(names)));
        // Set before the group exists, because building the buttons must not leave the index on
        // another member.
        value->setValue(1);
        OPtr<URadioGroupControl> group = adoptRef(new URadioGroupControl(c.frame, c.style, value, nullptr));
        ASSERT_EQ(group->getSubviewCount(), 3);
        for (int32 i = 0; i < 3; ++i) {
            EXPECT_EQ(Rect(group->getSubviewAt(i)->getFrame()), Rect(c.cells[size_t(i)])) << c.style << " " << i;
            EXPECT_EQ(std::u16string(group->getSubviewAt(i)->getName().wideText()), names[i]);
        }
        EXPECT_EQ(value->getValue(), 1) << "the value is set back";

        value->setValue(2);
        EXPECT_EQ(group->getControl(2)->getValue(), 1) << "the index turns its member on";
        group->getControl(0)->setValue(1);
        EXPECT_EQ(value->getValue(), 0);
        EXPECT_EQ(group->getControl(2)->getValue(), 0) << "the others turn off";
        group->getControl(1)->setTag(7);
        EXPECT_EQ(group->findControlByTag(7), group->getControl(1));
        EXPECT_EQ(group->getControl(3), nullptr);
    }
    UScheme::setControlCreator(UScheme::kRadioButton, nullptr);

    OPtr<URadioGroupControl> bare = adoptRef(new URadioGroupControl(nullptr));
    EXPECT_EQ(bare->getSubviewCount(), 0);
    EXPECT_EQ(bare->getMax(), 1);
    EXPECT_TRUE(bare->isTypeOf("UView", true));
    EXPECT_FALSE(bare->isTypeOf("UControl", true)) << "searches for controls reach the members";
}

TEST(RadioValueGroup, MembersAndTheIndexFollowEachOther)
{
    OPtr<URadioValueGroup> group = adoptRef(new URadioValueGroup);
    OPtr<UIntValue> first = onOffValue();
    OPtr<UIntValue> second = onOffValue();
    OPtr<UIntValue> third = onOffValue();
    // One name is given, one is null and one is empty. The names end up as the index value's
    // strings, while findValue() looks a member up by its position in decimal digits and gives
    // null past the end or for other text.
    group->addValue(first, u"First");
    group->addValue(second, nullptr);
    group->addValue(third, u"");
    UStringListValue* index = group->getIndexValue();
    EXPECT_EQ(group->findValue("index"), index);
    EXPECT_EQ(group->findValue("1"), second.get());
    EXPECT_EQ(group->findValue("3"), nullptr);
    EXPECT_EQ(group->findValue("x"), nullptr);
    EXPECT_EQ(std::u16string(index->getString(0)), u"First");
    EXPECT_EQ(std::u16string(index->getString(2)), u"2") << "an unnamed member by its index";

    second->setValue(1);
    EXPECT_EQ(index->getValue(), 1);
    third->setValue(1);
    EXPECT_EQ(index->getValue(), 2);
    EXPECT_EQ(second->getValue(), 0);
    // The way back from index to members: the first turns on and the third, on until now, turns
    // off.
    index->applyValue(0);
    EXPECT_EQ(first->getValue(), 1);
    EXPECT_EQ(third->getValue(), 0);
}

} // namespace
} // namespace Quillmark::ControlTests
