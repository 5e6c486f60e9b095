#include "base/objects/tests/TreeTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/tree/GContainerTree.h"
#include "base/objects/tree/GTreeIterator.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

std::string namesOf(GTreeEntry* parent)
{
    std::string names;
    for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling()) {
        String name(child->name());
        name.toMultiByte();
        names += (names.empty() ? "" : " ") + std::string(name.narrowText());
    }
    return names;
}

std::u16string text16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// root - a (a1, a2 (a21)), b, c (c1)
OPtr<GTree> sampleTree()
{
    OPtr<GTree> tree = adoptRef(new GTree(u"root"));
    GTreeEntry* root = tree->getRoot();
    GTreeEntry* a = tree->addChild(root, u"a", -1);
    tree->addChild(a, u"a1", -1);
    GTreeEntry* a2 = tree->addChild(a, u"a2", -1);
    tree->addChild(a2, u"a21", -1);
    tree->addChild(root, u"b", -1);
    GTreeEntry* c = tree->addChild(root, u"c", -1);
    tree->addChild(c, u"c1", -1);
    return tree;
}

} // namespace

TEST(GTree, EntriesGetIdsAndFlags)
{
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeSorted | GTree::kTreeStoresFetched));
    GTreeEntry* root = tree->getRoot();
    EXPECT_EQ(root->getId(), 0u);
    EXPECT_EQ(root->getParent(), tree.get());
    EXPECT_EQ(root->getFlags(), GTreeEntry::kNewEntryFlags | GTreeEntry::kEntrySorted | GTreeEntry::kEntryStoresFetched);
    GTreeEntry* first = tree->addChild(root, u"first", -1);
    EXPECT_EQ(first->getId(), 1u);
    EXPECT_EQ(first->getTree(), tree.get());
    EXPECT_EQ(first->getParentEntry(), root);
    EXPECT_TRUE(tree->isModified());
    EXPECT_EQ(tree->addChild(root, u"lost", 5), nullptr);
    EXPECT_EQ(tree->addChild(root, u"second", 0)->getId(), 3u);
    EXPECT_EQ(tree->findEntryById(3)->name().wideText(), std::u16string(u"second"));
    EXPECT_EQ(tree->findEntryById(0), root);
    EXPECT_EQ(first->getDepth(), 1);

    EXPECT_STREQ(GContainerTree::metaClassRecord.name(), "GContainerTree");
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("GContainerTree")));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isTypeOf("GTree", true));
    EXPECT_EQ(GTreeEntry::metaClassRecord.classVersion(), 3);
    EXPECT_EQ(GTree::metaClassRecord.classVersion(), 2);
}

TEST(GTree, NewEntriesTakeTheirFlagsFromTheTree)
{
    struct Case {
        uint32 treeFlags;
        bool withData;
        uint16 entryFlags;
    };
    const Case cases[] = {
        { 0x0, false, 0x260 },
        { 0x0, true, 0x260 },
        { 0x8, false, 0x660 },
        { 0x8, true, 0x660 },
        { 0x4 | 0x8 | 0x10, false, 0xE62 },
        { 0x1, false, 0x260 },
        { 0x1, true, 0x261 },
        { 0x2, true, 0x261 },
        { 0x2 | 0x8, true, 0x661 },
    };
    for (const Case& c : cases) {
        OPtr<CmString> data = adoptRef(new CmString(u"x"));
        if (c.withData && (c.treeFlags & GTree::kTreeTakesOverData))
            data->addRef(); // the entry takes this reference over
        OPtr<GTree> tree = adoptRef(new GTree(nullptr, nullptr, c.treeFlags));
        GTreeEntry* entry = c.withData ? tree->addChild(tree->getRoot(), data, nullptr, -1)
                                       : tree->addChild(tree->getRoot(), u"plain", -1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getFlags(), c.entryFlags) << "tree flags " << c.treeFlags << (c.withData ? " with" : " without") << " data";
        if (!c.withData) {
            EXPECT_EQ(tree->getRoot()->getFlags(), c.entryFlags) << "the root of tree flags " << c.treeFlags;
        }
    }
}

