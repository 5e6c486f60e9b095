/*
 * Checks that a menu shown as a tree can be searched, opened and chosen from. Data runs one way:
 * the menu feeds the informer, the informer feeds the viewer, and the tests read the result back
 * as row titles, as mark attributes on the menu items and as the chosen item. A search acts on the
 * menu items through these marks, so several checks look at the menu itself and not at the tree. A
 * choice comes either from beginEdit on an entry or from chooseSelected on the viewer's current
 * entry, and both have to respect the item filter and refuse groups.
 */
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/tree/menutree/UMenuTreeInformer.h"
#include "ui/tree/menutree/UMenuTreeItemFilter.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/tests/ControlTestSupport.h"

#include "ui/tree/tests/MenuTreeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::TreeTests {
namespace {

// Refuses the items of one title.
class RefuseTitle : public UMenuTreeItemFilter {
public:
    explicit RefuseTitle(const char16* title)
        : m_title(title)
    {
    }
    bool accept(UMenuItem& item, int32) override { return item.getTitle() != ConstString(m_title); }

private:
    // Just the pointer is kept, so the title has to outlive the filter; a string literal does.
    const char16* m_title;
};

// The titles of the rows the tree view shows (the root, the menu, left out).
std::vector<std::u16string> rowsOf(GTreeViewer& viewer)
{
    std::vector<std::u16string> titles;
    auto rows = viewer.newRowIterator();
    // The next() in the loop's first clause steps past the root row before anything is collected.
    for (rows->next(); !rows->done(); rows->next())
        titles.push_back(viewer.getTree()->getTitle(rows->current()));
    return titles;
}

// Any item of menu or its sub-menus, groups included.
UMenuItem* itemTitled(UMenu& menu, const char16* title)
{
    for (int32 i = 0; i < menu.countItems(); ++i) {
        UMenuItem* item = menu.getItem(i);
        if (item->getTitle() == ConstString(title))
            return item;
        // Depth first: a group's own title is compared before its sub-menu is entered, and a
        // sub-menu without a match lets the loop go on with the next sibling.
        UMenuItem* below = item->getSubMenu() ? itemTitled(*item->getSubMenu(), title) : nullptr;
        if (below)
            return below;
    }
    return nullptr;
}

using Rows = std::vector<std::u16string>;

// Two groups, a disabled item behind a separator in the second, and an item of its own.
OPtr<UMenu> makeEffectsMenu()
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Effects"));
    addGroup(*menu, u"Filters", { u"Lowpass", u"Highpass" });
    UMenu* dynamics = addGroup(*menu, u"Dynamics", { u"Compressor", u"Gate" });
    dynamics->addSeparator();
    // Disabled on purpose: Expander is in the menu but must be missing from every list of expected
    // rows.
    dynamics->addCommandItem(u"Expander", 0, nullptr)->setEnabled(false);
    menu->addSeparator();
    menu->addCommandItem(u"Bypass", 0, nullptr);
    return menu;
}

// Members are built in the order they are declared and destroyed in reverse. The informer takes
// raw pointers to the menu and the value, and the viewer one to the informer, so each has to stand
// below what it uses.
struct MenuTree : ::testing::Test {
    ViewTests::SchemeApplication application;
    OPtr<UMenu> menu = makeEffectsMenu();
    OPtr<UValue> chooseSelected = adoptRef(new UValue());
    OPtr<UMenuTreeInformer> informer = adoptRef(new UMenuTreeInformer(menu.get(), chooseSelected.get()));
    OPtr<GTreeViewer> viewer = adoptRef(new GTreeViewer(URect(0, 0, 200, 300), informer.get(), 0));
};

