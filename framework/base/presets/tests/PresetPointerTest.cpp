/*
 * Runs FPresetPointer, the registry that watches its targets, and FMultiPreset against a small
 * test object that serves as target, owner or watcher. A change travels from the target through
 * the update handler to the registry, which tells the owners of the pointers to that target; a
 * multi-preset is such an owner itself and passes the news on to its dependents. A knob on the
 * stack has one reference of its own, so each count above 1 is a holder. The registry is shared by
 * the whole process, so each test has to leave it empty.
 */
#include "base/objects/tests/AttributeTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/presets/FMultiPreset.h"
#include "base/presets/FPresetPointer.h"
#include "base/presets/FPresetPointerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Quillmark;
using Test::referencesOf;

namespace {

// A live object with a value, equal to another of the same value; as an owner it records
// what it is told.
class Knob : public CmObject {
    QM_CMOBJECT_CLASS(Knob, CmObject)
public:
    Knob() = default;
    explicit Knob(int32 value)
        : value(value)
    {
    }

    // Copies the value but not the record of notifications, so a clone starts with nothing told.
    [[nodiscard]] CmObject* clone() const override { return new Knob(value); }
    // The class is checked by name before the cast, so null or an object of another class compares
    // unequal.
    bool isEqual(const CmObject* other) const override
    {
        return other && other->isA("Knob") && static_cast<const Knob*>(other)->value == value;
    }
    void notify(CmObject* changed, int32 message) override { told.emplace_back(changed, message); }
    bool writeToStream(CmStreamContext& context) override
    {
        return context.stream()->writeInt32(value);
    }
    bool readFromStream(CmStreamContext& context) override
    {
        return context.stream()->readInt32(value);
    }
    bool storeAttributes(FAttributes& attributes) override
    {
        return attributes.setInt64("value", value);
    }
    bool restoreAttributes(FAttributes& attributes) override
    {
        return attributes.getInt32("value", value);
    }

    int32 value = 0;
    std::vector<std::pair<CmObject*, int32>> told;
};

QM_REGISTER_CLASS(Knob, &CmObject::metaClassRecord);

using Told = std::vector<std::pair<CmObject*, int32>>;

FPresetPointerList& registry()
{
    return FPresetPointerList::registry();
}

// Whether the object has a dependent, which for these objects is the registry.
bool isWatched(CmObject& object)
{
    // The question is asked by sending a real update with message 0, which may reach owners too,
    // so the tests compare their told lists before they call this.
    return UpdateHandler::instance()->triggerUpdates(&object, 0) == kResultOk;
}

// A reference-mode multi-preset over the knobs.
OPtr<FMultiPreset> referencesTo(std::initializer_list<Knob*> knobs)
{
    OPtr<FMultiPreset> multi = adoptRef(new FMultiPreset);
    for (Knob* knob : knobs) {
        // The multi-preset takes over one reference to each object, so the knob gets an extra one
        // first. Without it the multi-preset would later give back the reference that belongs to
        // the stack object.
        knob->addRef();
        multi->addReference(knob);
    }
    return multi;
}

class PresetPointerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UpdateHandler::instance()); }
    // Runs after the locals of the test body are destroyed, so a count above 0 means a pointer
    // that did not take itself out of the list.
    void TearDown() override { EXPECT_EQ(registry().count(), 0); }
};

TEST_F(PresetPointerTest, RegistryWatchesEachTargetOnceAndForwardsChangesToOwners)
{
    Knob target, ownerA, ownerB;
    auto first = std::make_unique<FPresetPointer>(&target, &ownerA);
    auto second = std::make_unique<FPresetPointer>(&target, &ownerB);
    OPtr<FPresetPointer> ownerless = adoptRef(new FPresetPointer(&target, nullptr));
    // One reference is the stack object's own and three come from the pointers, the ownerless one
    // included.
    EXPECT_EQ(referencesOf(&target), 4u);
    EXPECT_EQ(registry().count(), 3);

    target.changed(5);
    // Three pointers share the target, yet each owner has one entry: the registry depends on the
    // target once, not once per pointer.
    EXPECT_EQ(ownerA.told, (Told { { &target, 5 } }));
    EXPECT_EQ(ownerB.told, (Told { { &target, 5 } }));

    first.reset();
    ownerless = nullptr;
    target.changed(6);
    EXPECT_EQ(ownerA.told.size(), 1u);
    EXPECT_EQ(ownerB.told, (Told { { &target, 5 }, { &target, 6 } }));
    EXPECT_TRUE(isWatched(target));

    second.reset();
    EXPECT_FALSE(isWatched(target));
    EXPECT_EQ(referencesOf(&target), 1u);
}

