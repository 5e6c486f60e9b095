#include "ui/skins/model/UIElementPool.h"

#include "platform/system/PageMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QM_ELEMENT_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ELEMENT_POOL_OFF 1
#endif
#endif

namespace Quillmark {

namespace {

constexpr size_t kGranule = alignof(std::max_align_t);

constexpr size_t rounded(size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

// The head of a slab (aligned to its size, so that a block finds it by its address). It
// counts its blocks in use plus one while the store still cuts blocks from it; whoever takes
// the count to 0 recycles the slab.
struct alignas(kGranule) Slab {
    static constexpr uint32_t kOfHeap = UINT32_MAX;

    explicit Slab(uint32_t ofRegion)
        : region(ofRegion)
    {
    }

    std::atomic<size_t> uses { 1 };
    // The index of the store's region it was cut from, or kOfHeap.
    const uint32_t region;
};

constexpr size_t kFirstBlock = rounded(sizeof(Slab));
// The most blocks a slab holds: a batch counts them as in use until it ends.
constexpr size_t kBatchBlocks = UIElementPool::kSlabBytes / kGranule;

// Slabs are cut from regions of this many bytes, which the system is asked to back with large
// pages: a tree of tens of MB in small pages misses the address translation cache every few
// elements, while it is read and again at its teardown.
constexpr size_t kRegionBytes = size_t(2) << 20;
constexpr size_t kSlabsPerRegion = kRegionBytes / UIElementPool::kSlabBytes;
static_assert(kRegionBytes % UIElementPool::kSlabBytes == 0, "whole slabs in a region");
// The first regions, which hold kKeptSlabs, are kept whole for the next read.
constexpr size_t kKeptRegions = UIElementPool::kKeptSlabs / kSlabsPerRegion;
static_assert(UIElementPool::kKeptSlabs % kSlabsPerRegion == 0, "whole regions kept");

Slab* slabOf(void* block)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(UIElementPool::kSlabBytes - 1));
}

// A block of at least kMappedBytes (a section's child list of thousands of entries) takes pages
// of its own instead of the C heap: the heap's free of a block that large first merges every
// small block freed before it (the strings of the elements destroyed ahead of the list), cold
// by then, so that a tree's teardown grew faster than the tree. The heap's threshold for that
// merge is 64 KiB.
constexpr size_t kMappedBytes = size_t(64) << 10;

size_t mappedBytes(size_t size)
{
    const size_t page = platform::pageBytes();
    return (size + page - 1) / page * page;
}

bool isMapped(size_t size)
{
#ifdef QM_ELEMENT_POOL_OFF
    (void)size;
    return false;
#else
    return size >= kMappedBytes;
#endif
}

// The slab blocks are cut from and the empty slabs, shared by the threads under one lock
// (a description is read on one thread, so the lock is hardly ever contended, and no thread
// keeps a slab of its own that would need a destructor at the thread's end, which a module
// that can be unloaded must not register: a batch holds its slab in a scope on the stack).
// Every slab is cut from a region of kRegionBytes, and an empty slab waits for the next read.
// The first kKeptRegions regions are kept as they are; a later region whose slabs are all
// empty is given back to the system lazily: its pages stay mapped for the next read, which
// writes them again, unless the system takes their memory first when it runs short (a page
// taken comes back zeroed). So a large tree's memory is read in large pages each time, and
// the empty slabs that the system cannot take back are kKeptSlabs at most, besides those of
// the later regions that still hold blocks. The empty slabs and the regions' rest go back
// when the process ends (or the library that holds the pool is unloaded); a slab that empties
// after that goes back at once, and a block asked for after that gets a slab of its own from
// the heap.
class SlabStore {
public:
    SlabStore() = default;
    SlabStore(const SlabStore&) = delete;
    SlabStore& operator=(const SlabStore&) = delete;
    ~SlabStore()
    {
        Slab* cutting = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            s_ended = true;
            for (const EmptySlab& empty : m_keptSlabs)
                freeSlab(empty.memory, empty.region);
            for (const EmptySlab& empty : m_spareSlabs)
                freeSlab(empty.memory, empty.region);
            m_keptSlabs.clear();
            m_spareSlabs.clear();
            for (LargeBlock& kept : m_largeBlocks)
                platform::unmapPages(std::exchange(kept.memory, nullptr), kept.bytes);
            platform::unmapPages(m_regionRest, m_regionRestBytes);
            m_regionRest = nullptr;
            m_regionRestBytes = 0;
            cutting = m_cutting;
            m_cutting = nullptr;
        }
        if (cutting)
            release(cutting);
    }

