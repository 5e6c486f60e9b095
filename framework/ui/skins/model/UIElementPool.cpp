#include "ui/skins/model/UIElementPool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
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
    std::atomic<size_t> uses { 1 };
};

constexpr size_t kFirstBlock = rounded(sizeof(Slab));

Slab* slabOf(void* block)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(UIElementPool::kSlabBytes - 1));
}

// The slab blocks are cut from and the empty slabs, shared by the threads under one lock
// (a description is read on one thread, so the lock is hardly ever contended, and no thread
// keeps a slab of its own that would need a destructor at the thread's end, which a module
// that can be unloaded must not register). The empty slabs go back to the heap when the
// process ends (or the library that holds the pool is unloaded); a slab that empties after
// that goes to the heap at once, and a block asked for after that gets a slab of its own.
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
            for (void* slab : m_slabs)
                std::free(slab);
            m_slabs.clear();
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

    static void give(Slab* slab)
    {
        slab->~Slab();
        if (s_ended || !instance().keep(slab))
            std::free(slab);
    }

    // Lets go of one use of the slab; the last one recycles it.
    static void release(Slab* slab)
    {
        if (slab->uses.fetch_sub(1, std::memory_order_acq_rel) == 1)
            give(slab);
    }

private:
    static SlabStore& instance()
    {
        static SlabStore store;
        return store;
    }

    // A block in a slab of its own, which counts that block only.
    static void* takeAlone()
    {
        void* memory = std::aligned_alloc(UIElementPool::kSlabBytes, UIElementPool::kSlabBytes);
        return memory ? reinterpret_cast<char*>(new (memory) Slab) + kFirstBlock : nullptr;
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

    // An empty slab, kept or new, counting one use for its cutting; null without memory.
    Slab* freshSlab()
    {
        void* memory = nullptr;
        if (!m_slabs.empty()) {
            memory = m_slabs.back();
            m_slabs.pop_back();
        } else {
            memory = std::aligned_alloc(UIElementPool::kSlabBytes, UIElementPool::kSlabBytes);
        }
        return memory ? new (memory) Slab : nullptr;
    }

    bool keep(void* slab)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (s_ended || m_slabs.size() >= UIElementPool::kKeptSlabs)
            return false;
        m_slabs.push_back(slab);
        return true;
    }

    static inline std::atomic<bool> s_ended { false };

    std::mutex m_mutex;
    std::vector<void*> m_slabs;
    Slab* m_cutting = nullptr;
    size_t m_next = 0;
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

} // namespace

void* UIElementPool::take(size_t size) noexcept
{
    if (!isPooled(size))
        return std::malloc(size ? size : 1);
    return SlabStore::take(rounded(size));
}

void UIElementPool::give(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (isPooled(size))
        SlabStore::release(slabOf(block));
    else
        std::free(block);
}

} // namespace Quillmark
