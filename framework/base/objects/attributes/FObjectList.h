#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/attributes/FAttrList.h"

namespace Quillmark {

// A list of objects in an attribute tree. An owning list takes over the reference of each
// object added and releases it on removal; another holds its objects plainly, and the code
// that filled it keeps them alive.
class FObjectList : public FAttrList {
    QM_CLASS(FObjectList, FAttrList)
public:
    explicit FObjectList(bool owning);
    // The same position and a copy of the array: an owning list holds clones of the items,
    // another the same pointers.
    FObjectList(const FObjectList& other);

    [[nodiscard]] CmObject* clone() const override { return new FObjectList(*this); }

    int32 count() const override { return m_items.count(); }
    bool isOwning() const { return m_items.getOwnership() == CmContainer::kOwned; }
    CmArray& items() { return m_items; }
    // The item at the position, which then advances; null at the end.
    CmObject* next() { return hasNext() ? m_items.at(position++) : nullptr; }

private:
    // Lists read from files may hold many objects: the array doubles as it grows.
    CmArray m_items { 0, CmPointerArray::kDoubling };
};

} // namespace Quillmark
