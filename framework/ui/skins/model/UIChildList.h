#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UIElement;

// The child list of a skin element: element pointers in order, not owned, in a block cut
// from UIElementPool, so that a list lies beside the elements read before and after it
// instead of in a heap block of its own. The first child makes room for kFirstCapacity,
// and a full list doubles (a section takes thousands of children; the pool hands a list
// above its largest block to the heap). Not copyable; the owner destroys the children.
class UIChildList {
public:
    // Room for a handful of children at once: a list that grows again is cut anew
    // behind the later children, which its owner then reaches at teardown only after a miss,
    // and leaves its first block unused in the slab.
    static constexpr int32 kFirstCapacity = 8;

    UIChildList() = default;
    UIChildList(const UIChildList&) = delete;
    UIChildList& operator=(const UIChildList&) = delete;
    ~UIChildList();

    int32 count() const { return m_count; }
    UIElement** begin() const { return m_items; }
    UIElement** end() const { return m_items + m_count; }
    UIElement* at(int32 index) const { return m_items[index]; }

    // Appends child; false, the list unchanged, without memory for a larger block.
    bool add(UIElement* child)
    {
        if (m_count == m_capacity && !grow())
            return false;
        m_items[m_count++] = child;
        return true;
    }
    // Takes the first entry equal to child out, the later ones moving up; false without one.
    bool remove(const UIElement* child);
    // Drops the entries from count on.
    void truncate(int32 count);
    // The index of the first entry equal to child, or -1.
    int32 indexOf(const UIElement* child) const;
    // Puts the entries in the order of the children's addresses, for a teardown that then
    // reads the elements in the order they lie in memory; without memory for the sort's copy
    // the order stays.
    void orderByAddress() noexcept;

private:
    bool grow();

    UIElement** m_items = nullptr;
    int32 m_count = 0;
    int32 m_capacity = 0;
};

} // namespace Quillmark
