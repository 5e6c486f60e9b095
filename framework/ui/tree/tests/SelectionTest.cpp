/*
 * Checks the two selection classes: a plain list of objects, and one over tree entries that hands
 * out the data objects behind them. Changes reach the outside by two paths, and the tests count
 * them apart: notify calls on the owner, and update calls on a dependent. While a selection has
 * dependents, its changes wait for a deferred pass, which the tests trigger by hand; otherwise the
 * owner hears of them at once. Turning notification off gathers changes into a single message, and
 * clones get lists of their own but keep the owner.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/containers/CmIterator.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/tree/selection/GSelectionList.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/viewer/GViewer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark {
namespace {

// The viewer a selection reports to, and a dependent of its own when watching.
struct Owner : GViewer {
    Owner()
        : GViewer(URect(), nullptr, 0)
    {
    }
    // Each message must be the selection change, but it is counted just when it names the changed
    // object.
    void notify(CmObject* changed, int32 message) override
    {
        EXPECT_EQ(message, GSelection::kSelectionChanged);
        if (changed)
            ++notified;
    }
    void update(FUnknown*, int32) override { ++updates; }
    int32 notified = 0;
    int32 updates = 0;
};

std::vector<CmObject*> itemsOf(const GSelection& selection, bool entries = false)
{
    std::vector<CmObject*> items;
    std::unique_ptr<CmIterator> it = entries ? selection.newEntryIterator() : selection.newIterator();
    // next() hands out the item the iterator stands on and then moves on, so done() is asked
    // before each call.
    while (!it->done())
        items.push_back(it->next());
    return items;
}

// The selection holds the owner's address, so the owner is declared first and destroyed last.
struct Selections : ::testing::Test {
    Owner owner;
    OPtr<GSelectionList> selection = adoptRef(new GSelectionList(&owner));
    OPtr<CmObject> a = adoptRef(new CmObject);
    OPtr<CmObject> b = adoptRef(new CmObject);
    OPtr<CmObject> c = adoptRef(new CmObject);
};

TEST_F(Selections, EachChangeTellsTheOwnerAndRepeatsChangeNothing)
{
    EXPECT_TRUE(selection->isNotifying());
    EXPECT_EQ(selection->getKinds(), 1);
    // One row of the table: run does the step and gives its answer, count and notified are what
    // must hold afterwards. The lambdas capture nothing, which lets them be plain function
    // pointers, so they are handed the fixture.
    struct Step {
        const char* what;
        bool (*run)(Selections&);
        bool answer;
        int32 count;
        int32 notified;
    };
    // The rows build on each other, so their order matters, and notified is a running total.
    // Refused steps leave it alone, while removeAll counts even on an empty list and takes it from
    // 4 to 5. The removeAll rows use the comma operator to answer true, whatever the call itself
    // gives.
    const Step steps[] = {
        { "add a", [](Selections& s) { return s.selection->add(s.a); }, true, 1, 1 },
        { "add a again", [](Selections& s) { return s.selection->add(s.a); }, false, 1, 1 },
        { "add b", [](Selections& s) { return s.selection->add(s.b); }, true, 2, 2 },
        { "remove c, not selected", [](Selections& s) { return s.selection->remove(s.c); }, false, 2, 2 },
        { "remove a", [](Selections& s) { return s.selection->remove(s.a); }, true, 1, 3 },
        { "removeAt is not supported", [](Selections& s) { return s.selection->removeAt(0); }, false, 1, 3 },
        { "removeAll", [](Selections& s) { return (s.selection->removeAll(), true); }, true, 0, 4 },
        { "removeAll on an empty list", [](Selections& s) { return (s.selection->removeAll(), true); }, true, 0, 5 },
        { "notify on when on", [](Selections& s) { return s.selection->setNotify(true); }, true, 0, 5 },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.run(*this), step.answer) << step.what;
        EXPECT_EQ(selection->count(), step.count) << step.what;
        EXPECT_EQ(selection->isEmpty(), step.count == 0) << step.what;
        EXPECT_EQ(owner.notified, step.notified) << step.what;
    }
}

TEST_F(Selections, ContainsAndRemovalGoByIdentity)
{
    // Two plain objects are equal by the default comparison only when identical; the list
    // must find the very object even past an equal one.
    selection->add(a);
    selection->add(b);
    selection->add(c);
    EXPECT_TRUE(selection->contains(b));
    std::unique_ptr<CmIterator> it = selection->newIterator();
    // A new iterator stands on a; one step puts it on b, the object removeCurrent then takes out
    // of the middle of the list.
    it->next();
    EXPECT_EQ(it->current(), b.get());
    EXPECT_TRUE(selection->removeCurrent(*it));
    EXPECT_FALSE(selection->contains(b));
    EXPECT_EQ(itemsOf(*selection), (std::vector<CmObject*> { a.get(), c.get() }));
    EXPECT_EQ(selection->count(), 2);
    std::unique_ptr<CmIterator> entries = selection->newEntryIterator();
    EXPECT_EQ(entries->next(), a.get()) << "a plain list's entries are its items";
}

TEST_F(Selections, SwitchingNotificationOffBatchesChangesIntoOne)
{
    selection->setNotify(false);
    selection->add(a);
    selection->add(b);
    selection->remove(a);
    EXPECT_EQ(owner.notified, 0);
    // Three changes were made in silence. Switching back on sends their one message during this
    // call and returns the earlier state, false.
    EXPECT_FALSE(selection->setNotify(true)) << "answers the state before";
    EXPECT_EQ(owner.notified, 1) << "one notification, at once";
    // Marking the selection as discarded leaves notification switched on.
    selection->setDiscarded();
    EXPECT_TRUE(selection->isDiscarded());
    EXPECT_TRUE(selection->isNotifying());
}

TEST_F(Selections, ASelectionWithDependentsReportsItsChangesInTheIdlePass)
{
    UpdateHandler* updates = UpdateHandler::instance(true);
    ASSERT_NE(updates, nullptr);
    Owner watcher;
    selection->addDependent(&watcher);
    // With a dependent present neither add reaches the owner directly; both wait for the handler's
    // pass.
    selection->add(a);
    selection->add(b);
    EXPECT_EQ(owner.notified, 0) << "queued while it has dependents";
    // Stands in for the idle pass: one call serves the watcher and the owner, each with one
    // message for both adds.
    updates->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(watcher.updates, 1);
    EXPECT_EQ(owner.notified, 1) << "two changes arrive as one";
    // The watcher is a local and the selection outlives it, so it has to sign off before the test
    // ends.
    selection->removeDependent(&watcher);
}

TEST_F(Selections, CopiesShareTheOwnerButNoListNodes)
{
    selection->add(a);
    selection->add(b);
    OPtr<GSelectionList> copy = adoptRef(static_cast<GSelectionList*>(selection->clone()));
    EXPECT_EQ(copy->getOwner(), &owner);
    EXPECT_EQ(itemsOf(*copy), itemsOf(*selection));
    // The copy goes from a, b to b, c. If the two lists shared nodes, the original would change
    // along with it.
    copy->remove(a);
    copy->add(c);
    EXPECT_EQ(itemsOf(*selection), (std::vector<CmObject*> { a.get(), b.get() }));
    EXPECT_EQ(itemsOf(*copy), (std::vector<CmObject*> { b.get(), c.get() }));
    EXPECT_EQ(selection->count(), 2);

    // No owner at all: adding and clearing must both work with nobody to tell.
    GSelectionList orphan;
    EXPECT_TRUE(orphan.add(a));
    orphan.removeAll();
    EXPECT_TRUE(orphan.isEmpty()) << "a selection without an owner notifies nobody";
}

TEST_F(Selections, OneMadeByTheRegistryAnnouncesItsChangesAndItsCopyKeepsTheFlags)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject("GSelectionList"));
    FObject* object = nullptr;
    // queryInterface hands out a reference of its own, so it is adopted separately below while
    // made keeps the first one.
    ASSERT_TRUE(made && made->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) == kResultOk);
    OPtr<FObject> held = adoptRef(object);
    ASSERT_TRUE(object->isTypeOf("GSelectionList", false));
    auto* registryMade = static_cast<GSelectionList*>(object);
    EXPECT_TRUE(registryMade->isNotifying());
    EXPECT_TRUE(registryMade->isEmpty());
    EXPECT_EQ(registryMade->getOwner(), nullptr);
    UpdateHandler* updates = UpdateHandler::instance(true);
    Owner watcher;
    // An object made by name has no owner, so a dependent is the way to see that it announces
    // changes.
    registryMade->addDependent(&watcher);
    registryMade->add(a);
    updates->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(watcher.updates, 1) << "the change is announced";
    registryMade->removeDependent(&watcher);

    // Switched off before cloning, so that the copy's flag differs from the default and must have
    // been carried over.
    selection->setNotify(false);
    OPtr<GSelectionList> copy = adoptRef(static_cast<GSelectionList*>(selection->clone()));
    EXPECT_FALSE(copy->isNotifying());
}

// A tree with an entry for a data object and a named entry without one.
struct TreeSelections : ::testing::Test {
    // The order of the members matters: tree and object have to exist before the entries are
    // added. The entries are plain pointers, to be used while the tree lives.
    Owner owner;
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, 0));
    OPtr<CmObject> object = adoptRef(new CmObject);
    GTreeEntry* withObject = tree->addChild(tree->getRoot(), object, nullptr, -1);
    GTreeEntry* named = tree->addChild(tree->getRoot(), u"named", -1);
    OPtr<GTreeSelection> selection = adoptRef(new GTreeSelection(&owner));
};

TEST_F(TreeSelections, ItHandsOutTheObjectsOfItsEntries)
{
    ASSERT_TRUE(selection->add(withObject));
    ASSERT_TRUE(selection->add(named));
    // The entry of this object is already selected, and the selection treats the two as one. A
    // null is refused as well, so the count stays at 2.
    EXPECT_FALSE(selection->add(object)) << "the object counts as selected with its entry";
    EXPECT_FALSE(selection->add(nullptr));
    EXPECT_EQ(selection->count(), 2);
    EXPECT_EQ(owner.notified, 2);
    EXPECT_TRUE(selection->contains(withObject));
    EXPECT_TRUE(selection->contains(object));
    EXPECT_FALSE(selection->contains(nullptr));
    // An entry with a data object is handed out as that object, one without as itself. The entry
    // iterator gives the bare entries in both cases.
    EXPECT_EQ(itemsOf(*selection), (std::vector<CmObject*> { object.get(), named }));
    EXPECT_EQ(itemsOf(*selection, true), (std::vector<CmObject*> { withObject, named }));

    std::unique_ptr<CmIterator> it = selection->newIterator();
    // previous() mirrors next(): it returns the item it stands on, here the last one, and then
    // steps back, which leaves current() on the object.
    it->last();
    EXPECT_EQ(it->previous(), named);
    EXPECT_EQ(it->current(), object.get());
    EXPECT_EQ(selection->getKinds(), 1);

    std::unique_ptr<CmIterator> entries = selection->newEntryIterator();
    // A new entry iterator stands on the first entry, withObject, so that one goes.
    EXPECT_TRUE(selection->removeCurrent(*entries));
    EXPECT_FALSE(selection->remove(withObject)) << "removed already";
    EXPECT_FALSE(selection->remove(object)) << "removal goes by the entry itself";
    EXPECT_EQ(itemsOf(*selection, true), (std::vector<CmObject*> { named }));
    // Two adds and one removal; the two refused removals send nothing.
    EXPECT_EQ(owner.notified, 3);
}

TEST_F(TreeSelections, WithoutNotificationDuplicatesAreKeptAndAnEmptyClearIsSilent)
{
    selection->setNotify(false);
    // The check for duplicates is skipped while notification is off, so the same entry is kept
    // twice. Once it is on again, a third add is refused.
    EXPECT_TRUE(selection->add(named));
    EXPECT_TRUE(selection->add(named));
    EXPECT_EQ(selection->count(), 2);
    selection->setNotify(true);
    EXPECT_EQ(owner.notified, 1);
    EXPECT_FALSE(selection->add(named));

    OPtr<GTreeSelection> copy = adoptRef(static_cast<GTreeSelection*>(selection->clone()));
    EXPECT_EQ(copy->getOwner(), &owner);
    EXPECT_EQ(copy->count(), 2);
    // One of the two equal entries is removed, not both; the other stays in the copy.
    copy->remove(named);
    EXPECT_EQ(owner.notified, 2) << "the copy tells the same owner";
    EXPECT_EQ(itemsOf(*selection, true), (std::vector<CmObject*> { named, named })) << "no shared nodes";
    EXPECT_EQ(itemsOf(*copy, true), (std::vector<CmObject*> { named }));

    selection->removeAll();
    EXPECT_EQ(owner.notified, 3);
    // Unlike the plain list, which notifies on every removeAll, a tree selection stays silent when
    // it is already empty.
    selection->removeAll();
    EXPECT_EQ(owner.notified, 3) << "nothing to clear, nothing sent";
    EXPECT_TRUE(selection->isEmpty());
}

} // namespace
} // namespace Quillmark
