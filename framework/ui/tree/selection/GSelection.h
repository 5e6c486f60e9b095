#pragma once

#include "base/objects/containers/CmContainer.h"

#include <memory>

namespace Quillmark {

class GViewer;

// The objects a viewer has selected: a container that neither owns nor retains its items
// and tells its owner (the viewer, not owned, may be null) of every change with notify
// (selection, kSelectionChanged). The change goes through the update handler's deferred
// delivery, so a selection with dependents of its own reports several changes as one in the
// next idle pass, and one without dependents reports each at once. Callers that change many
// items switch notification off and on again, which tells the owner once, at once.
// Subclasses keep the items. Main thread only.
class GSelection : public CmContainer {
    QM_CMOBJECT_CLASS(GSelection, CmContainer)
public:
    static constexpr int32 kSelectionChanged = 1;
    // Flag bits.
    static constexpr int32 kNotifies = 0x1;
    static constexpr int32 kDiscarded = 0x2;

    GViewer* getOwner() const { return m_owner; }

    int32 capacity() const override { return m_size; }
    int32 count() const override { return m_size; }
    bool isEmpty() const override { return m_size == 0; }
    // Selections are not indexed for removal.
    bool removeAt(int32) override { return false; }

    // The raw items; a selection of entries answers its entries here while newIterator hands
    // out their objects.
    virtual std::unique_ptr<CmIterator> newEntryIterator() const { return newIterator(); }
    // The kinds of objects the selection can hold, a bit set compared with a tool's kinds.
    virtual int32 getKinds() const = 0;

    // Switching on when off tells the dependents, then the owner, at once; asking for the
    // state it has changes nothing. Answers the state before.
    bool setNotify(bool on);
    bool isNotifying() const { return (m_flags & kNotifies) != 0; }
    // Marks the selection as about to be emptied and dropped by its viewer; never cleared.
    void setDiscarded() { m_flags |= kDiscarded; }
    bool isDiscarded() const { return (m_flags & kDiscarded) != 0; }

    // Tells the owner.
    void updateDone(int32 message) override;

protected:
    explicit GSelection(GViewer* owner);
    GSelection(const GSelection& other);
    GSelection& operator=(const GSelection&) = delete;

    // Defers the change message while notification is on.
    void reportChange();

private:
    GViewer* m_owner = nullptr;
    int32 m_flags = kNotifies;
};

} // namespace Quillmark