    // A block of size bytes (a multiple of the granule, at most a slab's room).
    static void* take(size_t size)
    {
        if (s_ended)
            return takeAlone();
        return instance().cut(size);
    }

    // A block of pages of its own for size bytes (isMapped), one given back before for the same
    // size when there is one; null without memory.
    static void* takeLarge(size_t size)
    {
        const size_t bytes = mappedBytes(size);
        if (!s_ended) {
            SlabStore& store = instance();
            std::lock_guard<std::mutex> lock(store.m_mutex);
            for (LargeBlock& kept : store.m_largeBlocks) {
                if (kept.memory && kept.bytes == bytes)
                    return std::exchange(kept.memory, nullptr);
            }
        }
        return platform::mapPages(bytes, platform::pageBytes(), bytes >= kRegionBytes);
    }

    // Keeps a block of takeLarge for the next one of its size while there is room, else gives
    // its pages back.
    static void giveLarge(void* block, size_t size)
    {
        const size_t bytes = mappedBytes(size);
        if (!s_ended) {
            SlabStore& store = instance();
            std::lock_guard<std::mutex> lock(store.m_mutex);
            auto room = std::find_if(store.m_largeBlocks.begin(), store.m_largeBlocks.end(),
                [](const LargeBlock& kept) { return !kept.memory; });
            if (!s_ended && room != store.m_largeBlocks.end()) {
                *room = { block, bytes };
                return;
            }
        }
        platform::unmapPages(block, bytes);
    }

    static void give(Slab* slab)
    {
        const uint32_t region = slab->region;
        slab->~Slab();
        if (s_ended || !instance().keep(slab, region))
            freeSlab(slab, region);
    }

    // Lets go of count uses of the slab; the last one recycles it.
    static void release(Slab* slab, size_t count = 1)
    {
        if (slab->uses.fetch_sub(count, std::memory_order_acq_rel) == count)
            give(slab);
    }

    // The slab a batch cuts from, the store's own in cutting or an empty one, with next at its
    // first free byte; it counts one use for its cutting and kBatchBlocks for the blocks the
    // batch will cut (no slab holds more). Null without memory or after the process's end.
    static Slab* takeForBatch(size_t& next)
    {
        if (s_ended)
            return nullptr;
        Slab* slab = nullptr;
        {
            SlabStore& store = instance();
            std::lock_guard<std::mutex> lock(store.m_mutex);
            slab = std::exchange(store.m_cutting, nullptr);
            next = store.m_next;
            if (!slab) {
                slab = store.freshSlab();
                next = kFirstBlock;
            }
        }
        if (slab)
            slab->uses.fetch_add(kBatchBlocks, std::memory_order_relaxed);
        return slab;
    }

    // Takes back a batch's slab, which cut blocks of the provision of takeForBatch, as the
    // slab in cutting when the store has none; else lets go of its cutting too.
    static void returnFromBatch(Slab* slab, size_t next, size_t blocks)
    {
        bool kept = false;
        if (!s_ended) {
            SlabStore& store = instance();
            std::lock_guard<std::mutex> lock(store.m_mutex);
            if (!store.m_cutting && !s_ended) {
                store.m_cutting = slab;
                store.m_next = next;
                kept = true;
            }
        }
        size_t unused = kBatchBlocks - blocks + (kept ? 0 : 1);
        if (unused > 0)
            release(slab, unused);
    }

private:
    struct EmptySlab {
        void* memory;
        uint32_t region;
    };

    // A block of takeLarge given back, kept for the next read of a tree, whose long child lists
    // grow through the same sizes again: their pages are not faulted in anew each time.
    struct LargeBlock {
        void* memory = nullptr;
        size_t bytes = 0;
    };
    static constexpr size_t kKeptLargeBlocks = 8;

