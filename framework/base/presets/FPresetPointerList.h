#pragma once

#include "base/objects/containers/CmLinkedList.h"

#include <vector>

namespace Quillmark {

class FPresetPointer;

// The registry of preset pointers: every pointer that has a target, once, holding no
// references. The registry is a dependent of each target (once per object, however many
// pointers follow it) and passes the target's changes on to the owners of its pointers.
// It also moves all pointers from one object to another when a recalled object takes the
// place of a live one.
//
// Used on the user-interface thread only; nothing is locked.
class FPresetPointerList : public CmLinkedList {
    QM_CMOBJECT_CLASS(FPresetPointerList, CmLinkedList)
public:
    FPresetPointerList() = default;
    // Holds the same pointers, without watching anything.
    FPresetPointerList(const FPresetPointerList& other);

    // The module's registry.
    static FPresetPointerList& registry();

    [[nodiscard]] CmObject* clone() const override;

    // Tells the owners of the pointers to changed, in list order.
    void notify(CmObject* changed, int32 message) override;
    // Makes every pointer to from point to to (moving one reference per pointer) and
    // tells their owners, except the owner except, of to. A null to takes the pointers
    // out of the registry.
    void retarget(CmObject* from, CmObject* to, CmObject* except);

    // Watches the pointer's target when no other listed pointer has it, then appends the
    // pointer.
    bool addPointer(FPresetPointer* pointer);
    // Removes the pointer; stops watching its target when no other listed pointer has it.
    void removePointer(FPresetPointer* pointer);
    // The watching halves of addPointer and removePointer.
    void watchTarget(FPresetPointer* pointer);
    void unwatchTarget(FPresetPointer* pointer);

    // Tells each owner of the pointers to target, other than except, of the change.
    void tellOwners(CmObject* target, int32 message, CmObject* except);

private:
    // Whether a listed pointer other than pointer has target.
    bool isTargeted(const CmObject* target, const FPresetPointer* pointer) const;
    std::vector<FPresetPointer*> pointersTo(const CmObject* target) const;
    // Calls the owners of the pointers still listed and still pointing to changed.
    void tell(const std::vector<FPresetPointer*>& pointers, CmObject* changed, int32 message,
        CmObject* except);
};

} // namespace Quillmark
