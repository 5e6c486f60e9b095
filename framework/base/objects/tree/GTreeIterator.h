#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class GTree;
class GTreeEntry;

// Walks the entries of a tree in pre-order, depth first, through filter flags. An entry
// that fails a filter is skipped with its whole subtree. The iterator holds no references:
// the entries on its path must stay in the tree while it walks.
class GTreeIterator {
public:
    // No filter and no descent: the entries of the start level.
    static constexpr int32 kIterOneLevel = 0;
    static constexpr int32 kIterFoldersOnly = 0x2;
    static constexpr int32 kIterDataOnly = 0x4;
    static constexpr int32 kIterDescend = 0x8;
    static constexpr int32 kIterExpandedOnly = 0x10;
    static constexpr int32 kIterAskInformer = 0x20;

    // From the root, the root included.
    GTreeIterator(GTree& tree, int32 flags);
    // The descendants of start, start itself excluded.
    GTreeIterator(GTree& tree, GTreeEntry* start, int32 flags);

    void first();
    void last();
    bool done() const { return m_current == nullptr; }
    GTreeEntry* current() const { return m_current; }
    // The current entry, then moves on (or back) to the next entry that passes.
    GTreeEntry* next();
    GTreeEntry* previous();
    // 0 for the entries of the start level.
    int32 depth() const { return static_cast<int32>(m_stack.size()); }

    bool acceptsEntry(GTreeEntry* entry) const;
    // The backward step without filters.
    GTreeEntry* retreat(GTreeEntry* entry);

private:
    bool descendsInto(GTreeEntry* entry, bool filtered) const;
    GTreeEntry* forwardStep(GTreeEntry* entry);
    GTreeEntry* backwardStep(GTreeEntry* entry, bool filtered);
    // Goes down to the last descendant that the walk reaches, pushing the way.
    GTreeEntry* downToLast(GTreeEntry* entry, bool filtered);

    GTree& m_tree;
    int32 m_flags;
    GTreeEntry* m_start;
    bool m_startBelow;
    GTreeEntry* m_current = nullptr;
    std::vector<GTreeEntry*> m_stack;
};

} // namespace Quillmark
