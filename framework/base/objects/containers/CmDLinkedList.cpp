/*
 * Provides construction, assignment and cloning for the doubly linked list, plus insertion next to
 * an item found by equality; node handling is left to CmNodeList.
 */
#include "base/objects/containers/CmDLinkedList.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmDLinkedList, &CmContainer::metaClassRecord);

CmDLinkedList::CmDLinkedList(const CmDLinkedList& other)
    : CmNodeList(other)
{
    // Virtual calls made during this constructor stop at this class, so copying a CmDictionary
    // does not reach the dictionary's own add.
    copyFrom(other);
}

CmDLinkedList::CmDLinkedList(const CmContainer& other)
{
    copyFrom(other);
}

CmDLinkedList& CmDLinkedList::operator=(const CmDLinkedList& other)
{
    assignFrom(other);
    return *this;
}

CmObject* CmDLinkedList::clone() const
{
    return new CmDLinkedList(*this);
}

bool CmDLinkedList::insertAfter(const CmObject* reference, CmObject* item)
{
    return insertAfterNode(equalNode(reference), item);
}

bool CmDLinkedList::insertBefore(const CmObject* reference, CmObject* item)
{
    return insertBeforeNode(equalNode(reference), item);
}

} // namespace Quillmark
