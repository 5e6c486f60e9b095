#pragma once

#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

class CmILink;
class CmILinkedList;

// Walks an intrusive list by link; done at null. Going back walks from the head.
class CmILinkedListIterator : public CmIterator {
public:
    explicit CmILinkedListIterator(const CmILinkedList& list);

    bool done() const override { return !m_link; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override;
    void last() override;

    CmILink* link() const { return m_link; }

private:
    const CmILinkedList& m_list;
    CmILink* m_link;
};

} // namespace Quillmark
