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

// The radix sort of orderByAddress takes the addresses in digits of at most this many bits
// (a table of their counts lies on the stack), above the bits that the pool's alignment
// leaves 0.
constexpr unsigned kMostDigitBits = 12;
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
    // Least significant digit first, over the bits in which the addresses differ (those above
    // them are the same in every address), in as few passes as digits of kMostDigitBits take
    // and with digits as narrow as those passes allow: a section of tens of thousands of
    // children spread over some hundred megabytes takes two.
    std::uintptr_t differing = 0;
    for (const UIElement* child : *this)
        differing |= addressOf(child) ^ addressOf(m_items[0]);
    const unsigned bits = unsigned(std::bit_width(differing));
    if (bits <= kAlignedBits)
        return;
    const unsigned passes = (bits - kAlignedBits + kMostDigitBits - 1) / kMostDigitBits;
    const unsigned digitBits = (bits - kAlignedBits + passes - 1) / passes;
    const size_t digits = size_t(1) << digitBits;
    std::unique_ptr<UIElement*[]> spare(new (std::nothrow) UIElement*[size_t(m_count)]);
    if (!spare)
        return;
    UIElement** from = m_items;
    UIElement** to = spare.get();
    for (unsigned shift = kAlignedBits; shift < bits; shift += digitBits) {
        std::array<int32, size_t(1) << kMostDigitBits> starts;
        std::fill_n(starts.begin(), digits, 0);
        auto digitOf = [&](const UIElement* child) { return (addressOf(child) >> shift) & (digits - 1); };
        for (int32 index = 0; index < m_count; ++index)
            ++starts[digitOf(from[index])];
        int32 start = 0;
        for (size_t digit = 0; digit < digits; ++digit)
            start += std::exchange(starts[digit], start);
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
