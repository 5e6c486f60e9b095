#include "base/objects/containers/CmIDLinkedList.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/ITreeInformer.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/IActionFilter.h"
#include "ui/tree/commands/GTreeInsertCommand.h"
#include "ui/tree/commands/GTreeMoveCommand.h"
#include "ui/tree/commands/GTreeRemoveCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Allows everything but the removals and moves it is told to refuse.
struct VetoingInformer : ITreeInformer {
    int32 informerFlags() override { return 0; }
    const char16* getTitle(CmObject*) override { return nullptr; }
    bool canHaveChildren(CmObject*, GTreeEntry*) override { return true; }
    bool acceptEntry(GTreeEntry*) override { return true; }
    bool collectSubEntries(GTreeEntry*, CmContainer&, int32&) override { return false; }
    bool collectChildren(CmObject*, CmContainer&, int32&) override { return false; }
    int32 countChildren(CmObject*, bool) override { return -1; }
    bool insertObjects(CmContainer&, GTreeEntry*) override { return true; }
    bool removeObjects(CmContainer&, CmObject*) override { return allowRemove; }
    bool moveObjects(CmContainer&, CmObject*, CmObject*) override { return allowMove; }
    bool canInsert(CmObject*, CmObject*) override { return true; }
    bool canRemove(CmObject*, bool) override { return true; }
    int32 compare(GTreeEntry*, GTreeEntry*) override { return 0; }
    void entryChanged(CmObject*, bool, bool) override { }
    bool collectSelectedObjects(CmContainer&, int32) override { return false; }
    bool allowRemove = true;
    bool allowMove = true;
};

// A tree of two folders, "a" with the children a1 and a2, and "b" with b1; every entry has a
// data object, so that the informer is asked.
struct TreeCommands : ::testing::Test {
    TreeCommands()
    {
        tree->setInformer(&informer);
        a = add(tree->getRoot(), u"a");
        b = add(tree->getRoot(), u"b");
        a1 = add(a, u"a1");
        a2 = add(a, u"a2");
        b1 = add(b, u"b1");
    }
    ~TreeCommands() override { tree->setInformer(nullptr); }

    GTreeEntry* add(GTreeEntry* parent, const char16* name)
    {
        OPtr<CmObject> data = adoptRef(new CmObject);
        data_.push_back(data);
        return tree->addChild(parent, data, name, -1);
    }
    static std::vector<std::string> namesUnder(GTreeEntry* parent)
    {
        std::vector<std::string> names;
        for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling())
            names.push_back(String(child->name()).narrowText());
        return names;
    }
    // Every child list of the tree, walked forwards and backwards, holds the same entries
    // with their parent set, and its count matches.
    static void expectConsistent(GTreeEntry* parent)
    {
        std::vector<GTreeEntry*> forward;
        for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling()) {
            ASSERT_LT(forward.size(), 100u) << "a cycle in the sibling links";
            forward.push_back(child);
            EXPECT_EQ(child->getParentEntry(), parent);
        }
        std::vector<GTreeEntry*> backward;
        for (GTreeEntry* child = parent->getLastChild(); child; child = child->previousSibling()) {
            ASSERT_LT(backward.size(), 100u) << "a cycle in the sibling links";
            backward.insert(backward.begin(), child);
        }
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(int32(forward.size()), parent->children() ? parent->children()->count() : 0);
        for (GTreeEntry* child : forward)
            expectConsistent(child);
    }

    VetoingInformer informer;
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, 0));
    std::vector<OPtr<CmObject>> data_;
    GTreeEntry* a = nullptr;
    GTreeEntry* b = nullptr;
    GTreeEntry* a1 = nullptr;
    GTreeEntry* a2 = nullptr;
    GTreeEntry* b1 = nullptr;
};