TEST_F(PresetPointerTest, NullTargetLeavesTheRegistryAndANewTargetJoinsIt)
{
    Knob first, second;
    FPresetPointer pointer;
    EXPECT_FALSE(registry().containsIdentical(&pointer));

    pointer.setTarget(&first);
    EXPECT_TRUE(registry().containsIdentical(&pointer));
    // Moving straight from one target to another must keep a single entry in the registry, while
    // the watch and the reference pass from first to second.
    pointer.setTarget(&second);
    EXPECT_EQ(registry().count(), 1);
    EXPECT_FALSE(isWatched(first));
    EXPECT_TRUE(isWatched(second));
    EXPECT_EQ(referencesOf(&first), 1u);

    pointer.setTarget(nullptr);
    EXPECT_FALSE(registry().containsIdentical(&pointer));
    EXPECT_FALSE(isWatched(second));
    pointer.setTarget(&first);
    EXPECT_TRUE(registry().containsIdentical(&pointer));
    pointer.setTarget(nullptr);
}

TEST_F(PresetPointerTest, RetargetMovesEveryPointerAndTellsOwnersButTheExcepted)
{
    Knob live(1), recalled(2), ownerA, ownerB, ownerC;
    {
        FPresetPointer a(&live, &ownerA), b(&live, &ownerB), c(&live, &ownerC);
        // The excepted owner is only spared the message; its pointer a moves with the others. The
        // count of recalled becomes 4, its own reference and three pointers.
        registry().retarget(&live, &recalled, &ownerA);

        for (FPresetPointer* pointer : { &a, &b, &c })
            EXPECT_EQ(pointer->getTarget(), &recalled);
        EXPECT_EQ(referencesOf(&live), 1u);
        EXPECT_EQ(referencesOf(&recalled), 4u);
        EXPECT_TRUE(ownerA.told.empty());
        // The sender reported is the new target, not the one that was replaced.
        EXPECT_EQ(ownerB.told, (Told { { &recalled, 1 } }));
        EXPECT_EQ(ownerC.told, (Told { { &recalled, 1 } }));
        EXPECT_FALSE(isWatched(live));
        EXPECT_TRUE(isWatched(recalled));

        // Retargeting to nothing empties the pointers and takes them out of the registry,
        // so they can still be destroyed safely.
        registry().retarget(&recalled, nullptr, nullptr);
        EXPECT_EQ(a.getTarget(), nullptr);
        EXPECT_EQ(registry().count(), 0);
        EXPECT_FALSE(isWatched(recalled));
    }
    EXPECT_EQ(referencesOf(&recalled), 1u);
}

TEST_F(PresetPointerTest, ReplacingAMultiPresetTargetRecallsEachObjectAndTellsOtherOwners)
{
    Knob first(1), second(2), ownerA, ownerB;
    OPtr<FMultiPreset> live = referencesTo({ &first, &second });
    // The copy constructor clones the knobs, so the values 10 and 20 set below do not reach first
    // and second.
    OPtr<FMultiPreset> stored = adoptRef(new FMultiPreset(*live));
    static_cast<Knob*>(stored->getObjectAt(0))->value = 10;
    static_cast<Knob*>(stored->getObjectAt(1))->value = 20;
    FPresetPointer a(live, &ownerA), b(live, &ownerB);

    // The pointers keep live as their target; what changes is its content. Afterwards live hands
    // out the same two knobs as stored, first is back to its own single reference, and ownerB
    // hears of a change of live itself.
    a.replaceTarget(stored, &ownerA);

    EXPECT_EQ(live->getObjectAt(0), stored->getObjectAt(0));
    EXPECT_EQ(live->getObjectAt(1), stored->getObjectAt(1));
    EXPECT_EQ(referencesOf(&first), 1u);
    EXPECT_TRUE(ownerA.told.empty());
    EXPECT_EQ(ownerB.told, (Told { { live, 1 } }));
    EXPECT_TRUE(live->isEqual(stored));
}

TEST_F(PresetPointerTest, AssignFromNeedsAReferenceModeTargetOfTheSameSize)
{
    Knob first(1), second(2);
    OPtr<FMultiPreset> live = referencesTo({ &first, &second });
    OPtr<FMultiPreset> copy = adoptRef(new FMultiPreset(*live));
    OPtr<FMultiPreset> shorter = referencesTo({ &first });

    // Neither call may change anything: shorter has one object against the two of live, and copy
    // has the right size but holds clones instead of references.
    live->assignFrom(shorter, nullptr);
    copy->assignFrom(live, nullptr);
    EXPECT_EQ(live->getObjectAt(0), &first);
    EXPECT_NE(copy->getObjectAt(0), &first);
    EXPECT_EQ(static_cast<Knob*>(copy->getObjectAt(0))->value, 1);
}

TEST_F(PresetPointerTest, CopyHoldsClonesAndComparesEqualToTheLiveObjects)
{
    Knob first(1), second(2);
    OPtr<FMultiPreset> live = referencesTo({ &first, &second });
    OPtr<FMultiPreset> copy = adoptRef(static_cast<FMultiPreset*>(live->clone()));

    EXPECT_TRUE(copy->isCopy());
    EXPECT_NE(copy->getObjectAt(1), &second);
    // Equality goes by the values of the objects and not by the mode. Once second goes from 2 to 3
    // the clone still has 2, and the two differ.
    EXPECT_TRUE(live->isEqual(copy));
    second.value = 3;
    EXPECT_FALSE(live->isEqual(copy));
    EXPECT_FALSE(live->isEqual(&first));
}

