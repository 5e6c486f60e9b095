/*
 * Checks how an informer supplies titles, children, order, colours and search results for a tree,
 * and how it tells viewers about changes. ItemInformer reads a small data model of items while the
 * tree builds its entries, so a changed item shows up only after the informer is notified or an
 * entry is refreshed. The fixture builds a sorted tree over one root folder. Tests that attach
 * viewers or stack objects to it detach them before those go out of scope.
 */
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/informers/GTreeObjectsInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Quillmark::ViewerTests {
namespace {

// A data object with a title and, for a folder, children.
class Item : public CmObject {
    QM_CLASS(Item, CmObject)
public:
    Item(const char16* title, bool folder)
        : title(title)
        , folder(folder)
    {
    }
    Item* add(const char16* childTitle, bool childFolder = false)
    {
        // The children list owns the new item; the caller gets a borrowed pointer that stays valid
        // while some folder still holds the item.
        children.push_back(adoptRef(new Item(childTitle, childFolder)));
        return children.back().get();
    }
    std::u16string title;
    bool folder;
    std::vector<OPtr<Item>> children;
};

class Folder : public Item {
    QM_CLASS(Folder, Item)
public:
    using Item::Item;
};

// Titles and children come from the items.
class ItemInformer : public GTreeInformer {
public:
    ItemInformer(GTree* tree, int32 flags = 0)
        : GTreeInformer(tree, flags)
    {
    }
    const char16* getTitle(CmObject* object) override
    {
        // The pointer leads into the item's own string, so it is good only until the title changes
        // or the item dies.
        return object ? static_cast<Item*>(object)->title.c_str() : nullptr;
    }
    bool canHaveChildren(CmObject* object, GTreeEntry*) override { return static_cast<Item*>(object)->folder; }
    bool collectChildren(CmObject* object, CmContainer& objects, int32&) override
    {
        for (const OPtr<Item>& child : static_cast<Item*>(object)->children)
            objects.add(child.get());
        return true;
    }
    // The data model moves the items itself.
    bool moveObjects(CmContainer& objects, CmObject* from, CmObject* to) override
    {
        auto& source = static_cast<Item*>(from)->children;
        for (auto it = objects.newIterator(); !it->done(); it->next()) {
            CmObject* object = it->current();
            auto found = std::find_if(source.begin(), source.end(), [object](const OPtr<Item>& item) { return item.get() == object; });
            if (found == source.end())
                return false;
            // The reference moves to the target before the emptied slot is erased. Erasing first
            // would drop this folder's reference and leave the iterator invalid.
            static_cast<Item*>(to)->children.push_back(std::move(*found));
            source.erase(found);
        }
        return true;
    }
};

// An informer whose only answer is an icon result.
class IconInformer : public GTreeInformer {
public:
    explicit IconInformer(int32 answer)
        : m_answer(answer)
    {
    }
    // Ignores the object and leaves the icon untouched, so the result alone shows which delegate
    // answered.
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return m_answer; }

private:
    int32 m_answer;
};

std::vector<std::u16string> titlesUnder(GTree& tree, GTreeEntry* parent)
{
    std::vector<std::u16string> titles;
    for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling())
        titles.push_back(tree.getTitle(child));
    return titles;
}

// Members are built in the order they are declared: the tree needs the root item and the informer
// needs the tree. The constructor body runs after them, so the first fetch already goes through
// the informer. Beta is added before alpha so that sorted order differs from insertion order.
struct Informers : ::testing::Test {
    Informers()
    {
        root->add(u"beta");
        root->add(u"alpha");
        tree->fetchChildren(tree->getRoot());
    }
    ViewTests::SchemeApplication application;
    OPtr<Item> root = adoptRef(new Item(u"root", true));
    OPtr<GTree> tree = adoptRef(new GTree(u"root", root.get(), GTree::kTreeSorted));
    OPtr<ItemInformer> informer = adoptRef(new ItemInformer(tree.get()));
};

TEST_F(Informers, AChangeRebuildsAndResortsAlsoWithoutViewers)
{
    ASSERT_EQ(tree->getInformer(), informer.get());
    EXPECT_EQ(titlesUnder(*tree, tree->getRoot()), (std::vector<std::u16string> { u"alpha", u"beta" }));

    root->add(u"Aardvark");
    informer->entryChanged(tree->getRoot(), true, true);
    EXPECT_EQ(titlesUnder(*tree, tree->getRoot()), (std::vector<std::u16string> { u"Aardvark", u"alpha", u"beta" }));
    EXPECT_FALSE(tree->getRoot()->hasFlag(GTreeEntry::kEntryExpanded)) << "no viewer, so the root stays collapsed";

    GTreeEntry* first = tree->getRoot()->getFirstChild();
    // The entry still refers to the same item, so after the rename its place is wrong until the
    // informer is told. Aardvark becomes zebra and goes from first to last.
    static_cast<Item*>(first->getDataObject())->title = u"zebra";
    informer->entryChanged(first->getDataObject(), false, true);
    EXPECT_EQ(titlesUnder(*tree, tree->getRoot()), (std::vector<std::u16string> { u"alpha", u"beta", u"zebra" }));
    EXPECT_FALSE(first->hasFlag(GTreeEntry::kEntryMoved)) << "cleared after the notification";

    OPtr<Item> stranger = adoptRef(new Item(u"stranger", false));
    informer->entryChanged(stranger.get(), true, true);
    informer->entryChanged(nullptr, true, true);
}

