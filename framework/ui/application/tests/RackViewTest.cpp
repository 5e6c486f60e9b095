/*
 * Tests two containers: a rack that lists expand views and opens, closes, stores and restores
 * them, and a column that shows the slots of a provider. The rack cases build their views from
 * named templates and compare the open states as one word of bits. The column case needs no
 * application; it flips the provider's used marks and then tells the column which slot changed.
 */
#include "ui/application/rack/URackView.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/rack/ISlotProvider.h"
#include "ui/application/rack/USlotColumn.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/IControlPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Builds a 100 x 20 "rackHeader" and a 100 x 40 "rackContent"; nothing else.
class RackTemplates : public IControlPopups {
public:
    // Registers itself as the control popups, so it must exist before add() builds an expand view
    // that names its two parts.
    RackTemplates() { setControlPopups(this); }
    ~RackTemplates() { setControlPopups(nullptr); }
    OPtr<UView> createView(const char8* name, IController*) override
    {
        std::string text = name;
        if (text == "rackHeader")
            return adoptRef(new UView(URect(0, 0, 100, 20), u"header"));
        if (text == "rackContent")
            return adoptRef(new UView(URect(0, 0, 100, 40), u"content"));
        return nullptr;
    }
    bool findTemplate(const char8*, TemplateStyle&) override { return false; }
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }
};

struct RackFixture : ::testing::Test {
    RackFixture()
    {
        window->setSize(URect(0, 0, 300, 500), false);
        window->setFlags(UView::kVisible, true);
        window->attached(nullptr);
        window->addSubview(rack);
        // Without animation a view is fully open or closed as soon as the call returns, so the
        // states can be read at once.
        app.controller.setAnimationEnabled(false);
    }
    ~RackFixture() override { window->removeAll(); }

    // The id is both the name that setByName() looks for and the key under which the state is
    // stored. The rack takes over the new view; the returned pointer is for use by the case.
    UExpandView* add(const char16* id)
    {
        auto* view = new UExpandView(URect(0, 0, 100, 20), UExpandView::kVertical, u"expand", "rackHeader",
            "rackContent", controller.get(), nullptr, id);
        rack->addSubview(view);
        return view;
    }
    // The open views as a word of bits.
    uint32 openBits() const
    {
        // Bit i stands for view i: the first and third open give 0x1 | 0x4 = 0x5.
        uint32 bits = 0;
        for (int32 i = 0; i < rack->getExpandViewCount(); i++)
            bits |= rack->getExpandView(i)->isExpanded() ? 1u << i : 0;
        return bits;
    }

    AppTest::ApplicationFixture app;
    RackTemplates templates;
    OPtr<FController> controller = adoptRef(new FController);
    OPtr<UIntValue> value = makeValue();
    static OPtr<UIntValue> makeValue()
    {
        OPtr<UIntValue> made = adoptRef(new UIntValue(0, 10));
        // Neither end of the range, so that the reset to 0 can be seen.
        made->setValue(5);
        return made;
    }
    OPtr<AppTest::TestWindow> window = adoptRef(new AppTest::TestWindow);
    // A plain pointer: the constructor hands the rack to the window, which keeps it.
    URackView* rack = new URackView(URect(0, 0, 100, 400), ULayout::kVertical, value.get());
};

using RackView = RackFixture;

TEST_F(RackView, NextAndPreviousWalkRoundTheListOpeningOneViewAtATime)
{
    add(u"a");
    add(u"b");
    add(u"c");
    // An ordinary subview does not enter the list of expand views, so the count stays at three.
    rack->addSubview(new UView(URect(0, 0, 10, 10), u"plain"));
    ASSERT_EQ(rack->getExpandViewCount(), 3);
    EXPECT_TRUE(rack->allClosed());
    EXPECT_EQ(rack->getOpenView(), nullptr);

    rack->openNext();
    EXPECT_EQ(openBits(), 0x1u) << "none open: the first (index -1 + 1)";
    rack->openPrevious();
    EXPECT_EQ(openBits(), 0x4u) << "from the first: the last";
    // With all three open the first open one, index 0, is the starting point, so the next is index
    // 1.
    rack->setAll(true);
    rack->openNext();
    EXPECT_EQ(openBits(), 0x2u) << "after the first open one, the others closed";
    rack->openOnly(rack->getExpandView(2), true);
    rack->openNext();
    EXPECT_EQ(openBits(), 0x1u) << "after the last: the first";
    EXPECT_EQ(rack->getOpenIndex(), 0);
    EXPECT_EQ(rack->getOpenView(), rack->getExpandView(0));

    rack->setAll(false);
    rack->openPrevious();
    EXPECT_EQ(openBits(), 0x4u) << "none open: the last";
    // The last argument false leaves the others open, so b's 0x2 joins the 0x4 already there;
    // true, as in the next call, closes them.
    EXPECT_TRUE(rack->setByName(u"b", true, false));
    EXPECT_EQ(openBits(), 0x6u);
    EXPECT_TRUE(rack->setByName(u"a", true, true));
    EXPECT_EQ(openBits(), 0x1u);
    EXPECT_TRUE(rack->isOpen(u"a"));
    EXPECT_FALSE(rack->isOpen(u"A")) << "names compare case-sensitively";
    EXPECT_FALSE(rack->setByName(u"x", true, true));
    rack->setFromBits(0x5);
    EXPECT_EQ(openBits(), 0x5u);
}

