#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmIDLinkedList;

// An element of an intrusive doubly linked list: it carries its own next and previous
// links, so it knows its neighbours and can be in one CmIDLinkedList at a time. Both links
// are null while it is in no list.
class CmIDLink : public CmObject {
    QM_CMOBJECT_CLASS(CmIDLink, CmObject)
public:
    CmIDLink() = default;
    // A new element carrying the same two links; a list overwrites them on insertion.
    [[nodiscard]] CmObject* clone() const override;

    CmIDLink* nextLink() const { return m_next; }
    CmIDLink* previousLink() const { return m_previous; }

private:
    CmIDLink* m_next = nullptr;
    CmIDLink* m_previous = nullptr;

    friend class CmIDLinkedList;
};

} // namespace Quillmark
