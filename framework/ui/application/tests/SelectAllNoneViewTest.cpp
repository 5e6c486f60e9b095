/*
 * Tests a view that lies over a list, adds Select All and Select None to a context menu and
 * carries out the choice. entries() sends the message that fills a menu and reads back what was
 * added; choose() sends the selection as a tag. The change goes to the list's own selection or, if
 * one was given, to a separate bit set.
 */
#include "ui/application/lists/USelectAllNoneView.h"

#include "base/core/templates/BitSet.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A list of three rows with a select-all view over it.
struct SelectAllNone : ::testing::Test {
    SelectAllNone()
    {
        for (const char16* row : { u"a", u"b", u"c" })
            list->addString(row);
    }

    // The entries the view adds to a menu that holds `before` items, as "title:enabled".
    std::vector<std::string> entries(USelectAllNoneView& view, int32 before = 0, int32* answer = nullptr)
    {
        OPtr<UMenu> menu = adoptRef(new UMenu);
        for (int32 i = 0; i < before; ++i)
            menu->addCommandItem(u"Other", 9, nullptr);
        FMessage build("ContextMenu");
        // The last argument says whether the message takes the object over: the menu stays with
        // its OPtr, while the new point is handed to the message.
        build.setObject("Menu", menu.get(), false);
        build.setObject("Where", new UPoint(1, 1), true);
        int32 result = view.handleMessage(build);
        if (answer)
            *answer = result;
        std::vector<std::string> out;
        // Starts after the items that were there before, so the result holds just the view's own
        // entries.
        for (int32 i = before; i < menu->countItems(); ++i) {
            UMenuItem* item = menu->getItem(i);
            String title(item->getTitle());
            out.push_back(item->isSeparator() ? "-" : std::string(title.narrowText()) + (item->isEnabled() ? ":on" : ":off"));
        }
        return out;
    }
    static int32 choose(USelectAllNoneView& view, int32 tag)
    {
        FMessage select("MenuSelect");
        select.setInt("Tag", tag);
        return view.handleMessage(select);
    }

    ViewTests::SchemeApplication application;
    OPtr<UStringList> list = adoptRef(new UStringList(URect(10, 20, 210, 120), 0, 0));
};

TEST_F(SelectAllNone, EntriesFollowTheListsOwnSelection)
{
    USelectAllNoneView view(list.get(), nullptr);
    const URect& listFrame = list->getFrame();
    // The list's size moved to the origin: 10, 20, 210, 120 becomes 0, 0, 200, 100.
    EXPECT_EQ(view.getFrame(), URect(0, 0, listFrame.right - listFrame.left, listFrame.bottom - listFrame.top));
    EXPECT_EQ(view.getAttach(), uint32(UView::kAttachMask));
    EXPECT_TRUE(view.isVisible());

    int32 answer = 0;
    EXPECT_EQ(entries(view, 0, &answer), (std::vector<std::string> { "Select All:on", "Select None:off" }))
        << "an empty menu gets no separator";
    EXPECT_EQ(answer, 2);
    // With one of three rows selected both commands have something to do, so both are enabled. The
    // item already in the menu brings the separator.
    list->select(1);
    EXPECT_EQ(entries(view, 1), (std::vector<std::string> { "-", "Select All:on", "Select None:on" }));
    EXPECT_EQ(choose(view, USelectAllNoneView::kSelectAllTag), 1);
    EXPECT_EQ(list->getSelection().countSet(), 3);
    EXPECT_EQ(entries(view), (std::vector<std::string> { "Select All:off", "Select None:on" }));
    // An unknown tag is still answered with 1, but leaves the selection as it is.
    EXPECT_EQ(choose(view, 2), 1);
    EXPECT_EQ(list->getSelection().countSet(), 3) << "tag 2 changes nothing";
    EXPECT_EQ(choose(view, USelectAllNoneView::kSelectNoneTag), 1);
    EXPECT_EQ(list->getSelection().countSet(), 0);
}

TEST_F(SelectAllNone, AGivenBitSetIsChangedInsteadOfTheList)
{
    // Five bits against three rows, so a count of 5 after Select All shows that the bit set's size
    // is used and not the list's.
    BitSet selection(5);
    selection.set(4);
    USelectAllNoneView view(list.get(), &selection);
    // The list itself has no row selected here; Select None is enabled because of bit 4 in the
    // given set.
    EXPECT_EQ(entries(view), (std::vector<std::string> { "Select All:on", "Select None:on" }));
    choose(view, USelectAllNoneView::kSelectAllTag);
    EXPECT_EQ(selection.countSet(), 5);
    EXPECT_EQ(list->getSelection().countSet(), 0) << "the list's own selection stays";
    EXPECT_EQ(entries(view), (std::vector<std::string> { "Select All:off", "Select None:on" }));
    choose(view, USelectAllNoneView::kSelectNoneTag);
    EXPECT_EQ(selection.countSet(), 0);
    EXPECT_EQ(entries(view), (std::vector<std::string> { "Select All:on", "Select None:off" }));

    // Without the point the view answers -1 and must leave the menu untouched; a message it
    // doesn't know gets 0.
    FMessage noWhere("ContextMenu");
    OPtr<UMenu> menu = adoptRef(new UMenu);
    noWhere.setObject("Menu", menu.get(), false);
    EXPECT_EQ(view.handleMessage(noWhere), -1);
    EXPECT_EQ(menu->countItems(), 0);
    FMessage other("Other");
    EXPECT_EQ(view.handleMessage(other), 0);
}

} // namespace
} // namespace Quillmark