TEST_F(Informers, AStructureChangeOfTheCollapsedRootExpandsItForItsViewers)
{
    FakeViewer first;
    FakeViewer second;
    informer->addViewer(&first);
    informer->addViewer(&second);
    EXPECT_EQ(informer->getViewer(1), &second);
    EXPECT_EQ(informer->getViewer(2), nullptr);

    informer->entryChanged(tree->getRoot(), true, false);
    EXPECT_TRUE(tree->getRoot()->hasFlag(GTreeEntry::kEntryExpanded));
    const std::vector<int32> told { 0, GTreeInformer::kStructure };
    EXPECT_EQ(first.notifications, told) << "first about the rebuild, then the change";
    EXPECT_EQ(second.notifications, told);

    informer->entryChanged(tree->getRoot()->getFirstChild(), false, true);
    EXPECT_EQ(first.notifications.back(), GTreeInformer::kRedraw);
    // The viewers are locals and die at the end of the test, before the fixture's informer, so it
    // must not keep pointers to them.
    informer->removeViewer(&first);
    informer->removeViewer(&second);
}

TEST_F(Informers, EntriesMovedBetweenBuiltFoldersAreBuiltAgainFromTheDataModel)
{
    Item* from = root->add(u"from", true);
    from->add(u"moved");
    from->add(u"stays");
    Item* to = root->add(u"to", true);
    // The fixture has already fetched the root's children, so the two new folders get entries only
    // through a refresh.
    ASSERT_TRUE(tree->refreshEntry(tree->getRoot()));
    GTreeEntry* fromEntry = tree->findEntryOfObject(from);
    GTreeEntry* toEntry = tree->findEntryOfObject(to);
    ASSERT_TRUE(fromEntry && toEntry);
    ASSERT_TRUE(tree->fetchChildren(fromEntry) && tree->fetchChildren(toEntry));

    CmLinkedList entries;
    entries.add(fromEntry->getFirstChild());
    EXPECT_TRUE(tree->moveEntries(entries, toEntry));
    EXPECT_EQ(titlesUnder(*tree, toEntry), (std::vector<std::u16string> { u"moved" }));
    EXPECT_EQ(titlesUnder(*tree, fromEntry), (std::vector<std::u16string> { u"stays" }));
}

TEST_F(Informers, FoldersSortFirstThenTitlesInNaturalOrder)
{
    struct Case {
        const char16* first;
        bool firstFolder;
        const char16* second;
        bool secondFolder;
        int32 sign;
    };
    // Item9 precedes item10 because 9 is less than 10 as a number, though the character 1 sorts
    // before 9. A folder named zzz still precedes a plain item named aaa, and titles that differ
    // only in case compare equal. The mirrored pairs check that the sign flips.
    const Case cases[] = {
        { u"Item9", false, u"item10", false, -1 },
        { u"item10", false, u"Item9", false, 1 },
        { u"zzz", true, u"aaa", false, -1 },
        { u"aaa", false, u"zzz", true, 1 },
        { u"Same", false, u"same", false, 0 },
    };
    for (const Case& c : cases) {
        Item a(c.first, c.firstFolder);
        Item b(c.second, c.secondFolder);
        GTreeEntry* x = tree->addChild(tree->getRoot(), &a, nullptr, -1);
        GTreeEntry* y = tree->addChild(tree->getRoot(), &b, nullptr, -1);
        int32 order = informer->compare(x, y);
        // Only the sign of compare matters: a result of 7 becomes 1 - 0 = 1, and -3 becomes 0 - 1
        // = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << std::string(a.title.begin(), a.title.end());
        // The items live only for this loop round, so their entries must leave the tree before it
        // ends.
        tree->removeEntry(x);
        tree->removeEntry(y);
    }
}

TEST_F(Informers, ACompositeAsksItsDelegatesInTurn)
{
    GTreeObjectsInformer empty;
    Item item(u"x", true);
    CmLinkedList children;
    int32 hint = 0;
    UBitmap* icon = nullptr;
    EXPECT_EQ(empty.getTitle(&item), nullptr);
    EXPECT_EQ(empty.getObjectIcon(&item, false, icon), GTreeInformer::kAskEntryIcon);
    EXPECT_FALSE(empty.collectChildren(&item, children, hint));
    EXPECT_EQ(empty.countChildren(&item, false), 0);
    EXPECT_TRUE(empty.acceptEntry(tree->getRoot()));
    EXPECT_FALSE(empty.addInformer(nullptr));

    GTreeObjectsInformer composite;
    // The delegate that gives no icon comes first, so kIconGiven can be returned only if the
    // composite goes on to the second.
    EXPECT_TRUE(composite.addInformer(new IconInformer(GTreeInformer::kNoIcon)));
    EXPECT_TRUE(composite.addInformer(new IconInformer(GTreeInformer::kIconGiven)));
    EXPECT_EQ(composite.getObjectIcon(&item, false, icon), GTreeInformer::kIconGiven) << "-1 does not stop the search";
    // The delegates would answer for null as well, since they ignore the object, so this result
    // must come from the composite itself.
    EXPECT_EQ(composite.getObjectIcon(nullptr, false, icon), GTreeInformer::kAskEntryIcon);
    OPtr<CmObject> copy = adoptRef(composite.clone());
    EXPECT_EQ(static_cast<GTreeObjectsInformer*>(copy.get())->countInformers(), 2) << "copies of the delegates";
}

