/*
 * Groups several objects into one state, held either as pointers to live objects or as clones, and
 * puts clones back in the places of live ones. getObjectAt hides the mode by resolving pointers,
 * so comparing, cloning, storing and writing need no case for it. Replacement goes through the
 * pointer registry, except that a nested group is entered item by item. Members that report a
 * change gather in a second list until the deferred update is done.
 */
#include "base/presets/FMultiPreset.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/presets/FPresetPointer.h"
#include "base/presets/FPresetPointerList.h"

namespace Quillmark {

QM_REGISTER_CLASS(FMultiPreset, &CmObject::metaClassRecord);

FMultiPreset::FMultiPreset()
{
    m_items.setOwnership(CmContainer::kOwned);
}

FMultiPreset::FMultiPreset(const FMultiPreset& other)
    : CmObject(other)
    , m_isCopy(true)
{
    m_items.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < other.countObjects(); ++i) {
        // Resolves pointers, so a reference-mode source has its targets cloned and not its
        // pointers.
        CmObject* object = other.getObjectAt(i);
        if (CmObject* copy = object ? object->clone() : nullptr)
            m_items.append(copy);
    }
}

FMultiPreset::~FMultiPreset()
{
    m_changed.removeAll();
    // The pointers may outlive this multi-preset when someone else holds them.
    for (int32 i = 0; !m_isCopy && i < m_items.count(); ++i)
        static_cast<FPresetPointer*>(m_items.at(i))->setOwner(nullptr);
    // Comes last, because it gives up the references that keep the pointers usable in the loop
    // above. Copy-mode items skip that loop, as they are not pointers.
    m_items.removeAll();
}

bool FMultiPreset::isEqual(const CmObject* other) const
{
    if (!other || !other->isA("FMultiPreset"))
        return false;
    auto* multi = static_cast<const FMultiPreset*>(other);
    if (multi->countObjects() != countObjects())
        return false;
    for (int32 i = 0; i < countObjects(); ++i) {
        CmObject* mine = getObjectAt(i);
        CmObject* theirs = multi->getObjectAt(i);
        // Two empty places are equal, an empty one and an object are not. The mode is not
        // compared, so a copy can equal the live group it was made from.
        if (mine ? !mine->isEqual(theirs) : theirs != nullptr)
            return false;
    }
    return true;
}

void FMultiPreset::notify(CmObject* changed, int32)
{
    // Compared by identity, so two different objects with equal content are both noted, while a
    // repeated notice from one object only asks for the update again.
    if (!m_changed.containsIdentical(changed))
        m_changed.append(changed);
    deferUpdate(1);
}

void FMultiPreset::updateDone(int32)
{
    m_changed.removeAll();
}

// Leaves the noted objects in place; updateDone clears them, so further callers get the same set
// until then.
bool FMultiPreset::takeChangedObjects(CmContainer* container) const
{
    if (m_changed.isEmpty())
        return false;
    for (int32 i = 0; i < m_changed.count(); ++i)
        container->add(m_changed.at(i));
    return true;
}

CmObject* FMultiPreset::getObjectAt(int32 index) const
{
    CmObject* item = m_items.at(index);
    if (!item || m_isCopy)
        return item;
    return static_cast<FPresetPointer*>(item)->getTarget();
}

void FMultiPreset::setObjectAt(int32 index, CmObject* object)
{
    CmObject* item = m_isCopy ? nullptr : m_items.at(index);
    if (item) {
        replaceObject(static_cast<FPresetPointer*>(item)->getTarget(), object, nullptr);
        changed(1);
    }
    // The caller's reference is given up in every case, also in copy mode or for an index outside,
    // where nothing is replaced.
    if (object)
        object->release();
}

void FMultiPreset::addReference(CmObject* object)
{
    if (!object)
        return;
    // The pointer is made before the reference is released; the other order could destroy the
    // object first.
    m_items.append(new FPresetPointer(object, this));
    object->release();
}

void FMultiPreset::assignFrom(CmObject* other, CmObject* except)
{
    if (m_isCopy || !other || !other->isTypeOf("FMultiPreset", true))
        return;
    auto* source = static_cast<FMultiPreset*>(other);
    // Items are matched by position, so a different count refuses the whole recall: with 3 items
    // here and 2 there, nothing is replaced.
    if (source->countObjects() != countObjects())
        return;
    for (int32 i = 0; i < countObjects(); ++i)
        replaceObject(getObjectAt(i), source->getObjectAt(i), this);
    // Called after the loop, so an owner told here finds the recall finished.
    FPresetPointerList::registry().tellOwners(this, 1, except);
}

void FMultiPreset::replaceObject(CmObject* target, CmObject* object, CmObject* except)
{
    // The nested group itself stays in place and only its items are replaced. If object is no
    // multi-preset or has another count, assignFrom changes nothing.
    if (target && target->isTypeOf("FMultiPreset", true)) {
        static_cast<FMultiPreset*>(target)->assignFrom(object, except);
        return;
    }
    FPresetPointerList::registry().retarget(target, object, except);
}

bool FMultiPreset::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("IsCopy", m_isCopy ? 1 : 0);
    for (int32 i = 0; i < countObjects(); ++i)
        attributes.appendToObjectList("Objects", getObjectAt(i), false);
    return true;
}

bool FMultiPreset::restoreAttributes(FAttributes& attributes)
{
    // Read before the objects, because appendObject decides by the mode whether to keep an object
    // or point to it.
    if (!attributes.getBool("IsCopy", m_isCopy))
        return false;
    attributes.rewindList("Objects");
    int32 count = attributes.getListCount("Objects");
    for (int32 i = 0; i < count; ++i) {
        if (CmObject* object = attributes.nextFromObjectList("Objects", "CmObject"))
            appendObject(object);
    }
    return true;
}

bool FMultiPreset::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeBool(m_isCopy) || !stream->writeInt32(countObjects()))
        return false;
    for (int32 i = 0; i < countObjects(); ++i) {
        if (!context.writeObject(getObjectAt(i)))
            break;
    }
    return context.checkError() == 0;
}

bool FMultiPreset::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 count = 0;
    // The order matches writeToStream: mode, count, objects.
    if (!stream || !stream->readBool(m_isCopy) || !stream->readInt32(count))
        return false;
    // A recorded error ends the loop early, whatever count was read; a negative count reads
    // nothing.
    for (int32 i = 0; i < count && context.checkError() == 0; ++i) {
        if (CmObject* object = context.readObject("CmObject"))
            appendObject(object);
    }
    return context.checkError() == 0;
}

void FMultiPreset::appendObject(CmObject* object)
{
    if (m_isCopy) {
        m_items.append(object);
        return;
    }
    addReference(object);
}

} // namespace Quillmark
