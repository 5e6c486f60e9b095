#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/tree/selection/GSelection.h"

namespace Quillmark {

// The selection of a tree or folder viewer: tree entries in the order they were selected
// (the head is the anchor of a keyboard range, the tail its moving end), not retained. The
// ordinary iterator hands out the data objects the entries stand for (an entry without one
// as itself), the entry iterator the entries. It contains an entry and also the entry's data
// object. With notification off, add does not look for duplicates. Main thread only.
class GTreeSelection : public GSelection {
    QM_CMOBJECT_CLASS(GTreeSelection, GSelection)
public:
    explicit GTreeSelection(GViewer* owner = nullptr);
    // Same owner and flags, a list of its own holding the same entries.
    GTreeSelection(const GTreeSelection& other);
    GTreeSelection& operator=(const GTreeSelection&) = delete;
    ~GTreeSelection() override;

    [[nodiscard]] CmObject* clone() const override { return new GTreeSelection(*this); }

    // False for null and, with notification on, for an entry already selected.
    bool add(CmObject* entry) override;
    // False when that very entry is not selected.
    bool remove(CmObject* entry) override;
    // The current item of an entry iterator of this selection.
    bool removeCurrent(CmIterator& iterator) override;
    // Nothing, and no notification, when empty.
    void removeAll() override;
    // An entry selected, or the data object of one.
    bool contains(const CmObject* item) const override;
    std::unique_ptr<CmIterator> newIterator() const override;
    std::unique_ptr<CmIterator> newEntryIterator() const override { return m_entries.newIterator(); }
    int32 getKinds() const override { return 1; }

    // What the ordinary iterator hands out for an item: the data object, or the owner
    // tree viewer's informer's substitute for it.
    CmObject* objectOf(CmObject* item) const;

private:
    // The entry's data object, or the item itself.
    static CmObject* dataOf(CmObject* item);

    CmLinkedList m_entries;
};

} // namespace Quillmark
