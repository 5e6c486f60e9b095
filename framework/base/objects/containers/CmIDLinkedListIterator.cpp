#include "base/objects/containers/CmIDLinkedListIterator.h"

#include "base/objects/containers/CmIDLinkedList.h"

namespace Quillmark {

CmIDLinkedListIterator::CmIDLinkedListIterator(const CmIDLinkedList& list)
    : CmIterator(list)
    , m_list(list)
    , m_link(list.head())
{
}

CmObject* CmIDLinkedListIterator::next()
{
    CmIDLink* link = m_link;
    if (link)
        m_link = link->nextLink();
    return link;
}

CmObject* CmIDLinkedListIterator::previous()
{
    CmIDLink* link = m_link;
    if (link)
        m_link = link->previousLink();
    return link;
}

CmObject* CmIDLinkedListIterator::current() const
{
    return m_link;
}

void CmIDLinkedListIterator::first()
{
    m_link = m_list.head();
}

void CmIDLinkedListIterator::last()
{
    m_link = m_list.tail();
}

bool CmIDLinkedListIterator::seek(const CmObject* item)
{
    bool isLink = item && item->isTypeOf("CmIDLink", true);
    m_link = isLink ? static_cast<CmIDLink*>(const_cast<CmObject*>(item)) : nullptr;
    return true;
}

} // namespace Quillmark
