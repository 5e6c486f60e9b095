#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmILinkedList;

// An item of an intrusive list: it carries its own successor pointer, so it can be in one
// CmILinkedList at a time.
class CmILink : public CmObject {
    QM_CMOBJECT_CLASS(CmILink, CmObject)
public:
    CmILink() = default;

    // A new link carrying the same successor pointer.
    [[nodiscard]] CmObject* clone() const override;

    CmILink* nextLink() const { return m_nextLink; }

private:
    CmILink* m_nextLink = nullptr;

    friend class CmILinkedList;
};

} // namespace Quillmark