TEST_F(RackView, StoresOpenStatesByIdAndRestoresAMissingIdClosed)
{
    add(u"a");
    add(u"b");
    add(u"shared");
    add(u"shared");
    // Opens a and the first of the two views named shared.
    rack->setFromBits(0x5);
    FAttributes stored;
    ASSERT_TRUE(rack->storeAttributes(stored));
    EXPECT_EQ(stored.getInt64Value("a"), 1);
    EXPECT_EQ(stored.getInt64Value("b"), 0);

    FAttributes state;
    state.setInt64("b", 1);
    state.setInt64("shared", 1);
    // Opens a first, so that the restore has something to close. The result is b's 0x2 plus 0x4
    // and 0x8 for the two shared views: 0xE.
    rack->setFromBits(0x1);
    ASSERT_TRUE(rack->restoreAttributes(state));
    EXPECT_EQ(openBits(), 0xEu) << "a's id is missing: closed; both views of one id alike";
    EXPECT_TRUE(rack->hasFlags(UView::kSavesState));
}

TEST_F(RackView, AnExpandViewTakenOutStaysInTheListAndAlive)
{
    add(u"a");
    UExpandView* out = add(u"out");
    ASSERT_TRUE(rack->removeSubview(out));
    // After the removal the case owns one reference and gives it up here; the one left belongs to
    // the rack's list.
    EXPECT_EQ(out->release(), 1u) << "the list still holds the view it keeps";
    ASSERT_EQ(rack->getExpandViewCount(), 2);
    FAttributes stored;
    ASSERT_TRUE(rack->storeAttributes(stored));
    // Starts at -1, so that a stored 0 can be told from a state that was not written.
    int64 state = -1;
    EXPECT_TRUE(stored.getInt64("out", state));
    EXPECT_EQ(state, 0);
}

TEST_F(RackView, AnswersTheExpandViewsAndResetsItsValueOnAStateChange)
{
    FMessage aware(UExpandView::kExpandAwareMessage);
    EXPECT_EQ(rack->handleMessage(aware), 1);
    FMessage changed(URackView::kExpandStateChangedMessage);
    EXPECT_EQ(rack->handleMessage(changed), 1);
    EXPECT_EQ(value->getValue(), 0);
    FMessage other("other");
    EXPECT_EQ(rack->handleMessage(other), 0);

    // A rack may have no value to reset; it must still answer the message.
    URackView loose(URect(0, 0, 10, 10), 0, nullptr);
    EXPECT_EQ(loose.handleMessage(changed), 1) << "without a value";
    // The copy shares the same value object, but the expand views are not copied into its list.
    OPtr<URackView> copy = adoptRef(static_cast<URackView*>(rack->clone()));
    EXPECT_EQ(copy->getValue(), value.get());
    EXPECT_EQ(copy->getExpandViewCount(), 0) << "the copy lists its own subviews";
}

// Five slots; used[i] marks slot i used. Each slot's view is 50 x 10.
class FiveSlots : public ISlotProvider {
public:
    FiveSlots()
    {
        for (int32 i = 0; i < 5; i++)
            views.push_back(adoptRef(new UView(URect(0, 0, 50, 10), nullptr)));
    }
    int32 countSlots(int32) override { return 5; }
    bool isSlotEmpty(int32 index, int32) override { return !used[index]; }
    UView* slotView(int32 index, int32) override { return views[index].get(); }
    // Finds the slot by comparing pointers; -1 means the position holds none of the five views.
    int32 shownSlot(UView& column, int32 position) const
    {
        for (int32 i = 0; i < 5; i++)
            if (views[i].get() == column.getSubviewAt(position))
                return i;
        return -1;
    }

    bool used[5] = {};
    std::vector<OPtr<UView>> views;
};

TEST(SlotColumn, ShowsTheUsedSlotsAndOneFreeSlot)
{
    FiveSlots slots;
    {
        // Lives in its own block, so that it is gone before the next column takes views from the
        // same slots.
        USlotColumn empty(URect(0, 0, 50, 0), 7, slots);
        ASSERT_EQ(empty.getSubviewCount(), 1) << "all empty: slot 0 alone";
        EXPECT_EQ(slots.shownSlot(empty, 0), 0);
    }
    // The marks must change before the column is built or updated, because it asks the provider.
    // Slots 0 and 1 used plus free slot 2 make three.
    slots.used[0] = slots.used[1] = true;
    USlotColumn column(URect(0, 0, 50, 0), 7, slots);
    ASSERT_EQ(column.getSubviewCount(), 3);
    for (int32 i = 0; i < 3; i++)
        EXPECT_EQ(slots.shownSlot(column, i), i);

    // Slot 1 now serves as the free slot, so slot 2 is no longer needed.
    slots.used[1] = false;
    FMessage update(USlotColumn::kUpdateSlotMessage);
    update.setInt(USlotColumn::kIndexAttribute, 1);
    EXPECT_EQ(column.handleMessage(update), 1);
    ASSERT_EQ(column.getSubviewCount(), 2) << "slot 2's view goes";
    EXPECT_EQ(slots.shownSlot(column, 1), 1);

    // The column reaches one past the last used slot, with the empty slots 1 and 2 staying in
    // between. Five views of height 10 make the frame 50 high.
    slots.used[3] = true;
    EXPECT_TRUE(column.updateSlot(3));
    ASSERT_EQ(column.getSubviewCount(), 5) << "slots 2 and 3, then the free slot 4";
    EXPECT_EQ(slots.shownSlot(column, 4), 4);
    EXPECT_EQ(column.getFrame(), Rect(0, 0, 50, 50));
    // Valid indices run from 0 to 4.
    EXPECT_FALSE(column.updateSlot(5));
}

} // namespace
} // namespace Quillmark