TEST_F(Informers, SelectedObjectsAreCollectedOnceFromEveryViewer)
{
    FakeViewer first;
    FakeViewer second;
    informer->addViewer(&first);
    informer->addViewer(&second);
    GTreeEntry* alpha = tree->getRoot()->getFirstChild();
    GTreeEntry* beta = alpha->nextSibling();
    first.setSelection(new GTreeSelection(&first));
    second.setSelection(new GTreeSelection(&second));
    first.getSelection()->add(alpha);
    second.getSelection()->add(alpha);
    second.getSelection()->add(beta);

    CmLinkedList objects;
    EXPECT_TRUE(informer->collectSelectedObjects(objects, 1, nullptr));
    ASSERT_EQ(objects.count(), 2);
    EXPECT_EQ(objects.at(0), alpha->getDataObject()) << "the shared object once";
    EXPECT_EQ(objects.at(1), beta->getDataObject());
    // The container still holds both objects. The first viewer can offer only alpha again, so
    // nothing is added and the call returns false.
    EXPECT_FALSE(informer->collectSelectedObjects(objects, 1, &first)) << "nothing new";

    CmLinkedList entries;
    EXPECT_TRUE(informer->collectSelectedObjects(entries, 0));
    EXPECT_EQ(entries.count(), 2);
    informer->removeViewer(&first);
    informer->removeViewer(&second);
}

TEST_F(Informers, ClassSearchesWalkUpFromTheEntryOrFromItsParent)
{
    // The chain is root, outer, inner, leaf, with a plain Item between two Folders, so a search
    // for a Folder above leaf must pass over inner.
    Folder outer(u"outer", true);
    Item inner(u"inner", true);
    Folder leaf(u"leaf", false);
    GTreeEntry* outerEntry = tree->addChild(tree->getRoot(), &outer, nullptr, -1);
    GTreeEntry* innerEntry = tree->addChild(outerEntry, &inner, nullptr, -1);
    GTreeEntry* leafEntry = tree->addChild(innerEntry, &leaf, nullptr, -1);

    // This search begins at the entry itself, so leaf is its own match. The enclosing search
    // begins at the parent and finds outer; above outer only the root item is left, which is no
    // Folder.
    EXPECT_EQ(informer->findObjectOfClass(leafEntry, "Folder"), &leaf);
    EXPECT_EQ(informer->findEnclosingObjectOfClass(&leaf, "Folder"), &outer);
    EXPECT_EQ(informer->findEnclosingObjectOfClass(&outer, "Folder"), nullptr);
    EXPECT_EQ(informer->findObjectOfClass(innerEntry, "Item"), &inner) << "derived classes count";
    EXPECT_EQ(informer->findObjectOfClass(leafEntry, nullptr), nullptr);
    tree->removeEntry(outerEntry);
}

TEST_F(Informers, TheStyleComesFromTheSchemeAndItsOverrides)
{
    UScheme* scheme = application.scheme.get();
    scheme->setColor(UScheme::kFocus, UColor(kBlue), 0);
    scheme->setColor(UScheme::kListSelect, UColor(kGreen), 0);
    informer->reset();
    EXPECT_EQ(informer->getColor(GTreeInformerColors::kFocus), UColor(kBlue));
    EXPECT_EQ(informer->getColor(GTreeInformerColors::kRow), UColor(kGreen));

    // With focus and selection both green the two could not be told apart, so the informer
    // switches the focus to red at the next reset.
    scheme->setColor(UScheme::kFocus, UColor(kGreen), 0);
    informer->reset();
    EXPECT_EQ(informer->getColor(GTreeInformerColors::kFocus), UColor(kRed)) << "focus equal to the selection";

    const UBrush& brush = informer->setBrushColor(kYellow);
    EXPECT_EQ(&informer->getBrush(), &brush);
    // The copy is made while the override is in force. The later reset sends the original back to
    // the scheme's own brush, compared by address, but must leave the copy yellow.
    OPtr<CmObject> copy = adoptRef(informer->clone());
    informer->reset();
    EXPECT_EQ(&informer->getBrush(), &scheme->getBrush(UScheme::kListBack));
    EXPECT_EQ(static_cast<GTreeInformer*>(copy.get())->getBrush().getColor(), UColor(kYellow))
        << "the copy keeps its reference to the override";
}

} // namespace
} // namespace Quillmark::ViewerTests
