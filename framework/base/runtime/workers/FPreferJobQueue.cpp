/*
 * Keeps the queued jobs in a linked list, so that an item can be taken from either end or moved to
 * the head without disturbing the others. A null owner matches nothing in the searches, although
 * items posted without an owner also hold null.
 */
#include "base/runtime/workers/FPreferJobQueue.h"

#include <algorithm>

namespace Quillmark {

FPreferJobQueue::Item FPreferJobQueue::takeFirst()
{
    if (m_items.empty())
        return {};
    Item item = std::move(m_items.front());
    m_items.pop_front();
    return item;
}

FPreferJobQueue::Item FPreferJobQueue::takeLast()
{
    if (m_items.empty())
        return {};
    Item item = std::move(m_items.back());
    m_items.pop_back();
    return item;
}

std::list<FPreferJobQueue::Item>::iterator FPreferJobQueue::findOwner(FUnknown* owner)
{
    return std::find_if(m_items.begin(), m_items.end(), [owner](const Item& item) { return owner && item.owner == owner; });
}

bool FPreferJobQueue::contains(FUnknown* owner) const
{
    return std::any_of(m_items.begin(), m_items.end(), [owner](const Item& item) { return owner && item.owner == owner; });
}

bool FPreferJobQueue::moveToHead(FUnknown* owner)
{
    auto position = findOwner(owner);
    if (position == m_items.end())
        return false;
    // Splicing relinks the list node in place: the item is neither copied nor moved, and it may
    // already be the first.
    m_items.splice(m_items.begin(), m_items, position);
    return true;
}

} // namespace Quillmark
