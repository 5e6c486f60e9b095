#pragma once

#include "base/objects/object/CmObject.h"
#include "base/runtime/actions/IActionIterator.h"

#include <deque>

namespace Quillmark {

class GActionNode;

// Walks a history tree from a start node: along the current path (kCurrentPath), through
// the whole tree (kWholeTree: the current path first, then each side branch in the order
// met), or, for a mode of 0 or above, along the path to that branch number. It holds plain
// pointers into the tree and must not outlive a change of it.
class GActionNodeIterator : public CmObject, public IActionIterator {
    QM_CLASS(GActionNodeIterator, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr int32 kCurrentPath = -1;
    static constexpr int32 kWholeTree = -2;

    GActionNodeIterator(GActionNode* start, int32 mode);
    GActionNodeIterator(const GActionNodeIterator& other);
    GActionNodeIterator& operator=(const GActionNodeIterator&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override;

    // Returns the next node and moves on; null at the end.
    GActionNode* step();

    // IActionIterator
    GAction* next() override;
    bool isDone() override { return m_next == nullptr; }
    void reset() override;

private:
    GActionNode* following(GActionNode* node);

    std::deque<GActionNode*> m_pending;
    GActionNode* m_next;
    GActionNode* m_start;
    int32 m_mode;
};

} // namespace Quillmark
