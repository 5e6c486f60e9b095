#pragma once

#include "base/objects/containers/CmDLinkedList.h"
#include "ui/tree/selection/GSelection.h"

namespace Quillmark {

// The plain selection: the selected objects in the order they were added, each at most once
// (by identity), not retained. Every change (removeAll even of an empty list) reports one
// change to the owner while notification is on. A copy has the same owner and a list of its
// own. Main thread only.
class GSelectionList : public GSelection {
    QM_CMOBJECT_CLASS(GSelectionList, GSelection)
public:
    // An empty list with notification on; owner may be null.
    explicit GSelectionList(GViewer* owner = nullptr);
    GSelectionList(const GSelectionList& other);
    GSelectionList& operator=(const GSelectionList&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GSelectionList(*this); }

    // False when the object is already selected.
    bool add(CmObject* item) override;
    // False when that very object is not selected.
    bool remove(CmObject* item) override;
    // The item under an iterator of this list.
    bool removeCurrent(CmIterator& iterator) override;
    void removeAll() override;
    // Identity, not equality.
    bool contains(const CmObject* item) const override;
    std::unique_ptr<CmIterator> newIterator() const override { return m_items.newIterator(); }
    int32 getKinds() const override { return 1; }

private:
    CmDLinkedList m_items;
};

} // namespace Quillmark
