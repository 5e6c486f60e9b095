/*
 * Checks the tree of GActionNode objects that holds an undo history, and the iterator that walks
 * it. add() hangs a new action under a parent and normally makes it the current child; the current
 * children from the root down form the current path. Tests then renumber, remove or move nodes and
 * read the outcome through walk(), which turns an iteration into a line of names.
 */
#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionNode.h"
#include "base/runtime/actions/GActionNodeIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A small history tree built by hand; the fixture owns and deletes its nodes.
struct TreeFixture : ::testing::Test {
    std::vector<std::unique_ptr<GActionNode>> nodes;
    // Has no action of its own, which is why walk() writes "root" for a null action.
    GActionNode root;

    GActionNode* add(GActionNode* parent, const char8* name, bool makeCurrent = true)
    {
        OPtr<GAction> action = adoptRef(new GAction(nullptr, name));
        nodes.push_back(std::make_unique<GActionNode>(action));
        parent->insertChild(nodes.back().get(), makeCurrent, -1);
        return nodes.back().get();
    }

    static std::string walk(GActionNode* start, int32 mode)
    {
        OPtr<GActionNodeIterator> iterator = adoptRef(new GActionNodeIterator(start, mode));
        std::string names;
        while (!iterator->isDone()) {
            GAction* action = iterator->next();
            names += action ? action->getName().narrowText() : std::string("root");
            names += ' ';
        }
        return names;
    }
};

// Branches are counted by their ends, not by their nodes: a chain of three has one end, so all of
// it is branch 0.
TEST_F(TreeFixture, ChainSharesOneBranch)
{
    GActionNode* a = add(&root, "A");
    GActionNode* b = add(a, "B");
    add(b, "C");
    int32 total = 0;
    int32 current = -1;
    root.numberBranches(total, current);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(a->countChildren(), 1);
    EXPECT_EQ(b->getBranchNumber(), 0);
    EXPECT_EQ(b->getAction()->getSuccessorCount(), 1);
    EXPECT_EQ(b->getAction()->getPreviousAction(), a->getAction());
}

// A has the children B, followed by B2, and C, so there are two branches: 0 ends in B2 and 1 in C.
// C was added last and is therefore current. A mode of 0 or 1 walks the branch of that number,
// while the whole tree is walked with the current child first, so C comes before B.
TEST_F(TreeFixture, IteratorModesWalkTheBranches)
{
    GActionNode* a = add(&root, "A");
    GActionNode* b = add(a, "B");
    add(b, "B2");
    GActionNode* c = add(a, "C");
    int32 total = 0;
    int32 current = -1;
    root.numberBranches(total, current);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(b->getBranchNumber(), 0);
    EXPECT_EQ(c->getBranchNumber(), 1);

    EXPECT_EQ(walk(&root, 1), "root A C ");
    EXPECT_EQ(walk(&root, 0), "root A B B2 ");
    EXPECT_EQ(walk(&root, GActionNodeIterator::kCurrentPath), "root A C ");
    EXPECT_EQ(walk(&root, GActionNodeIterator::kWholeTree), "root A C B B2 ");
}

TEST_F(TreeFixture, RemovingOneOfTwoChildrenLeavesTheSingleForm)
{
    GActionNode* a = add(&root, "A");
    GActionNode* b = add(a, "B");
    GActionNode* c = add(a, "C");
    EXPECT_EQ(a->firstOtherChild(), b);
    EXPECT_FALSE(a->setCurrentChild(&root));
    // C is the current child; when it goes, B takes over as current, and no other child remains.
    a->removeChild(c);
    EXPECT_EQ(a->getCurrentChild(), b);
    EXPECT_EQ(a->countChildren(), 1);
    EXPECT_EQ(a->firstOtherChild(), nullptr);
    EXPECT_EQ(a->indexOfChild(b), 0);
}

TEST_F(TreeFixture, DetachAndMoveUnderKeepTheCurrentPath)
{
    GActionNode* a = add(&root, "A");
    GActionNode* b = add(a, "B");
    GActionNode* c = add(b, "C");
    // Only B itself leaves the tree; its child C takes its place under A. A second detach fails
    // because B has no parent any more.
    EXPECT_TRUE(b->detach());
    EXPECT_EQ(a->getCurrentChild(), c);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(walk(&root, GActionNodeIterator::kCurrentPath), "root A C ");
    EXPECT_FALSE(b->detach());

    // C moves up to follow the root directly: the root's former child follows C.
    EXPECT_TRUE(c->moveUnder(&root));
    EXPECT_EQ(walk(&root, GActionNodeIterator::kCurrentPath), "root C A ");

    add(a, "D");
    add(a, "E");
    GActionNode* f = add(&root, "F", false);
    // The move above worked with a single child under the target; A now has D and E, and the move
    // is refused.
    EXPECT_FALSE(f->moveUnder(a));
}

} // namespace
