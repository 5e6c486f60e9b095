/*
 * Copies stacks the way the base list copies a container, the cast selecting its CmContainer
 * constructor, so items keep their order and the head stays the top.
 */
#include "base/objects/containers/CmStack.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmStack, &CmLinkedList::metaClassRecord);

CmStack::CmStack(const CmStack& other)
    : CmLinkedList(static_cast<const CmContainer&>(other))
{
}

CmStack::CmStack(const CmContainer& other)
    : CmLinkedList(other)
{
}

CmStack& CmStack::operator=(const CmStack& other)
{
    assignFrom(other);
    return *this;
}

CmObject* CmStack::clone() const
{
    return new CmStack(*this);
}

} // namespace Quillmark