TEST_F(PresetPointerTest, ChangesOfLiveObjectsArriveAsOneDeferredChange)
{
    Knob first(1), second(2), watcher;
    OPtr<FMultiPreset> live = referencesTo({ &first, &second });
    live->addDependent(&watcher);
    CmLinkedList changed;

    first.changed(7);
    first.changed(7);
    second.changed(7);
    // Three changes came from two objects, so the list has two entries, in the order of their
    // first change. Taking it empties it, which is why the second call below returns false, but
    // the deferred message is still delivered.
    ASSERT_TRUE(live->takeChangedObjects(&changed));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0), &first);

    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(watcher.told, (Told { { live, 1 } }));
    EXPECT_FALSE(live->takeChangedObjects(&changed));
    live->removeDependent(&watcher);
}

TEST_F(PresetPointerTest, SetObjectAtReplacesTheLiveObjectAndReportsTheChange)
{
    Knob first(1), watcher, otherOwner;
    OPtr<FMultiPreset> live = referencesTo({ &first });
    FPresetPointer elsewhere(&first, &otherOwner);
    live->addDependent(&watcher);

    auto* replacement = new Knob(9);
    live->setObjectAt(0, replacement);
    // Index 3 is past the single object, so this call must leave the content alone and add no
    // second entry to the watcher's record.
    live->setObjectAt(3, new Knob(4));

    EXPECT_EQ(live->getObjectAt(0), replacement);
    EXPECT_EQ(elsewhere.getTarget(), replacement);
    EXPECT_EQ(otherOwner.told, (Told { { replacement, 1 } }));
    // Unlike changes of the objects themselves, a replacement reaches the watcher without a run of
    // the deferred updates.
    EXPECT_EQ(watcher.told, (Told { { live, 1 } }));
    // The reference from new has passed to live, and elsewhere holds the second one.
    EXPECT_EQ(referencesOf(replacement), 2u);
    live->removeDependent(&watcher);
}

TEST_F(PresetPointerTest, StreamRoundTripKeepsReferenceModeWithTheNewOwner)
{
    Knob first(1), second(2), watcher;
    OPtr<FMultiPreset> live = referencesTo({ &first, &second });
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        ASSERT_TRUE(writer.writeObject(live));
    }
    // Reading starts at the current position, which after writing is the end of the data.
    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("FMultiPreset"));
    ASSERT_TRUE(read);
    auto* multi = static_cast<FMultiPreset*>(read.get());

    EXPECT_FALSE(multi->isCopy());
    ASSERT_EQ(multi->countObjects(), 2);
    EXPECT_EQ(static_cast<Knob*>(multi->getObjectAt(1))->value, 2);
    Knob* readKnob = static_cast<Knob*>(multi->getObjectAt(0));
    EXPECT_NE(readKnob, &first);
    EXPECT_TRUE(multi->isEqual(live));

    // The read pointers have the new multi-preset as their owner.
    multi->addDependent(&watcher);
    // The change reaches the multi-preset only through the owner of the pointer, so a list to take
    // shows that reading has set that owner.
    readKnob->changed(3);
    CmLinkedList changed;
    EXPECT_TRUE(multi->takeChangedObjects(&changed));
    multi->removeDependent(&watcher);
}

TEST_F(PresetPointerTest, AttributeFormNeedsIsCopyAndKeepsTheMode)
{
    Knob first(1);
    OPtr<FMultiPreset> live = referencesTo({ &first });
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(live->storeAttributes(*tree));
    // Separates the tree from the live knob, so that restoring yields an object other than first.
    // The pointer tree further down is not detached and gives back first itself.
    ASSERT_TRUE(tree->detachObjects());

    OPtr<FMultiPreset> restored = adoptRef(new FMultiPreset);
    ASSERT_TRUE(restored->restoreAttributes(*tree));
    EXPECT_FALSE(restored->isCopy());
    EXPECT_TRUE(restored->isEqual(live));
    EXPECT_NE(restored->getObjectAt(0), &first);

    OPtr<FAttributes> withoutMode = adoptRef(new FAttributes);
    withoutMode->appendToObjectList("Objects", new Knob(2), true);
    EXPECT_FALSE(restored->restoreAttributes(*withoutMode));
    EXPECT_EQ(restored->countObjects(), 1);

    FPresetPointer pointer(&first, nullptr);
    OPtr<FAttributes> pointerTree = adoptRef(new FAttributes);
    pointer.storeAttributes(*pointerTree);
    FPresetPointer restoredPointer;
    restoredPointer.restoreAttributes(*pointerTree);
    EXPECT_EQ(restoredPointer.getTarget(), &first);
}

} // namespace
