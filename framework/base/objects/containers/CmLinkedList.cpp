#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmLinkedList, &CmContainer::metaClassRecord);

CmLinkedList::CmLinkedList(const CmLinkedList& other)
    : CmNodeList(other)
{
    copyFrom(other);
}

CmLinkedList::CmLinkedList(const CmContainer& other)
{
    copyFrom(other);
}

CmLinkedList& CmLinkedList::operator=(const CmLinkedList& other)
{
    assignFrom(other);
    return *this;
}

CmObject* CmLinkedList::clone() const
{
    return new CmLinkedList(*this);
}

bool CmLinkedList::insertAfter(const CmObject* reference, CmObject* item)
{
    return insertAfterNode(identicalNode(reference), item);
}

bool CmLinkedList::insertBefore(const CmObject* reference, CmObject* item)
{
    return insertBeforeNode(identicalNode(reference), item);
}

bool CmLinkedList::addSorted(CmObject* item)
{
    if (!item)
        return false;
    if (isEmpty() || item->compare(m_chain.tail()->value) >= 0)
        return add(item);
    if (item->compare(m_chain.head()->value) <= 0)
        return prepend(item);
    auto* node = m_chain.head();
    while (item->compare(node->value) >= 0)
        node = node->next.get();
    return insertBeforeNode(node, item);
}

int32 CmLinkedList::indexOfIdentical(const CmObject* item) const
{
    int32 index = 0;
    for (auto* node = m_chain.head(); item && node; node = node->next.get(), ++index) {
        if (node->value == item)
            return index;
    }
    return -1;
}

bool CmLinkedList::appendAll(const CmContainer& other)
{
    if (&other == this)
        return appendAll(*snapshot());
    for (auto it = other.newIterator(); !it->done();)
        add(it->next());
    return true;
}

} // namespace Quillmark