TEST(GTree, DataObjectsAreHeldAsTheFlagsSay)
{
    OPtr<CmString> data = adoptRef(new CmString(u"x"));
    {
        OPtr<GTree> sharing = adoptRef(new GTree(nullptr, nullptr, GTree::kTreeSharesData | GTree::kTreeTakesOverData));
        GTreeEntry* entry = sharing->addChild(sharing->getRoot(), data, nullptr, -1);
        EXPECT_TRUE(entry->hasFlag(GTreeEntry::kEntryOwnsData));
        EXPECT_EQ(entry->getName(), nullptr);
        EXPECT_FALSE(entry->setName(u"y"));
    }
    data->addRef();
    OPtr<GTree> taking = adoptRef(new GTree(nullptr, nullptr, GTree::kTreeTakesOverData));
    taking->addChild(taking->getRoot(), data, nullptr, -1);
    taking = nullptr;
    EXPECT_EQ(data->addRef(), 2u);
    data->release();
}

TEST(GTree, SortedInsertKeepsEqualEntriesInOrder)
{
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeSorted));
    GTreeEntry* root = tree->getRoot();
    for (const char16* name : { u"m", u"c", u"x", u"c", u"a", u"a" })
        tree->addChild(root, name, -1);
    EXPECT_EQ(namesOf(root), "a a c c m x");
    EXPECT_LT(root->getChildAt(0)->getId(), root->getChildAt(1)->getId());
    EXPECT_LT(root->getChildAt(2)->getId(), root->getChildAt(3)->getId());

    // Folders and editable entries sort last in either direction; names case-sensitively.
    OPtr<GTree> mixed = adoptRef(new GTree(u"root", nullptr, GTree::kTreeSorted));
    GTreeEntry* top = mixed->getRoot();
    GTreeEntry* folder = mixed->addChild(top, u"A", -1);
    GTreeEntry* leaf = mixed->addChild(top, u"Z", -1);
    leaf->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    EXPECT_GT(mixed->compareEntries(folder, leaf), 0);
    top->setSortKey(-1);
    EXPECT_GT(mixed->compareEntries(folder, leaf), 0);
    top->setSortKey(0);
    GTreeEntry* fixed = mixed->addChild(top, u"B", -1);
    fixed->setFlag(GTreeEntry::kEntryEditable, false);
    fixed->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    EXPECT_LT(mixed->compareEntries(fixed, leaf), 0);
    GTreeEntry* lower = mixed->addChild(top, u"a", -1);
    lower->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    EXPECT_LT(mixed->compareEntries(leaf, lower), 0);
}

TEST(GTree, SortChildrenKeepsEqualEntriesUpToForty)
{
    for (int32 count : { 40, 41 }) {
        OPtr<GTree> tree = adoptRef(new GTree(u"root"));
        GTreeEntry* root = tree->getRoot();
        for (int32 i = 0; i < count; ++i) {
            std::u16string name = text16(i % 2 ? "b" : "a");
            tree->addChild(root, name.c_str(), -1)->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
        }
        root->setFlag(GTreeEntry::kEntrySorted, true);
        root->sortChildren(tree);
        EXPECT_EQ(root->countChildren(false), count);
        bool equalsInOrder = true;
        for (GTreeEntry* child = root->getChildAt(1); child; child = child->nextSibling()) {
            GTreeEntry* before = child->previousSibling();
            EXPECT_LE(tree->compareEntries(before, child), 0);
            if (before->name().compare(child->name(), ConstString::kCaseSensitive) == 0 && before->getId() > child->getId())
                equalsInOrder = false;
        }
        if (count == GTreeEntry::kSortByInsertion) {
            EXPECT_TRUE(equalsInOrder);
        }
    }

    OPtr<GTree> tree = sampleTree();
    GTreeEntry* root = tree->getRoot();
    root->reverseOrder();
    EXPECT_EQ(namesOf(root), "a b c");
    root->setFlag(GTreeEntry::kEntrySorted, true);
    root->setSortKey(1);
    root->reverseOrder();
    EXPECT_EQ(namesOf(root), "c b a");
    EXPECT_EQ(root->getSortKey(), -1);
    EXPECT_EQ(root->getSortColumn(), 0);
    root->setSortKey(-3);
    EXPECT_EQ(root->getSortColumn(), 2);
    root->setSortKey(0);
    EXPECT_EQ(root->getSortColumn(), -1);
}

