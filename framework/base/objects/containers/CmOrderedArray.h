#pragma once

#include "base/objects/containers/CmPointerArray.h"

namespace Quillmark {

// An array that keeps its items ordered by compare: add places an item after every held
// item that compares equal, and lookups search binary. Arrays of one or two items match
// by isEqual, larger ones by compare.
class CmOrderedArray : public CmPointerArray {
    QM_CMOBJECT_CLASS(CmOrderedArray, CmContainer)
public:
    explicit CmOrderedArray(int32 capacity = 0, int32 delta = 10);
    CmOrderedArray(const CmOrderedArray& other);
    explicit CmOrderedArray(const CmContainer& other);
    CmOrderedArray& operator=(const CmOrderedArray& other);

    [[nodiscard]] CmObject* clone() const override;

    bool add(CmObject* item) override;
    // Removes the first item, from the first one that compares equal on, whose isEqual
    // accepts item; not necessarily item itself.
    bool remove(CmObject* item) override;
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override;

    // The lowest index of an item equal to probe, or -1.
    int32 search(const CmObject* probe) const;
    // Removes this very pointer, searching from the first item that compares equal.
    bool removeIdentical(CmObject* item);
};

} // namespace Quillmark
