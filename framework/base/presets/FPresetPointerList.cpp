/*
 * Finds the pointers that follow a target by walking one linked list, and stays a dependent of a
 * target while a listed pointer has it. Changes arrive in notify, which gathers the matching
 * pointers and calls their owners; retarget first moves the pointers and their references, then
 * tells the owners the same way. The watching calls read the pointer's current target, so they
 * must run while it is set.
 */
#include "base/presets/FPresetPointerList.h"

#include "base/presets/FPresetPointer.h"

#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(FPresetPointerList, &CmLinkedList::metaClassRecord);

FPresetPointerList::FPresetPointerList(const FPresetPointerList& other)
    : CmLinkedList(other)
{
}

FPresetPointerList& FPresetPointerList::registry()
{
    // Lives as long as the module. It holds no references, so its destruction leaves the
    // pointers it still lists alone.
    static FPresetPointerList instance;
    return instance;
}

CmObject* FPresetPointerList::clone() const
{
    return new FPresetPointerList(*this);
}

void FPresetPointerList::notify(CmObject* changed, int32 message)
{
    tellOwners(changed, message, nullptr);
}

void FPresetPointerList::retarget(CmObject* from, CmObject* to, CmObject* except)
{
    if (!from)
        return;
    std::vector<FPresetPointer*> moved = pointersTo(from);
    // Asked before the pointers move, since afterwards the moved ones would themselves count as
    // targeting to. When to is from, the answer is false, so the watching dropped below is taken
    // up again.
    bool toWatched = to && to != from && isTargeted(to, nullptr);

    // Stop watching from before its references go: they may be its last.
    from->removeDependent(this);
    for (FPresetPointer* pointer : moved) {
        pointer->m_target = to;
        if (to)
            to->addRef();
        else
            remove(pointer);
    }
    if (to && !toWatched && !moved.empty())
        to->addDependent(this);
    // One release for each pointer moved: three pointers give to three references and take three
    // from from. By now no listed pointer refers to from, unless to is the same object.
    for (size_t i = 0; i < moved.size(); ++i)
        from->release();
    if (to)
        tell(moved, to, 1, except);
}

bool FPresetPointerList::addPointer(FPresetPointer* pointer)
{
    watchTarget(pointer);
    return append(pointer);
}

void FPresetPointerList::removePointer(FPresetPointer* pointer)
{
    // A pointer that was not listed changes no watching.
    if (!remove(pointer) || !pointer->m_target)
        return;
    unwatchTarget(pointer);
}

void FPresetPointerList::watchTarget(FPresetPointer* pointer)
{
    CmObject* target = pointer->m_target;
    if (target && !isTargeted(target, pointer))
        target->addDependent(this);
}

void FPresetPointerList::unwatchTarget(FPresetPointer* pointer)
{
    CmObject* target = pointer->m_target;
    if (target && !isTargeted(target, pointer))
        target->removeDependent(this);
}

void FPresetPointerList::tellOwners(CmObject* target, int32 message, CmObject* except)
{
    tell(pointersTo(target), target, message, except);
}

bool FPresetPointerList::isTargeted(const CmObject* target, const FPresetPointer* pointer) const
{
    // Walks the whole list; a null pointer argument excludes nothing.
    for (auto it = newIterator(); !it->done();) {
        auto* listed = static_cast<FPresetPointer*>(it->next());
        if (listed != pointer && listed->m_target == target)
            return true;
    }
    return false;
}

std::vector<FPresetPointer*> FPresetPointerList::pointersTo(const CmObject* target) const
{
    std::vector<FPresetPointer*> pointers;
    for (auto it = newIterator(); !it->done();) {
        auto* listed = static_cast<FPresetPointer*>(it->next());
        if (listed->m_target == target)
            pointers.push_back(listed);
    }
    return pointers;
}

void FPresetPointerList::tell(const std::vector<FPresetPointer*>& pointers, CmObject* changed,
    int32 message, CmObject* except)
{
    // An owner may change the registry while it is told: each pointer is looked up again
    // before its owner is called.
    for (FPresetPointer* pointer : pointers) {
        // The list is asked first, by address alone, because an owner told earlier may have
        // destroyed this pointer and its m_target could then not be read.
        if (!containsIdentical(pointer) || pointer->m_target != changed)
            continue;
        if (pointer->m_owner && pointer->m_owner != except)
            pointer->m_owner->notify(changed, message);
    }
}

} // namespace Quillmark