TEST_F(TreeCommands, UnderAFetchedParentAKeptCommandStaysForUndo)
{
    b->setFlag(GTreeEntry::kEntryFetched, true);
    OPtr<CmObject> object = adoptRef(new CmObject);
    IPtr<GTreeInsertCommand> command = adoptRef(new GTreeInsertCommand(*tree, b, object, u"new", true));
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Insert"));
    action->addTarget(command, true);
    EXPECT_TRUE(action->execute());
    EXPECT_EQ(command->getState(), GActionTarget::kDone);
    GTreeEntry* inserted = command->getInserted();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->getDataObject(), object.get());
    EXPECT_TRUE(b->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_TRUE(action->undo());
    EXPECT_EQ(b->findChildOfObject(object), nullptr) << "undo removes the entry";
    b->setFlag(GTreeEntry::kEntryFetched, false);
}

TEST_F(TreeCommands, AnInsertUnderAFetchedParentWithoutKeepLeavesTheHistory)
{
    b->setFlag(GTreeEntry::kEntryFetched, true);
    OPtr<CmObject> object = adoptRef(new CmObject);
    IPtr<GTreeInsertCommand> command = adoptRef(new GTreeInsertCommand(*tree, b, object, nullptr, false));
    OPtr<GAction> action = adoptRef(new GAction("Edit", "Insert"));
    action->addTarget(command, true);
    EXPECT_FALSE(action->execute());
    EXPECT_EQ(command->getState(), GActionTarget::kNothingToDo);
    EXPECT_EQ(action->getState(), GAction::kEmpty) << "dropped from the action";
    EXPECT_NE(b->findChildOfObject(object), nullptr) << "the entry is inserted";
    b->setFlag(GTreeEntry::kEntryFetched, false);
}

TEST_F(TreeCommands, UndoAndRedoOfAnInsertPutBackTheSameEntry)
{
    for (bool sorted : { false, true }) {
        a->setFlag(GTreeEntry::kEntrySorted, sorted);
        GTreeInsertCommand command(*tree, a, nullptr, u"a0", false);
        ASSERT_TRUE(command.perform(IActionTarget::kDo));
        GTreeEntry* inserted = command.getInserted();
        uint32 id = inserted->getId();
        const std::vector<std::string> placed = sorted ? std::vector<std::string> { "a0", "a1", "a2" }
                                                       : std::vector<std::string> { "a1", "a2", "a0" };
        EXPECT_EQ(namesUnder(a), placed);
        ASSERT_TRUE(command.perform(IActionTarget::kUndo));
        EXPECT_EQ(namesUnder(a), (std::vector<std::string> { "a1", "a2" }));
        EXPECT_FALSE(command.perform(IActionTarget::kUndo)) << "nothing left to take out";
        ASSERT_TRUE(command.perform(IActionTarget::kRedo));
        EXPECT_EQ(command.getInserted(), inserted);
        EXPECT_EQ(inserted->getId(), id);
        EXPECT_EQ(namesUnder(a), placed) << (sorted ? "sorted" : "at the end");
        EXPECT_EQ(command.getState(), GActionTarget::kDone);
        ASSERT_TRUE(tree->removeEntry(inserted));
        expectConsistent(tree->getRoot());
    }
    a->setFlag(GTreeEntry::kEntrySorted, false);

    GTreeInsertCommand unnamed(*tree, b, nullptr, nullptr, false);
    ASSERT_TRUE(unnamed.perform(IActionTarget::kDo));
    EXPECT_TRUE(unnamed.getInserted()->name().isEmpty());
}

