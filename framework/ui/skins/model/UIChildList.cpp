#include "ui/skins/model/UIChildList.h"

#include "ui/skins/model/UIElementPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace Quillmark {

namespace {

size_t bytesOf(int32 capacity) { return size_t(capacity) * sizeof(UIElement*); }

// The radix sort of orderByAddress takes the addresses in digits of this many bits, above
// the bits that the pool's alignment leaves 0.
constexpr unsigned kDigitBits = 11;
constexpr size_t kDigits = size_t(1) << kDigitBits;
constexpr unsigned kAlignedBits = 4;

std::uintptr_t addressOf(const UIElement* element) { return reinterpret_cast<std::uintptr_t>(element); }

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

void UIChildList::orderByAddress() noexcept
{
    if (m_count < 2)
        return;
    // Least significant digit first, over the bits in which the addresses differ: a section
    // of tens of thousands of children in a few megabytes takes two passes.
    std::uintptr_t lowest = addressOf(m_items[0]);
    std::uintptr_t differing = 0;
    for (const UIElement* child : *this) {
        lowest = std::min(lowest, addressOf(child));
        differing |= addressOf(child) ^ addressOf(m_items[0]);
    }
    const unsigned bits = unsigned(std::bit_width(differing));
    std::unique_ptr<UIElement*[]> spare(new (std::nothrow) UIElement*[size_t(m_count)]);
    if (!spare)
        return;
    UIElement** from = m_items;
    UIElement** to = spare.get();
    for (unsigned shift = kAlignedBits; shift < bits; shift += kDigitBits) {
        std::array<int32, kDigits> starts {};
        auto digitOf = [&](const UIElement* child) { return ((addressOf(child) - lowest) >> shift) & (kDigits - 1); };
        for (int32 index = 0; index < m_count; ++index)
            ++starts[digitOf(from[index])];
        int32 start = 0;
        for (int32& digitStart : starts)
            start += std::exchange(digitStart, start);
        for (int32 index = 0; index < m_count; ++index)
            to[starts[digitOf(from[index])]++] = from[index];
        std::swap(from, to);
    }
    if (from != m_items)
        std::copy(from, from + m_count, m_items);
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
