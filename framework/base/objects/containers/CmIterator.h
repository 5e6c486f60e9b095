#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmContainer;
class CmObject;

// Walks the items of a CmContainer. The container makes iterators on the heap
// (newIterator) and must outlive them. The position's form belongs to the container: an
// index, a node, or a node and an index. An iterator stays valid while its container is
// not changed; after a change, index iterators keep their index and node iterators keep
// their node, which dangles when that node was removed.
class CmIterator {
public:
    explicit CmIterator(const CmContainer& container)
        : m_container(&container)
    {
    }
    virtual ~CmIterator() = default;

    CmIterator(const CmIterator&) = delete;
    CmIterator& operator=(const CmIterator&) = delete;

    // True when there is no current item.
    virtual bool done() const = 0;
    // The current item, then moves to the following one (next) or the preceding one
    // (previous). Null when done; stepping back from the first item leaves it done.
    virtual CmObject* next() = 0;
    virtual CmObject* previous() = 0;
    virtual CmObject* current() const = 0;
    virtual void first() = 0;
    virtual void last() = 0;
    // Moves to the first position that holds this very pointer, or to done. Answers true.
    virtual bool seek(const CmObject* item);
    // Moves n items on or back and answers the current item.
    virtual CmObject* forward(int32 n);
    virtual CmObject* backward(int32 n);

    // From the current item on, the first item that probe's isEqual accepts; the iterator
    // is left one item past it (before it, walking back). Null when there is none.
    CmObject* nextEqual(const CmObject* probe);
    CmObject* previousEqual(const CmObject* probe);

    const CmContainer& container() const { return *m_container; }

private:
    const CmContainer* m_container;
};

} // namespace Quillmark