TEST(GTree, PathsLeadBackToTheirEntries)
{
    OPtr<GTree> tree = sampleTree();
    GTreeEntry* a21 = tree->findEntryByPath(u"root/a/a2/a21", u'/', nullptr, true);
    ASSERT_TRUE(a21);
    String path;
    ASSERT_TRUE(tree->getPath(a21, path, u'/', nullptr));
    EXPECT_TRUE(path == "root/a/a2/a21");
    ASSERT_TRUE(tree->getPath(a21, path, u'.', tree->getRoot()));
    EXPECT_TRUE(path == "a.a2.a21");
    EXPECT_EQ(tree->findEntryByPath(u"root/a/a2/a21/", u'/', nullptr, true), nullptr);
    EXPECT_EQ(tree->findEntryByPath(u"root/a/zz", u'/', nullptr, true), nullptr);
    EXPECT_EQ(tree->findEntryByPath(u"", u'/', nullptr, true), nullptr);
    EXPECT_EQ(tree->findEntryByPath(u"root", u'/', nullptr, true), tree->getRoot());
    EXPECT_EQ(tree->findEntryByPath(u"a2/a21", u'/', a21->getParentEntry()->getParentEntry(), true), a21);

    // A data object without an informer has no title.
    OPtr<CmString> data = adoptRef(new CmString(u"d"));
    GTreeEntry* withData = tree->addChild(a21, data, nullptr, -1);
    EXPECT_FALSE(tree->getPath(withData, path, u'/', nullptr));
}

TEST(GTree, RenumberIdsLevelByLevel)
{
    OPtr<GTree> tree = adoptRef(new GTree(u"root"));
    GTreeEntry* root = tree->getRoot();
    GTreeEntry* first = tree->addChild(root, u"first", -1);
    GTreeEntry* second = tree->addChild(root, u"second", -1);
    GTreeEntry* grandchild = tree->addChild(first, u"grandchild", -1);
    first->setId(10);
    second->setId(20);
    grandchild->setId(30);
    EXPECT_TRUE(tree->renumberIds(false));
    EXPECT_EQ(first->getId(), 1u);
    EXPECT_EQ(second->getId(), 2u);
    EXPECT_EQ(grandchild->getId(), 3u);
    EXPECT_EQ(tree->getNextId(), 3);

    first->setId(10);
    second->setId(7);
    tree->renumberIds(true);
    EXPECT_EQ(first->getId(), 10u);
    EXPECT_EQ(second->getId(), 7u);
    EXPECT_EQ(grandchild->getId(), 11u);
    EXPECT_EQ(tree->getNextId(), 11);
}

