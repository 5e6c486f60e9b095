#include "extension/rfb/URegionRooms.h"

#include <algorithm>

namespace Quillmark::RFB {

URegionRooms& URegionRooms::shared()
{
    static URegionRooms rooms;
    return rooms;
}

URegionRooms::WorkLease::WorkLease()
{
    URegionRooms& rooms = shared();
    {
        std::lock_guard guard(rooms.m_lock);
        if (!rooms.m_idle.empty()) {
            m_work = std::move(rooms.m_idle.back());
            rooms.m_idle.pop_back();
        }
    }
    if (!m_work)
        m_work = std::make_unique<Work>();
}

URegionRooms::WorkLease::~WorkLease()
{
    URegionRooms& rooms = shared();
    std::lock_guard guard(rooms.m_lock);
    rooms.m_idle.push_back(std::move(m_work));
}

std::unique_ptr<Rect[]> URegionRooms::take(int32 n, int32& size)
{
    size = 0;
    if (n < kSmallestKept / 2)
        return nullptr;
    std::lock_guard guard(m_lock);
    for (Room& room : m_rooms) {
        if (room.block && room.size >= n && room.size / 2 <= n) {
            size = room.size;
            room.size = 0;
            return std::move(room.block);
        }
    }
    return nullptr;
}

void URegionRooms::give(std::unique_ptr<Rect[]> block, int32 size)
{
    if (!block || size < kSmallestKept)
        return;
    std::lock_guard guard(m_lock);
    Room* smallest = std::min_element(m_rooms.begin(), m_rooms.end(),
        [](const Room& a, const Room& b) { return a.size < b.size; });
    if (smallest->size >= size)
        return;
    std::swap(smallest->block, block);
    smallest->size = size;
}

} // namespace Quillmark::RFB