    struct Region {
        char* start;
        // Its slabs that were cut and are empty again.
        size_t emptySlabs;
    };

    static SlabStore& instance()
    {
        static SlabStore store;
        return store;
    }

    // Gives a slab's memory back: a region's pages to the system, a heap slab to the heap.
    static void freeSlab(void* slab, uint32_t region)
    {
        if (region != Slab::kOfHeap)
            platform::unmapPages(slab, UIElementPool::kSlabBytes);
        else
            std::free(slab);
    }

    // A block in a slab of its own, which counts that block only.
    static void* takeAlone()
    {
        void* memory = std::aligned_alloc(UIElementPool::kSlabBytes, UIElementPool::kSlabBytes);
        return memory ? reinterpret_cast<char*>(new (memory) Slab(Slab::kOfHeap)) + kFirstBlock : nullptr;
    }

    void* cut(size_t size)
    {
        Slab* full = nullptr;
        void* block = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_cutting || m_next + size > UIElementPool::kSlabBytes) {
                full = m_cutting;
                m_cutting = freshSlab();
                m_next = kFirstBlock;
            }
            if (m_cutting) {
                block = reinterpret_cast<char*>(m_cutting) + m_next;
                m_next += size;
                m_cutting->uses.fetch_add(1, std::memory_order_relaxed);
            }
        }
        // Outside the lock: the last use of a full slab puts it back into the store.
        if (full)
            release(full);
        return block;
    }

    // An empty slab, kept, spare or new, counting one use for its cutting; null without
    // memory.
    Slab* freshSlab()
    {
        if (Slab* slab = takeEmpty(m_keptSlabs))
            return slab;
        if (Slab* slab = takeEmpty(m_spareSlabs))
            return slab;
        if (m_regionRestBytes == 0 && !mapRegion())
            return nullptr;
        void* memory = m_regionRest;
        m_regionRest += UIElementPool::kSlabBytes;
        m_regionRestBytes -= UIElementPool::kSlabBytes;
        return new (memory) Slab(uint32_t(m_regions.size() - 1));
    }

    Slab* takeEmpty(std::vector<EmptySlab>& slabs)
    {
        if (slabs.empty())
            return nullptr;
        const EmptySlab empty = slabs.back();
        slabs.pop_back();
        --m_regions[empty.region].emptySlabs;
        return new (empty.memory) Slab(empty.region);
    }

    // A new region to cut slabs from, with room in the lists for all its slabs, so that keep
    // never needs memory; false without memory.
    bool mapRegion()
    {
        auto* start = static_cast<char*>(platform::mapPages(kRegionBytes, kRegionBytes, true));
        if (!start)
            return false;
        const size_t regions = m_regions.size() + 1;
        const size_t kept = std::min(regions, kKeptRegions);
        try {
            reserveFor(m_keptSlabs, kept * kSlabsPerRegion);
            reserveFor(m_spareSlabs, (regions - kept) * kSlabsPerRegion);
            m_regions.push_back({ start, 0 });
        } catch (const std::bad_alloc&) {
            platform::unmapPages(start, kRegionBytes);
            return false;
        }
        m_regionRest = start;
        m_regionRestBytes = kRegionBytes;
        return true;
    }

    // Room for count slabs in the list, grown by at least half at a time (reserve alone would
    // copy the whole list for each new region).
    static void reserveFor(std::vector<EmptySlab>& slabs, size_t count)
    {
        if (count > slabs.capacity())
            slabs.reserve(std::max(count, slabs.capacity() + slabs.capacity() / 2));
    }

    // Takes an empty slab of a region into its list; the last empty slab of a region beyond
    // the kept ones gives the region's memory back lazily. False after the process's end.
    bool keep(void* slab, uint32_t region)
    {
        if (region == Slab::kOfHeap)
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (s_ended)
            return false;
        Region& owner = m_regions[region];
        ++owner.emptySlabs;
        if (region < kKeptRegions) {
            m_keptSlabs.push_back({ slab, region });
            return true;
        }
        m_spareSlabs.push_back({ slab, region });
        if (owner.emptySlabs == kSlabsPerRegion)
            platform::releasePagesLazily(owner.start, kRegionBytes);
        return true;
    }

    static inline std::atomic<bool> s_ended { false };

    std::mutex m_mutex;
    // The empty slabs of the kept regions and of the later ones.
    std::vector<EmptySlab> m_keptSlabs;
    std::vector<EmptySlab> m_spareSlabs;
    std::vector<Region> m_regions;
    std::array<LargeBlock, kKeptLargeBlocks> m_largeBlocks;
    Slab* m_cutting = nullptr;
    size_t m_next = 0;
    // The last region's slabs not handed out yet.
    char* m_regionRest = nullptr;
    size_t m_regionRestBytes = 0;
};

