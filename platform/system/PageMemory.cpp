/*
 * Maps, aligns and gives back page blocks with mmap, madvise and munmap. No record of a block is
 * kept, so the caller must remember its address and size.
 */
#include "platform/system/PageMemory.h"

#include "platform/system/Assert.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

std::size_t pageBytes()
{
    static const std::size_t bytes = std::size_t(sysconf(_SC_PAGESIZE));
    return bytes;
}

void* mapPages(std::size_t bytes, std::size_t alignment, bool largePages)
{
    QM_ASSERT(bytes > 0 && bytes % pageBytes() == 0, "whole pages");
    QM_ASSERT(alignment >= pageBytes() && (alignment & (alignment - 1)) == 0, "a power of two of pages");
    // More than asked, so that an aligned run lies inside; the pages around it go back.
    const std::size_t mapped = bytes + alignment - pageBytes();
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    // Rounds up to a multiple of alignment. With 4 KiB pages, 2 MiB alignment and start
    // 0x7f0000001000, aligned is 0x7f0000200000; the 0x1ff000 bytes before it go back, which is
    // the whole surplus, so no tail is left.
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (aligned > start)
        munmap(memory, aligned - start);
    const std::uintptr_t end = aligned + bytes;
    // When start is aligned already, the whole surplus lies here instead.
    if (start + mapped > end)
        munmap(reinterpret_cast<void*>(end), start + mapped - end);
    // Advice only: without large pages the block works as well.
    if (largePages)
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void releasePagesLazily(void* address, std::size_t bytes)
{
    QM_ASSERT(reinterpret_cast<std::uintptr_t>(address) % pageBytes() == 0 && bytes % pageBytes() == 0, "whole pages");
    if (address && bytes > 0)
        madvise(address, bytes, MADV_FREE);
}

void unmapPages(void* address, std::size_t bytes)
{
    // munmap rejects a length of 0, so an empty block is passed over.
    if (address && bytes > 0)
        munmap(address, bytes);
}

} // namespace platform
