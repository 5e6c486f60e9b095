#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// Follows a live object for a preset: a counted reference to the target and an owner (not
// counted) that hears, through the pointer registry (FPresetPointerList), of the target's
// changes and of its replacement by a recalled object. A pointer with a target is listed in
// the registry; one without is not.
class FPresetPointer : public CmObject {
    QM_CMOBJECT_CLASS(FPresetPointer, CmObject)
public:
    FPresetPointer() = default;
    // Sets the owner, then the target (adding a reference to it).
    FPresetPointer(CmObject* target, CmObject* owner);
    // Leaves the registry and releases the target.
    ~FPresetPointer() override;
    FPresetPointer(const FPresetPointer&) = delete;
    FPresetPointer& operator=(const FPresetPointer&) = delete;

    CmObject* getTarget() const { return m_target; }
    CmObject* getOwner() const { return m_owner; }

    // Takes a reference to target and releases the old one, keeping the registry's list
    // and its watching of targets in step. A null target takes the pointer out of the
    // registry.
    void setTarget(CmObject* target);
    void setTargetAndOwner(CmObject* target, CmObject* owner);
    void setOwner(CmObject* owner) { m_owner = owner; }
    // Recalls with into the target: a multi-preset target assigns from it, any other
    // target is replaced by with in every pointer of the registry. The owner except is
    // not told.
    void replaceTarget(CmObject* with, CmObject* except);

    // The target as the plain object "Preset"; the owner is not stored.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // The target as one object record; true when the stream reports no error.
    bool writeTarget(CmStreamContext& context);
    bool readTarget(CmStreamContext& context, const char8* className);

private:
    friend class FPresetPointerList;

    CmObject* m_target = nullptr;
    CmObject* m_owner = nullptr;
};

} // namespace Quillmark