TEST_F(MenuTree, SearchShowsMatchesTheirGroupsAndWholeMatchingGroups)
{
    informer->showCurrent();
    EXPECT_EQ(rowsOf(*viewer), (Rows { u"Filters", u"Lowpass", u"Highpass", u"Dynamics", u"Compressor", u"Gate", u"Bypass" }))
        << "three groups or fewer open expanded; separators and disabled items never appear";

    // With every group collapsed first, Gate can only show up if the search itself opens Dynamics.
    // The lower-case search text also shows that case does not matter.
    informer->getTree()->expandAll(false);
    informer->search(u"gate");
    EXPECT_EQ(rowsOf(*viewer), (Rows { u"Dynamics", u"Gate" })) << "the collapsed group opens, siblings hide";
    UMenuItem* gate = itemTitled(*menu, u"Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->getAttributes().find(UMenuTreeInformer::kMatchMark), nullptr);

    // Neither Lowpass nor Highpass contains the search text; they stay because the title of their
    // group does.
    informer->search(u"Filters");
    EXPECT_EQ(rowsOf(*viewer), (Rows { u"Filters", u"Lowpass", u"Highpass" })) << "a matching group keeps its items";
    EXPECT_EQ(gate->getAttributes().find(UMenuTreeInformer::kMatchMark), nullptr) << "a new search clears old marks";

    informer->search(u"");
    EXPECT_EQ(rowsOf(*viewer), (Rows { u"Filters", u"Lowpass", u"Highpass", u"Dynamics", u"Compressor", u"Gate", u"Bypass" }));
    EXPECT_NE(itemTitled(*menu, u"Filters")->getAttributes().find(UMenuTreeInformer::kMatchMark), nullptr)
        << "match marks stay until the next search";

    // The fixture still holds the menu after both are released, so the attributes of its items can
    // be read to see what is left on them.
    viewer = nullptr;
    informer = nullptr;
    EXPECT_EQ(itemTitled(*menu, u"Filters")->getAttributes().count(), 0) << "the informer takes its marks along";
}

TEST_F(MenuTree, FourGroupsOpenCollapsedWithTheCurrentChoiceShown)
{
    addGroup(*menu, u"Delays", { u"Echo" });
    // Item 1 of Pitch is Tuner. Its check mark makes it the current choice, which is why Pitch is
    // the one group that opens while the other three stay collapsed.
    addGroup(*menu, u"Pitch", { u"Shifter", u"Tuner" })->getItem(1)->setFlags(UMenuItem::kChecked, true);
    // The two groups joined the menu after the informer was made, so the root is reported as
    // changed before the tree is shown.
    informer->entryChanged(informer->getTree()->getRoot(), true, false);
    informer->showCurrent();
    EXPECT_EQ(rowsOf(*viewer), (Rows { u"Filters", u"Dynamics", u"Bypass", u"Delays", u"Pitch", u"Shifter", u"Tuner" }));
    EXPECT_EQ(viewer->getCurrentEntry(), entryTitled(*informer->getTree(), u"Tuner"));
}

TEST_F(MenuTree, OnlyItemsWithoutSubMenuThatTheFilterAcceptsAreChosen)
{
    // The temporary OPtr lets go at the end of this statement; the calls below rely on the
    // informer keeping the filter alive.
    informer->setItemFilter(adoptRef(new RefuseTitle(u"Gate")).get());
    informer->showCurrent();
    GTree& tree = *informer->getTree();
    URect cell;
    constexpr int32 kOpen = 4;

    EXPECT_FALSE(informer->beginEdit(entryTitled(tree, u"Dynamics"), cell, 0, viewer.get(), kOpen));
    EXPECT_FALSE(informer->beginEdit(entryTitled(tree, u"Gate"), cell, 0, viewer.get(), kOpen)) << "refused by the filter";
    EXPECT_FALSE(informer->beginEdit(entryTitled(tree, u"Lowpass"), cell, 0, viewer.get(), 0)) << "a single click opens nothing";
    EXPECT_EQ(informer->chosenItem(), nullptr);

    viewer->setCurrentEntry(entryTitled(tree, u"Dynamics"), false, false, true);
    EXPECT_FALSE(chooseSelected->isEnabled()) << "a group cannot be chosen";
    // Called directly although the value is disabled: the refusal of a group must not depend on
    // the button state alone.
    informer->chooseSelected();
    EXPECT_EQ(informer->chosenItem(), nullptr);

    viewer->setCurrentEntry(entryTitled(tree, u"Compressor"), false, false, true);
    EXPECT_TRUE(chooseSelected->isEnabled());
    informer->chooseSelected();
    EXPECT_EQ(informer->chosenItem(), itemTitled(*menu, u"Compressor"));

    // A later choice replaces the earlier one, here Bypass after Compressor.
    EXPECT_TRUE(informer->beginEdit(entryTitled(tree, u"Bypass"), cell, 0, viewer.get(), kOpen));
    EXPECT_EQ(informer->chosenItem(), itemTitled(*menu, u"Bypass"));

    // A clone carries over the choice and points to the same filter object, not to a copy of it.
    OPtr<UMenuTreeInformer> copy = adoptRef(static_cast<UMenuTreeInformer*>(informer->clone()));
    EXPECT_EQ(copy->chosenItem(), informer->chosenItem());
    EXPECT_EQ(copy->getItemFilter(), informer->getItemFilter());
}

} // namespace
} // namespace Quillmark::TreeTests
