#include "ui/skins/model/UIChildList.h"

#include "ui/skins/model/UIElementPool.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Quillmark {

namespace {

size_t bytesOf(int32 capacity) { return size_t(capacity) * sizeof(UIElement*); }

} // namespace

UIChildList::~UIChildList() { UIElementPool::give(m_items, bytesOf(m_capacity)); }

bool UIChildList::remove(const UIElement* child)
{
    int32 index = indexOf(child);
    if (index < 0)
        return false;
    std::copy(m_items + index + 1, m_items + m_count, m_items + index);
    --m_count;
    return true;
}

void UIChildList::truncate(int32 count)
{
    if (count >= 0 && count < m_count)
        m_count = count;
}

int32 UIChildList::indexOf(const UIElement* child) const
{
    UIElement** found = std::find(begin(), end(), child);
    return found == end() ? -1 : int32(found - m_items);
}

bool UIChildList::grow()
{
    if (m_capacity > std::numeric_limits<int32>::max() / 2)
        return false;
    int32 capacity = m_capacity > 0 ? m_capacity * 2 : kFirstCapacity;
    auto* items = static_cast<UIElement**>(UIElementPool::take(bytesOf(capacity)));
    if (!items)
        return false;
    if (m_count > 0)
        std::memcpy(items, m_items, bytesOf(m_count));
    UIElementPool::give(m_items, bytesOf(m_capacity));
    m_items = items;
    m_capacity = capacity;
    return true;
}

} // namespace Quillmark
