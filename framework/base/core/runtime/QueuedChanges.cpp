#include "base/core/runtime/QueuedChanges.h"

#include "base/core/runtime/Assert.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

namespace Quillmark {

QueuedChanges::QueuedChanges()
{
    clear(kFirstCapacity / 2);
}

std::size_t QueuedChanges::home(FUnknown* object, int32 message) const
{
    // Objects made together lie close together and share messages, so the 256-byte block
    // of the address and the message are mixed, and the product's high bits, which all bits
    // reach, choose a run of 16 slots. Within it the objects of the block lie in address
    // order, so that changes of neighbouring objects, often queued one after another, are
    // looked up side by side.
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
    auto key = (address >> 8) ^ (static_cast<uint64>(static_cast<uint32>(message)) * 0xC2B2AE3D27D4EB4Full);
    auto run = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (m_shift + kRunBits));
    return (run << kRunBits) | static_cast<std::size_t>((address >> 4) & ((1u << kRunBits) - 1));
}

std::size_t QueuedChanges::indexOf(const UpdateTables::DeferedChange& change) const
{
    std::size_t mask = m_capacity - 1;
    for (std::size_t index = home(change.object, change.message);; index = (index + 1) & mask) {
        const Slot& slot = m_slots[index];
        if (!slot.object || (slot.object == change.object && slot.message == change.message))
            return index;
    }
}

void QueuedChanges::place(const UpdateTables::DeferedChange& change, uint32 position)
{
    addIfAbsent(change, position, [](uint32) { return false; });
}

void QueuedChanges::fill(Slot& slot, const UpdateTables::DeferedChange& change, uint32 position)
{
    QM_ASSERT(!isOverfilled(m_used + 1));
    slot = { change.object, change.message, position };
    ++m_used;
}

void QueuedChanges::prefetch(const UpdateTables::DeferedChange& change) const
{
    __builtin_prefetch(&m_slots[home(change.object, change.message)]);
}

bool QueuedChanges::isOverfilled(std::size_t used) const
{
    // Fresh memory is dear (a long queue touches the whole table), so the table is filled up
    // to three quarters: searches then still end on a free slot within a few cache lines.
    return used * 4 > m_capacity * 3;
}

void QueuedChanges::clear(std::size_t count)
{
    // A table filled to half at most, kept as the queue empties, so that a queue filled and
    // emptied again and again does not allocate each time.
    std::size_t needed = std::max(std::bit_ceil(count * 2), m_capacity);
    if (needed > m_capacity) {
        auto* slots = static_cast<Slot*>(std::realloc(m_slots.get(), needed * sizeof(Slot)));
        if (!slots)
            throw std::bad_alloc();
        (void)m_slots.release();
        m_slots.reset(slots);
        m_capacity = needed;
        m_shift = 64 - std::countr_zero(needed);
    }
    std::fill_n(m_slots.get(), m_capacity, Slot());
    m_used = 0;
}

} // namespace Quillmark
