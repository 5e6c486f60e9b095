#include "base/objects/containers/CmIDLinkedList.h"

#include "base/objects/containers/CmIDLinkedListIterator.h"

#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(CmIDLinkedList, &CmContainer::metaClassRecord);

CmIDLinkedList::CmIDLinkedList(const CmIDLinkedList& other)
    : CmContainer(other)
{
    copyFrom(other);
}

CmIDLinkedList& CmIDLinkedList::operator=(const CmIDLinkedList& other)
{
    return assign(other);
}

CmIDLinkedList::~CmIDLinkedList()
{
    removeAll();
}

CmObject* CmIDLinkedList::clone() const
{
    return new CmIDLinkedList(*this);
}

CmIDLinkedList& CmIDLinkedList::assign(const CmIDLinkedList& other)
{
    assignFrom(other);
    return *this;
}

CmIDLink* CmIDLinkedList::asLink(CmObject* item)
{
    if (!item || !item->isTypeOf("CmIDLink", true))
        return nullptr;
    return static_cast<CmIDLink*>(item);
}

bool CmIDLinkedList::add(CmObject* item)
{
    return append(asLink(item));
}

bool CmIDLinkedList::removeCurrent(CmIterator& iterator)
{
    return unlink(asLink(iterator.current()));
}

bool CmIDLinkedList::remove(CmObject*)
{
    return false;
}

bool CmIDLinkedList::removeAt(int32 index)
{
    return unlink(linkAt(index));
}

void CmIDLinkedList::removeAll()
{
    CmIDLink* element = m_head;
    m_head = nullptr;
    m_tail = nullptr;
    m_size = 0;
    while (element) {
        CmIDLink* next = element->m_next;
        element->m_next = nullptr;
        element->m_previous = nullptr;
        releaseItem(element);
        element = next;
    }
}

CmObject* CmIDLinkedList::at(int32 index) const
{
    return linkAt(index);
}

CmObject* CmIDLinkedList::find(const CmObject*) const
{
    return nullptr;
}

bool CmIDLinkedList::contains(const CmObject*) const
{
    return false;
}

int32 CmIDLinkedList::countEqual(const CmObject*) const
{
    return 0;
}

std::unique_ptr<CmIterator> CmIDLinkedList::newIterator() const
{
    return std::make_unique<CmIDLinkedListIterator>(*this);
}

void CmIDLinkedList::copyFrom(const CmContainer& other)
{
    setOwnership(kOwned);
    addAll(other);
}

bool CmIDLinkedList::append(CmIDLink* element)
{
    if (!element)
        return false;
    if (m_tail)
        linkAfter(m_tail, element);
    else
        linkFirst(element);
    return true;
}

bool CmIDLinkedList::prepend(CmIDLink* element)
{
    if (!element)
        return false;
    if (m_head)
        linkBefore(m_head, element);
    else
        linkFirst(element);
    return true;
}

bool CmIDLinkedList::insertAfter(CmIDLink* position, CmIDLink* element)
{
    if (!position || !element || !m_head)
        return false;
    linkAfter(position, element);
    return true;
}

bool CmIDLinkedList::insertBefore(CmIDLink* position, CmIDLink* element)
{
    if (!position || !element || !m_head)
        return false;
    linkBefore(position, element);
    return true;
}

bool CmIDLinkedList::insertAfter(CmIterator& iterator, CmIDLink* element)
{
    return insertAfter(asLink(iterator.current()), element);
}

bool CmIDLinkedList::insertBefore(CmIterator& iterator, CmIDLink* element)
{
    return insertBefore(asLink(iterator.current()), element);
}

bool CmIDLinkedList::insertAt(int32 index, CmIDLink* element)
{
    if (index < 0 || index > m_size)
        return false;
    if (index == 0)
        return prepend(element);
    if (index == m_size)
        return append(element);
    return insertBefore(linkAt(index), element);
}

bool CmIDLinkedList::insertOrdered(CmIDLink* element)
{
    if (!element)
        return false;
    if (!m_tail || element->compare(m_tail) >= 0)
        return append(element);
    if (element->compare(m_head) <= 0)
        return prepend(element);
    CmIDLink* position = m_head;
    while (element->compare(position) >= 0)
        position = position->m_next;
    linkBefore(position, element);
    return true;
}

bool CmIDLinkedList::replaceAt(int32 index, CmIDLink* element)
{
    CmIDLink* old = linkAt(index);
    if (!old || !element)
        return false;
    element->m_next = old->m_next;
    element->m_previous = old->m_previous;
    (element->m_previous ? element->m_previous->m_next : m_head) = element;
    (element->m_next ? element->m_next->m_previous : m_tail) = element;
    old->m_next = nullptr;
    old->m_previous = nullptr;
    releaseItem(old);
    return true;
}

