#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/attributes/FAttrList.h"

namespace Quillmark {

class FAttributes;

// A list of sub-trees in an attribute tree; it owns its trees.
class FSubList : public FAttrList {
    QM_CLASS(FSubList, FAttrList)
public:
    FSubList();
    // The same position and copies of the trees.
    FSubList(const FSubList& other);

    [[nodiscard]] CmObject* clone() const override { return new FSubList(*this); }

    int32 count() const override { return m_trees.count(); }
    // Takes over the caller's reference.
    bool add(FAttributes* tree);
    FAttributes* at(int32 index) const;
    // The tree at the position, which then advances; null at the end.
    FAttributes* next() { return hasNext() ? at(position++) : nullptr; }

private:
    // Lists read from files may hold many trees: the array doubles as it grows.
    CmArray m_trees { 0, CmPointerArray::kDoubling };
};

} // namespace Quillmark