TEST_F(TreeCommands, AMoveRunsBackAndForthAndTheEmptiedParentCollapses)
{
    b->setFlag(GTreeEntry::kEntryExpanded, true);
    b->setFlag(GTreeEntry::kEntryOpen, true);
    GTreeMoveCommand command(*tree, b1, a, false);
    ASSERT_TRUE(command.perform(IActionTarget::kDo));
    EXPECT_EQ(b1->getParentEntry(), a);
    EXPECT_EQ(command.getTarget(), b);
    EXPECT_FALSE(b->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_FALSE(b->hasFlag(GTreeEntry::kEntryOpen));
    ASSERT_TRUE(command.perform(IActionTarget::kUndo));
    EXPECT_EQ(b1->getParentEntry(), b);
    ASSERT_TRUE(command.perform(IActionTarget::kRedo));
    EXPECT_EQ(b1->getParentEntry(), a) << "under the target of the first call";
    expectConsistent(tree->getRoot());

    informer.allowMove = false;
    EXPECT_FALSE(command.perform(IActionTarget::kUndo));
    EXPECT_EQ(command.getState(), GActionTarget::kFailed);
    EXPECT_EQ(command.getTarget(), b) << "a refused move changes nothing";
    EXPECT_EQ(b1->getParentEntry(), a);
    informer.allowMove = true;
}

TEST_F(TreeCommands, ARefusedEditFailsAndUndoLeavesTheTreeWhole)
{
    // The informer vetoes the removal.
    informer.allowRemove = false;
    GTreeRemoveCommand removal(*tree, a1, false);
    EXPECT_FALSE(removal.perform(IActionTarget::kDo));
    EXPECT_EQ(removal.getState(), GActionTarget::kFailed);
    EXPECT_FALSE(removal.perform(IActionTarget::kUndo)) << "nothing was removed, nothing is put back";
    expectConsistent(tree->getRoot());
    EXPECT_EQ(namesUnder(a), (std::vector<std::string> { "a1", "a2" }));
    informer.allowRemove = true;

    // An entry still in a child list is refused, not linked twice.
    GTreeInsertCommand insertion(*tree, b, a2, nullptr, false);
    EXPECT_FALSE(insertion.perform(IActionTarget::kDo));
    EXPECT_EQ(insertion.getState(), GActionTarget::kFailed);
    EXPECT_EQ(insertion.getInserted(), nullptr);
    EXPECT_FALSE(insertion.perform(IActionTarget::kUndo));
    expectConsistent(tree->getRoot());
    EXPECT_EQ(namesUnder(a), (std::vector<std::string> { "a1", "a2" }));
    EXPECT_EQ(namesUnder(b), (std::vector<std::string> { "b1" }));

    // The removal goes through, and undo and redo alternate.
    ASSERT_TRUE(removal.perform(IActionTarget::kDo));
    EXPECT_EQ(removal.getParent(), a);
    EXPECT_EQ(namesUnder(a), (std::vector<std::string> { "a2" }));
    ASSERT_TRUE(removal.perform(IActionTarget::kUndo));
    EXPECT_EQ(namesUnder(a), (std::vector<std::string> { "a2", "a1" }));
    ASSERT_TRUE(removal.perform(IActionTarget::kRedo));
    expectConsistent(tree->getRoot());
    // Destroyed while it holds the removed entry: released (the leak check sees it).
}

struct Matching : IActionFilter {
    int32 test(CmObject* object) override { return object == wanted ? 1 : 0; }
    CmObject* wanted = nullptr;
};

TEST_F(TreeCommands, CommandsConcernTheEntriesAndObjectsTheyTouch)
{
    Matching filter;
    GTreeRemoveCommand removal(*tree, a1, false);
    GTreeMoveCommand move(*tree, b1, a, false);
    GTreeInsertCommand insertion(*tree, b, nullptr, u"x", false);
    struct Case {
        IActionTarget* command;
        CmObject* object;
        bool concerned;
        const char* what;
    };
    const Case cases[] = {
        { &removal, a1, true, "the removed entry" },
        { &removal, a1->getDataObject(), true, "its data object" },
        { &removal, a, false, "not the parent" },
        { &move, a->getDataObject(), true, "the target's object" },
        { &move, b1, true, "the moved entry" },
        { &insertion, b, true, "the parent" },
        { &insertion, a, false, "another entry" },
    };
    for (const Case& c : cases) {
        filter.wanted = c.object;
        EXPECT_EQ(c.command->accept(&filter), c.concerned) << c.what;
    }
    EXPECT_FALSE(removal.accept(nullptr));
}

} // namespace
} // namespace Quillmark
