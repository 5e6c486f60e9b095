#pragma once

#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

class CmContainer;

// One preset state made of several objects: in reference mode a preset pointer to each
// live object, with this multi-preset as the pointers' owner; in copy mode the objects
// themselves. Recalling a copy into a reference-mode multi-preset puts each copied object
// in the place of the matching live one. Changes of the live objects are gathered and
// passed on as one deferred change of the multi-preset.
//
// Used on the user-interface thread only; nothing is locked.
class FMultiPreset : public CmObject {
    QM_CMOBJECT_CLASS(FMultiPreset, CmObject)
public:
    // Reference mode, no items.
    FMultiPreset();
    // Always copy mode: a clone of each object of other, in order (pointers without a
    // target are skipped).
    FMultiPreset(const FMultiPreset& other);
    ~FMultiPreset() override;
    FMultiPreset& operator=(const FMultiPreset&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new FMultiPreset(*this); }

    bool isCopy() const { return m_isCopy; }
    int32 countObjects() const { return m_items.count(); }

    // Another multi-preset whose objects are pairwise equal to these, in order.
    bool isEqual(const CmObject* other) const override;
    // Notes changed once until the deferred change of this multi-preset is delivered.
    void notify(CmObject* changed, int32 message) override;
    // Forgets the noted objects.
    void updateDone(int32 message) override;
    // Adds the objects noted since the last delivered change; false when there are none.
    bool takeChangedObjects(CmContainer* container) const;

    // The object of item index (the pointer's target in reference mode); null outside.
    CmObject* getObjectAt(int32 index) const;
    // Reference mode: puts object in the place of the live object of item index, as a
    // recall does, and reports the change. Takes over the caller's reference.
    void setObjectAt(int32 index, CmObject* object);
    // Appends a pointer to object owned by this multi-preset; the caller's reference is
    // released.
    void addReference(CmObject* object);
    // Recalls other, a multi-preset with as many items, into this reference-mode one, then
    // tells the owners of the pointers to this multi-preset (except except).
    void assignFrom(CmObject* other, CmObject* except);

    // "IsCopy" and the objects in the object list "Objects". Restoring appends the
    // objects read and fails without "IsCopy".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // The mode, the count and the objects; true when the stream reports no error.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

private:
    // Appends a read or restored object, taking over the caller's reference.
    void appendObject(CmObject* object);
    // Puts object in the place of the live object target everywhere.
    void replaceObject(CmObject* target, CmObject* object, CmObject* except);

    CmLinkedList m_items;
    CmLinkedList m_changed;
    bool m_isCopy = false;
};

} // namespace Quillmark
