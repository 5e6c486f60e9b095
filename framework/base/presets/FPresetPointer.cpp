/*
 * Keeps a counted target and the pointer registry in step, whether the target is set by code,
 * restored from attributes or read from a stream. These paths all end in setTarget, which lists,
 * unlists or re-watches the pointer. Recalling a preset instead changes a multi-preset in place or
 * has the registry move every pointer that shares the target.
 */
#include "base/presets/FPresetPointer.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/presets/FMultiPreset.h"
#include "base/presets/FPresetPointerList.h"

namespace Quillmark {

QM_REGISTER_CLASS(FPresetPointer, &CmObject::metaClassRecord);

FPresetPointer::FPresetPointer(CmObject* target, CmObject* owner)
    : m_owner(owner)
{
    setTarget(target);
}

FPresetPointer::~FPresetPointer()
{
    setTarget(nullptr);
}

void FPresetPointer::setTarget(CmObject* target)
{
    // Branches on the old target read once on entry, not on the member read again after the
    // call into the registry, so no path can take a reference to a null target.
    CmObject* old = m_target;
    if (target == old)
        return;
    FPresetPointerList& registry = FPresetPointerList::registry();
    if (!target) {
        // removePointer still reads m_target to stop the watching, so the member is cleared only
        // afterwards.
        registry.removePointer(this);
        m_target = nullptr;
        old->release();
        return;
    }
    if (!old) {
        m_target = target;
        target->addRef();
        registry.addPointer(this);
        return;
    }
    // Both watching calls read m_target: the old target is unwatched before the member changes,
    // the new one watched after. The pointer keeps its place in the list.
    registry.unwatchTarget(this);
    target->addRef();
    m_target = target;
    registry.watchTarget(this);
    old->release();
}

void FPresetPointer::setTargetAndOwner(CmObject* target, CmObject* owner)
{
    m_owner = owner;
    setTarget(target);
}

void FPresetPointer::replaceTarget(CmObject* with, CmObject* except)
{
    if (m_target && m_target->isTypeOf("FMultiPreset", true)) {
        static_cast<FMultiPreset*>(m_target)->assignFrom(with, except);
        return;
    }
    FPresetPointerList::registry().retarget(m_target, with, except);
}

bool FPresetPointer::storeAttributes(FAttributes& attributes)
{
    attributes.setObjectIfAny("Preset", m_target, false);
    return true;
}

bool FPresetPointer::restoreAttributes(FAttributes& attributes)
{
    // setTarget adds its own reference, so the one from getObject is given back after it. With no
    // stored object the present target stays.
    if (CmObject* target = attributes.getObject("Preset", "CmObject")) {
        setTarget(target);
        target->release();
    }
    return true;
}

bool FPresetPointer::writeTarget(CmStreamContext& context)
{
    context.writeObject(m_target);
    return context.checkError() == 0;
}

bool FPresetPointer::readTarget(CmStreamContext& context, const char8* className)
{
    if (CmObject* target = context.readObject(className)) {
        setTarget(target);
        target->release();
    }
    return context.checkError() == 0;
}

} // namespace Quillmark
