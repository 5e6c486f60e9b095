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
// counts its blocks in use plus one while a thread still cuts blocks from it; whoever takes
// the count to 0 recycles the slab.
struct alignas(kGranule) Slab {
    std::atomic<size_t> uses { 1 };
};

constexpr size_t kFirstBlock = rounded(sizeof(Slab));

Slab* slabOf(void* block)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(UIElementPool::kSlabBytes - 1));
}

// The empty slabs, shared by the threads. They go back to the heap when the process ends
// (or the library that holds the pool is unloaded); a slab that empties after that goes to
// the heap at once.
class SpareSlabs {
public:
    SpareSlabs() = default;
    SpareSlabs(const SpareSlabs&) = delete;
    SpareSlabs& operator=(const SpareSlabs&) = delete;
    ~SpareSlabs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        s_ended = true;
        for (void* slab : m_slabs)
            std::free(slab);
        m_slabs.clear();
    }

    static Slab* take()
    {
        void* memory = s_ended ? nullptr : instance().reuse();
        if (!memory)
            memory = std::aligned_alloc(UIElementPool::kSlabBytes, UIElementPool::kSlabBytes);
        return memory ? new (memory) Slab : nullptr;
    }

    static void give(Slab* slab)
    {
        slab->~Slab();
        if (s_ended || !instance().keep(slab))
            std::free(slab);
    }

private:
    static SpareSlabs& instance()
    {
        static SpareSlabs spares;
        return spares;
    }

    void* reuse()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_slabs.empty())
            return nullptr;
        void* slab = m_slabs.back();
        m_slabs.pop_back();
        return slab;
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
};

void release(Slab* slab)
{
    if (slab->uses.fetch_sub(1, std::memory_order_acq_rel) == 1)
        SpareSlabs::give(slab);
}

// Set when the thread's ThreadSlab is gone (elements made while the thread ends).
thread_local bool t_slabEnded = false;

// A block in a slab of its own, which counts that block only: for a thread whose slab is gone.
void* takeAlone()
{
    Slab* slab = SpareSlabs::take();
    return slab ? reinterpret_cast<char*>(slab) + kFirstBlock : nullptr;
}

// The slab a thread cuts its blocks from; it lets go of it when the thread ends.
class ThreadSlab {
public:
    ThreadSlab() = default;
    ThreadSlab(const ThreadSlab&) = delete;
    ThreadSlab& operator=(const ThreadSlab&) = delete;
    ~ThreadSlab()
    {
        t_slabEnded = true;
        if (m_slab)
            release(m_slab);
        m_slab = nullptr;
    }

    void* take(size_t size)
    {
        if (!m_slab || m_next + size > UIElementPool::kSlabBytes) {
            if (m_slab)
                release(m_slab);
            m_slab = SpareSlabs::take();
            m_next = kFirstBlock;
            if (!m_slab)
                return nullptr;
        }
        void* block = reinterpret_cast<char*>(m_slab) + m_next;
        m_next += size;
        m_slab->uses.fetch_add(1, std::memory_order_relaxed);
        return block;
    }

private:
    Slab* m_slab = nullptr;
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
    if (t_slabEnded)
        return takeAlone();
    thread_local ThreadSlab slab;
    return slab.take(rounded(size));
}

void UIElementPool::give(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (isPooled(size))
        release(slabOf(block));
    else
        std::free(block);
}

} // namespace Quillmark