bool CmIDLinkedList::unlink(CmIDLink* element)
{
    if (!element || !m_head || !isLinked(element))
        return false;
    detach(element);
    releaseItem(element);
    return true;
}

bool CmIDLinkedList::removeEqual(CmIDLink* element)
{
    if (!element || !findEqual(element))
        return false;
    return unlink(element);
}

CmIDLink* CmIDLinkedList::removeFirst()
{
    CmIDLink* element = m_head;
    if (element)
        detach(element);
    return element;
}

CmIDLink* CmIDLinkedList::removeLast()
{
    CmIDLink* element = m_tail;
    if (element)
        detach(element);
    return element;
}

int32 CmIDLinkedList::indexOfEqual(const CmObject* probe) const
{
    int32 index = 0;
    for (CmIDLink* element = m_head; element; element = element->m_next, ++index) {
        if (element->isEqual(probe))
            return index;
    }
    return -1;
}

int32 CmIDLinkedList::indexOfCurrent(CmIterator& iterator) const
{
    CmObject* current = iterator.current();
    int32 index = 0;
    for (CmIDLink* element = m_head; element; element = element->m_next, ++index) {
        if (element == current)
            return index;
    }
    return -1;
}

CmIDLink* CmIDLinkedList::findEqual(const CmObject* probe) const
{
    if (!probe)
        return nullptr;
    for (CmIDLink* element = m_head; element; element = element->m_next) {
        if (element->isEqual(probe))
            return element;
    }
    return nullptr;
}

int32 CmIDLinkedList::countEqualItems(const CmObject* probe) const
{
    if (!probe)
        return 0;
    int32 equal = 0;
    for (CmIDLink* element = m_head; element; element = element->m_next)
        equal += element->isEqual(probe) ? 1 : 0;
    return equal;
}

bool CmIDLinkedList::takeOver(CmIDLinkedList& other)
{
    if (&other == this)
        return false;
    removeAll();
    m_ownership = other.m_ownership;
    m_head = std::exchange(other.m_head, nullptr);
    m_tail = std::exchange(other.m_tail, nullptr);
    m_size = std::exchange(other.m_size, 0);
    return true;
}

bool CmIDLinkedList::swap(CmIDLinkedList& other)
{
    if (&other == this)
        return false;
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_size, other.m_size);
    std::swap(m_ownership, other.m_ownership);
    return true;
}

bool CmIDLinkedList::appendList(CmIDLinkedList& other)
{
    return joinList(other, true);
}

bool CmIDLinkedList::prependList(CmIDLinkedList& other)
{
    return joinList(other, false);
}

bool CmIDLinkedList::joinList(CmIDLinkedList& other, bool atEnd)
{
    if (&other == this)
        return false;
    if (!m_head)
        return takeOver(other);
    if (!other.m_head)
        return true;
    if (holdsReferences() != other.holdsReferences())
        return false;
    CmIDLink* first = atEnd ? m_tail : other.m_tail;
    CmIDLink* second = atEnd ? other.m_head : m_head;
    first->m_next = second;
    second->m_previous = first;
    if (atEnd)
        m_tail = other.m_tail;
    else
        m_head = other.m_head;
    m_size += other.m_size;
    other.m_head = nullptr;
    other.m_tail = nullptr;
    other.m_size = 0;
    return true;
}

CmIDLink* CmIDLinkedList::linkAt(int32 index) const
{
    if (index < 0 || index >= m_size)
        return nullptr;
    CmIDLink* element = m_head;
    while (index-- > 0)
        element = element->m_next;
    return element;
}

void CmIDLinkedList::linkAfter(CmIDLink* position, CmIDLink* element)
{
    element->m_previous = position;
    element->m_next = position->m_next;
    (position->m_next ? position->m_next->m_previous : m_tail) = element;
    position->m_next = element;
    retainItem(element);
    ++m_size;
}

void CmIDLinkedList::linkBefore(CmIDLink* position, CmIDLink* element)
{
    element->m_next = position;
    element->m_previous = position->m_previous;
    (position->m_previous ? position->m_previous->m_next : m_head) = element;
    position->m_previous = element;
    retainItem(element);
    ++m_size;
}

void CmIDLinkedList::linkFirst(CmIDLink* element)
{
    element->m_next = nullptr;
    element->m_previous = nullptr;
    m_head = element;
    m_tail = element;
    retainItem(element);
    ++m_size;
}

bool CmIDLinkedList::isLinked(const CmIDLink* element) const
{
    return (element == m_head || element->m_previous) && (element == m_tail || element->m_next);
}

void CmIDLinkedList::detach(CmIDLink* element)
{
    (element->m_previous ? element->m_previous->m_next : m_head) = element->m_next;
    (element->m_next ? element->m_next->m_previous : m_tail) = element->m_previous;
    element->m_next = nullptr;
    element->m_previous = nullptr;
    --m_size;
}

} // namespace Quillmark