TEST(GTree, FilteredWalks)
{
    OPtr<GTree> tree = sampleTree();
    GTreeEntry* root = tree->getRoot();
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend), "root a a1 a2 a21 b c c1");
    EXPECT_EQ(walkTitles(*tree, 0), "root");
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterExpandedOnly), "root");
    tree->setExpanded(root, true);
    GTreeEntry* a = root->getFirstChild();
    tree->setExpanded(a, true);
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterExpandedOnly | 1),
        "root a a1 a2 b c");
    EXPECT_EQ(tree->indexOfEntry(a->getLastChild(), GTreeIterator::kIterDescend | GTreeIterator::kIterExpandedOnly), 3);
    EXPECT_EQ(tree->indexOfEntry(a->getLastChild()->getFirstChild(), GTreeIterator::kIterDescend | GTreeIterator::kIterExpandedOnly), -1);
    EXPECT_EQ(tree->countEntries(GTreeIterator::kIterDescend), 8);
    EXPECT_EQ(tree->entryAtIndex(7, GTreeIterator::kIterDescend)->name(), "c1");
    EXPECT_EQ(tree->entryAtIndex(8, GTreeIterator::kIterDescend), nullptr);
    EXPECT_EQ(tree->entryAtIndex(-1, GTreeIterator::kIterDescend), nullptr);

    // Leaves are not folders: a folders-only walk skips them with their subtrees.
    for (GTreeIterator it(*tree, GTreeIterator::kIterDescend); !it.done(); it.next())
        it.current()->setFlag(GTreeEntry::kEntryMayHaveChildren, it.current()->hasChildEntries());
    a->getChildAt(1)->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterFoldersOnly), "root a c");
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterDataOnly), "");

    // Backwards gives the same entries in reverse, depth and all.
    std::vector<GTreeEntry*> forward;
    for (GTreeIterator it(*tree, GTreeIterator::kIterDescend); !it.done(); it.next())
        forward.push_back(it.current());
    GTreeIterator back(*tree, GTreeIterator::kIterDescend);
    back.last();
    std::vector<GTreeEntry*> backward;
    while (!back.done())
        backward.insert(backward.begin(), back.previous());
    EXPECT_EQ(forward, backward);

    GTreeIterator below(*tree, a, GTreeIterator::kIterDescend);
    EXPECT_EQ(below.current()->name(), "a1");
    EXPECT_EQ(below.depth(), 0);
    below.next();
    below.next();
    EXPECT_EQ(below.current()->name(), "a21");
    EXPECT_EQ(below.depth(), 1);
    below.next();
    EXPECT_TRUE(below.done());
    GTreeIterator empty(*tree, root->getChildAt(1), GTreeIterator::kIterDescend);
    EXPECT_TRUE(empty.done());
}

