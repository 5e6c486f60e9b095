#include "base/objects/containers/CmILinkedListIterator.h"

#include "base/objects/containers/CmILinkedList.h"

namespace Quillmark {

CmILinkedListIterator::CmILinkedListIterator(const CmILinkedList& list)
    : CmIterator(list)
    , m_list(list)
    , m_link(list.head())
{
}

CmObject* CmILinkedListIterator::next()
{
    CmILink* item = m_link;
    if (m_link)
        m_link = m_link->nextLink();
    return item;
}

CmObject* CmILinkedListIterator::previous()
{
    CmILink* item = m_link;
    if (m_link)
        m_link = m_list.linkBefore(m_link);
    return item;
}

CmObject* CmILinkedListIterator::current() const
{
    return m_link;
}

void CmILinkedListIterator::first()
{
    m_link = m_list.head();
}

void CmILinkedListIterator::last()
{
    m_link = m_list.tail();
}

} // namespace Quillmark
