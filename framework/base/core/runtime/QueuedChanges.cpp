#include "base/core/runtime/QueuedChanges.h"

#include "base/core/runtime/Assert.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <new>

namespace Quillmark {

QueuedChanges::QueuedChanges()
{
    clear(kFirstCapacity / 2);
}

namespace {

// Slots come in runs of 1 << kHomeRunBits, each for the objects of one 256-byte block.
constexpr int kHomeRunBits = 4;

// Objects made together lie close together, so the 256-byte block of the address, mixed
// with key, chooses a run of slots through the product's high bits, which all bits reach.
// Within the run the objects of the block lie in address order, so that neighbouring
// objects, often queued one after another, are looked up side by side. shift is 64 less the
// number of bits of a slot index.
std::size_t homeSlot(FUnknown* object, uint64 key, int shift)
{
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
    auto run = static_cast<std::size_t>((((address >> 8) ^ key) * 0x9E3779B97F4A7C15ull) >> (shift + kHomeRunBits));
    return (run << kHomeRunBits) | static_cast<std::size_t>((address >> 4) & ((1u << kHomeRunBits) - 1));
}

// Fresh memory is dear (a long queue touches the whole table), so a table is filled up to
// three quarters: searches then still end on a free slot within a few cache lines.
bool isOverThreeQuarters(std::size_t used, std::size_t capacity)
{
    return used * 4 > capacity * 3;
}

} // namespace

std::size_t QueuedChanges::home(FUnknown* object, int32 message) const
{
    // Objects of one block share messages, so the message is mixed in too.
    return homeSlot(object, static_cast<uint64>(static_cast<uint32>(message)) * 0xC2B2AE3D27D4EB4Full, m_shift);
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
    return isOverThreeQuarters(used, m_capacity);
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

QueuedMessages::QueuedMessages()
    : m_records(std::make_unique<Record[]>(kFirstCapacity))
    , m_capacity(kFirstCapacity)
    , m_shift(64 - std::countr_zero(kFirstCapacity))
{
}

std::size_t QueuedMessages::home(FUnknown* object) const
{
    return homeSlot(object, 0, m_shift);
}

QueuedMessages::Record& QueuedMessages::find(FUnknown* object) const
{
    std::size_t mask = m_capacity - 1;
    for (std::size_t index = home(object);; index = (index + 1) & mask) {
        Record& record = m_records[index];
        if (!record.object || record.object == object)
            return record;
    }
}

bool QueuedMessages::insert(const UpdateTables::DeferedChange& change)
{
    Record* record = &find(change.object);
    if (!record->object) {
        if (isOverThreeQuarters(m_used + 1, m_capacity)) {
            grow();
            record = &find(change.object);
        }
        record->object = change.object;
        ++m_used;
    }
    uint64& word = record->bits[wordOf(change.message)];
    uint64 bit = bitOf(change.message);
    if (word & bit)
        return false;
    word |= bit;
    return true;
}

void QueuedMessages::erase(const UpdateTables::DeferedChange& change)
{
    Record& record = find(change.object);
    QM_ASSERT(record.object);
    record.bits[wordOf(change.message)] &= ~bitOf(change.message);
}

void QueuedMessages::prefetch(FUnknown* object) const
{
    __builtin_prefetch(&m_records[home(object)]);
}

void QueuedMessages::grow()
{
    auto holdsBits = [](const Record& record) {
        return std::any_of(std::begin(record.bits), std::end(record.bits), [](uint64 word) { return word != 0; });
    };
    std::unique_ptr<Record[]> old = std::move(m_records);
    std::size_t oldCapacity = m_capacity;
    std::size_t kept = std::count_if(old.get(), old.get() + oldCapacity, holdsBits);
    m_capacity = std::max(kFirstCapacity, std::bit_ceil((kept + 1) * 3 / 2));
    m_shift = 64 - std::countr_zero(m_capacity);
    m_records = std::make_unique<Record[]>(m_capacity);
    m_used = kept;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (old[i].object && holdsBits(old[i]))
            find(old[i].object) = old[i];
    }
}

} // namespace Quillmark