TEST(GTree, InformerBuildsChildrenOnDemand)
{
    RecordingInformer informer;
    informer.children[u"top"] = { u"beta", u"alpha", u"gamma" };
    informer.children[u"alpha"] = { u"one" };
    OPtr<CmString> topData = adoptRef(new CmString(u"top"));
    OPtr<GTree> tree = adoptRef(new GTree(nullptr, topData, GTree::kTreeSorted | GTree::kTreeSharesData));
    tree->setInformer(&informer);
    GTreeEntry* root = tree->getRoot();
    EXPECT_TRUE(tree->hasChildren(root, false));
    EXPECT_EQ(informer.fetches, 1);
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend), "top alpha beta gamma");
    GTreeEntry* beta = root->getChildAt(1);
    EXPECT_FALSE(beta->hasFlag(GTreeEntry::kEntryMayHaveChildren));
    EXPECT_FALSE(tree->setExpanded(beta, true));
    EXPECT_FALSE(beta->hasFlag(GTreeEntry::kEntryExpanded));

    tree->expandAll(true);
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterExpandedOnly),
        "top alpha one beta gamma");
    tree->expandAll(false);
    EXPECT_TRUE(root->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_FALSE(root->getFirstChild()->hasFlag(GTreeEntry::kEntryExpanded));

    informer.refused = u"alpha";
    EXPECT_EQ(walkTitles(*tree, GTreeIterator::kIterDescend | GTreeIterator::kIterAskInformer),
        "top beta gamma");
    informer.refused.clear();

    GTreeEntry* found = tree->findEntryByPath(u"top/alpha/one", u'/', nullptr, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(tree->findParentOfObject(found->getDataObject()), root->getFirstChild());
    informer.allowChanges = false;
    EXPECT_FALSE(tree->removeEntry(found));
    informer.allowChanges = true;
    EXPECT_TRUE(tree->removeEntry(found));
    EXPECT_FALSE(root->getFirstChild()->hasChildEntries());
    EXPECT_TRUE(root->getFirstChild()->isFolder());
    EXPECT_FALSE(tree->removeEntry(root));

    tree->refreshEntry(root);
    EXPECT_EQ(informer.fetches, 3);
    EXPECT_TRUE(root->hasFlag(GTreeEntry::kEntryExpanded));
    tree->dropFetchedChildren();
    EXPECT_FALSE(root->hasChildEntries());
    EXPECT_FALSE(root->hasFlag(GTreeEntry::kEntryFetched));
    tree->setInformer(nullptr);
}

TEST(GTree, MovesAndPermissions)
{
    OPtr<GTree> tree = sampleTree();
    GTreeEntry* root = tree->getRoot();
    GTreeEntry* a = root->getChildAt(0);
    GTreeEntry* c = root->getChildAt(2);
    GTreeEntry* a2 = a->getChildAt(1);
    EXPECT_FALSE(tree->canMove(a, root));
    EXPECT_TRUE(tree->canCopy(a, root));
    EXPECT_FALSE(tree->canMove(a, a2));
    EXPECT_TRUE(tree->canCopy(a, a2));
    EXPECT_TRUE(tree->canMove(a2, c));
    EXPECT_TRUE(tree->canRemove(a, true));
    EXPECT_FALSE(tree->canRemove(root, true));

    EXPECT_TRUE(tree->moveEntry(a2, c));
    EXPECT_EQ(namesOf(c), "c1 a2");
    EXPECT_EQ(a2->getParentEntry(), c);
    EXPECT_EQ(tree->findEntryByPath(u"root/c/a2/a21", u'/', nullptr, true)->name(), "a21");

    OPtr<CmLinkedList> both = adoptRef(new CmLinkedList);
    both->add(c->getChildAt(0));
    both->add(c->getChildAt(1));
    EXPECT_FALSE(tree->moveEntries(*both, c->getChildAt(1)));
    EXPECT_TRUE(tree->moveEntries(*both, a));
    EXPECT_EQ(namesOf(a), "a1 c1 a2");
    EXPECT_FALSE(c->hasChildEntries());

    OPtr<CmLinkedList> mixedParents = adoptRef(new CmLinkedList);
    mixedParents->add(a);
    mixedParents->add(a->getChildAt(0));
    EXPECT_FALSE(tree->removeEntries(*mixedParents));
    OPtr<CmLinkedList> siblings = adoptRef(new CmLinkedList);
    siblings->add(a);
    siblings->add(c);
    EXPECT_TRUE(tree->removeEntries(*siblings));
    EXPECT_EQ(namesOf(root), "b");

    tree->clear();
    EXPECT_FALSE(root->hasChildEntries());
    GTreeEntry* fresh = tree->resetRoot(nullptr);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(tree->addChild(fresh, u"x", -1)->getId(), 1u);
}

TEST(GTree, TakeOverMovesTheRoot)
{
    OPtr<GTree> source = sampleTree();
    OPtr<GTree> target = adoptRef(new GTree);
    target->takeOver(*source);
    EXPECT_EQ(source->getRoot(), nullptr);
    EXPECT_EQ(target->getRoot()->getParent(), target.get());
    EXPECT_TRUE(target->getRoot()->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(target->getNextId(), 7);
    EXPECT_EQ(target->getRoot()->getFirstChild()->getTree(), target.get());
}

TEST(GTree, EntriesFollowTheirDataObjects)
{
    RecordingInformer informer;
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeFollowsData | GTree::kTreeSharesData));
    tree->setInformer(&informer);
    GTreeEntry* root = tree->getRoot();
    auto* data = new CmString(u"watched");
    IPtr<GTreeEntry> entry = tree->addChild(root, data, nullptr, -1);
    data->release();
    ASSERT_TRUE(entry->hasFlag(GTreeEntry::kEntryObservesData));

    data->changed(1);
    ASSERT_EQ(informer.changed.size(), 1u);
    EXPECT_EQ(informer.changed[0], data);

    // The data model takes the entry out by itself: removeChild still answers true.
    IPtr<GTreeEntry> loose = tree->addChild(root, u"loose", -1);
    root->children()->setOwnership(CmContainer::kNotOwned);
    root->children()->unlink(loose);
    root->children()->setOwnership(CmContainer::kOwned);
    EXPECT_TRUE(root->removeChild(loose));
    loose->release();
    tree->setInformer(nullptr);
}