bool isPooled(size_t size)
{
#ifdef QM_ELEMENT_POOL_OFF
    (void)size;
    return false;
#else
    return size > 0 && size <= UIElementPool::kLargestPooled;
#endif
}

// The batches in force on this thread (plain pointers: nothing to destroy at the thread's end).
thread_local UIElementPool::CutBatch* t_cutBatch = nullptr;
thread_local UIElementPool::ReleaseBatch* t_releaseBatch = nullptr;

} // namespace

void* UIElementPool::take(size_t size) noexcept
{
    if (isMapped(size))
        return SlabStore::takeLarge(size);
    if (!isPooled(size))
        return std::malloc(size ? size : 1);
    if (t_cutBatch)
        return t_cutBatch->cut(rounded(size));
    return SlabStore::take(rounded(size));
}

void UIElementPool::give(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (isMapped(size))
        SlabStore::giveLarge(block, size);
    else if (!isPooled(size))
        std::free(block);
    else if (t_releaseBatch)
        t_releaseBatch->release(slabOf(block));
    else
        SlabStore::release(slabOf(block));
}

UIElementPool::CutBatch::CutBatch() noexcept
{
    if (!t_cutBatch) {
        t_cutBatch = this;
        m_outer = true;
    }
}

UIElementPool::CutBatch::~CutBatch()
{
    if (!m_outer)
        return;
    t_cutBatch = nullptr;
    if (m_slab)
        SlabStore::returnFromBatch(static_cast<Slab*>(m_slab), m_next, m_blocks);
}

void* UIElementPool::CutBatch::cut(size_t size) noexcept
{
    // Without memory, or after the process's end, a slab of the block's own.
    if ((!m_slab || m_next + size > kSlabBytes) && !moveToSlabWithRoom(size))
        return SlabStore::take(size);
    void* block = static_cast<char*>(m_slab) + m_next;
    m_next += size;
    ++m_blocks;
    return block;
}

bool UIElementPool::CutBatch::moveToSlabWithRoom(size_t size) noexcept
{
    // The store's slab in cutting may lack the room; an empty one has it.
    do {
        finishSlab();
        m_slab = SlabStore::takeForBatch(m_next);
        if (!m_slab)
            return false;
    } while (m_next + size > kSlabBytes);
    return true;
}

void UIElementPool::CutBatch::finishSlab() noexcept
{
    if (!m_slab)
        return;
    // The provision not cut and the cutting itself.
    SlabStore::release(static_cast<Slab*>(m_slab), kBatchBlocks - m_blocks + 1);
    m_slab = nullptr;
    m_blocks = 0;
}

UIElementPool::ReleaseBatch::ReleaseBatch() noexcept
{
    if (!t_releaseBatch) {
        t_releaseBatch = this;
        m_outer = true;
    }
}

UIElementPool::ReleaseBatch::~ReleaseBatch()
{
    if (!m_outer)
        return;
    t_releaseBatch = nullptr;
    flush();
}

void UIElementPool::ReleaseBatch::release(void* slab) noexcept
{
    if (slab != m_slab) {
        flush();
        m_slab = slab;
    }
    ++m_blocks;
}

void UIElementPool::ReleaseBatch::flush() noexcept
{
    if (m_slab)
        SlabStore::release(static_cast<Slab*>(m_slab), m_blocks);
    m_slab = nullptr;
    m_blocks = 0;
}

} // namespace Quillmark
