/*
 * Copies queues through the base list's container copy: both copy constructors reach its
 * CmContainer constructor, assignment goes through assignFrom, and clone uses the copy
 * constructor.
 */
#include "base/objects/containers/CmQueue.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmQueue, &CmLinkedList::metaClassRecord);

CmQueue::CmQueue(const CmQueue& other)
    : CmLinkedList(static_cast<const CmContainer&>(other))
{
}

CmQueue::CmQueue(const CmContainer& other)
    : CmLinkedList(other)
{
}

CmQueue& CmQueue::operator=(const CmQueue& other)
{
    assignFrom(other);
    return *this;
}

CmObject* CmQueue::clone() const
{
    return new CmQueue(*this);
}

} // namespace Quillmark
