#include "base/objects/containers/CmILinkedList.h"

#include "base/objects/containers/CmILinkedListIterator.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmILinkedList, &CmContainer::metaClassRecord);

CmILinkedList::CmILinkedList(const CmILinkedList& other)
    : CmContainer(other)
{
    copyFrom(other);
}

CmILinkedList::CmILinkedList(const CmContainer& other)
{
    copyFrom(other);
}

CmILinkedList& CmILinkedList::operator=(const CmILinkedList& other)
{
    assignFrom(other);
    return *this;
}

CmILinkedList::~CmILinkedList()
{
    removeAll();
}

CmObject* CmILinkedList::clone() const
{
    return new CmILinkedList(*this);
}

CmILink* CmILinkedList::asLink(CmObject* item)
{
    if (!item || !item->isTypeOf("CmILink", true))
        return nullptr;
    return static_cast<CmILink*>(item);
}

bool CmILinkedList::add(CmObject* item)
{
    return append(asLink(item));
}

bool CmILinkedList::removeCurrent(CmIterator& iterator)
{
    return removeLink(asLink(iterator.current()));
}

bool CmILinkedList::remove(CmObject*)
{
    return false;
}

bool CmILinkedList::removeAt(int32 index)
{
    return removeLink(linkAt(index));
}

void CmILinkedList::removeAll()
{
    while (m_head)
        releaseItem(unlink(m_head));
}

CmObject* CmILinkedList::at(int32 index) const
{
    return linkAt(index);
}

CmObject* CmILinkedList::find(const CmObject*) const
{
    return nullptr;
}

bool CmILinkedList::contains(const CmObject*) const
{
    return false;
}

int32 CmILinkedList::countEqual(const CmObject*) const
{
    return 0;
}

std::unique_ptr<CmIterator> CmILinkedList::newIterator() const
{
    return std::make_unique<CmILinkedListIterator>(*this);
}

void CmILinkedList::copyFrom(const CmContainer& other)
{
    setOwnership(kOwned);
    addAll(other);
}

CmILink* CmILinkedList::linkBefore(const CmILink* link) const
{
    for (CmILink* walk = m_head; walk; walk = walk->m_nextLink) {
        if (walk->m_nextLink == link)
            return walk;
    }
    return nullptr;
}

bool CmILinkedList::holds(const CmILink* link) const
{
    return link && (link == m_head || linkBefore(link));
}

CmILink* CmILinkedList::linkAt(int32 index) const
{
    if (index < 0 || index >= m_size)
        return nullptr;
    CmILink* link = m_head;
    while (index-- > 0)
        link = link->m_nextLink;
    return link;
}

void CmILinkedList::linkAfter(CmILink* before, CmILink* link)
{
    CmILink*& successor = before ? before->m_nextLink : m_head;
    link->m_nextLink = successor;
    successor = link;
    if (before == m_tail)
        m_tail = link;
    ++m_size;
    retainItem(link);
}

CmILink* CmILinkedList::unlink(CmILink* link)
{
    CmILink* before = link == m_head ? nullptr : linkBefore(link);
    (before ? before->m_nextLink : m_head) = link->m_nextLink;
    if (link == m_tail)
        m_tail = before;
    link->m_nextLink = nullptr;
    --m_size;
    return link;
}

bool CmILinkedList::append(CmILink* link)
{
    if (!link)
        return false;
    linkAfter(m_tail, link);
    return true;
}

bool CmILinkedList::prepend(CmILink* link)
{
    if (!link)
        return false;
    linkAfter(nullptr, link);
    return true;
}

bool CmILinkedList::insertAfter(CmILink* reference, CmILink* link)
{
    if (!link || !holds(reference))
        return false;
    linkAfter(reference, link);
    return true;
}

bool CmILinkedList::insertBefore(CmILink* reference, CmILink* link)
{
    if (!link || !holds(reference))
        return false;
    linkAfter(reference == m_head ? nullptr : linkBefore(reference), link);
    return true;
}

bool CmILinkedList::insertAfterCurrent(CmIterator& iterator, CmILink* link)
{
    return insertAfter(asLink(iterator.current()), link);
}

bool CmILinkedList::insertBeforeCurrent(CmIterator& iterator, CmILink* link)
{
    return insertBefore(asLink(iterator.current()), link);
}

bool CmILinkedList::insertAt(int32 index, CmILink* link)
{
    return insertBefore(linkAt(index), link);
}

bool CmILinkedList::setAt(int32 index, CmILink* link)
{
    CmILink* old = linkAt(index);
    if (!old || !link)
        return false;
    if (old == link)
        return true;
    CmILink* before = old == m_head ? nullptr : linkBefore(old);
    (before ? before->m_nextLink : m_head) = link;
    link->m_nextLink = old->m_nextLink;
    if (old == m_tail)
        m_tail = link;
    old->m_nextLink = nullptr;
    releaseItem(old);
    return true;
}

CmILink* CmILinkedList::removeFirst()
{
    return m_head ? unlink(m_head) : nullptr;
}

CmILink* CmILinkedList::removeLast()
{
    return m_tail ? unlink(m_tail) : nullptr;
}

bool CmILinkedList::removeLink(CmILink* link)
{
    if (!holds(link))
        return false;
    releaseItem(unlink(link));
    return true;
}

bool CmILinkedList::removeEqual(CmILink* link)
{
    return link && containsEqual(link) && removeLink(link);
}

CmILink* CmILinkedList::findEqual(const CmObject* probe) const
{
    for (CmILink* link = m_head; probe && link; link = link->m_nextLink) {
        if (link->isEqual(probe))
            return link;
    }
    return nullptr;
}

bool CmILinkedList::containsEqual(const CmObject* probe) const
{
    return findEqual(probe) != nullptr;
}

int32 CmILinkedList::countEqualLinks(const CmObject* probe) const
{
    int32 equal = 0;
    for (CmILink* link = m_head; probe && link; link = link->m_nextLink)
        equal += link->isEqual(probe) ? 1 : 0;
    return equal;
}

int32 CmILinkedList::indexOfEqual(const CmObject* probe) const
{
    int32 index = 0;
    for (CmILink* link = m_head; probe && link; link = link->m_nextLink, ++index) {
        if (link->isEqual(probe))
            return index;
    }
    return -1;
}

int32 CmILinkedList::indexOfCurrent(CmIterator& iterator) const
{
    const CmObject* wanted = iterator.current();
    int32 index = 0;
    for (CmILink* link = m_head; wanted && link; link = link->m_nextLink, ++index) {
        if (link == wanted)
            return index;
    }
    return -1;
}

} // namespace Quillmark
