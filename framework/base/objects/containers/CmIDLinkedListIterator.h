#pragma once

#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

class CmIDLink;
class CmIDLinkedList;

// Walks an ID linked list along the elements' own links; done at null.
class CmIDLinkedListIterator : public CmIterator {
public:
    explicit CmIDLinkedListIterator(const CmIDLinkedList& list);

    bool done() const override { return !m_link; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override;
    void last() override;
    // Stands on item when it is a CmIDLink, else becomes done. True.
    bool seek(const CmObject* item) override;

    CmIDLink* link() const { return m_link; }

private:
    const CmIDLinkedList& m_list;
    CmIDLink* m_link;
};

} // namespace Quillmark
