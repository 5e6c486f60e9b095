#pragma once

#include <cstddef>

namespace platform {

// Memory in whole pages straight from the kernel, outside the C heap, for pools that cut
// their own blocks from it.

// The system's page size in bytes.
std::size_t pageBytes();

// bytes of zeroed memory at an address aligned to alignment; both are multiples of the page
// size, alignment a power of two. With largePages the kernel is asked to back the block with
// large pages (2 MiB here) where it can: a pool of tens of MB then misses the address
// translation cache far less often, at the cost of a large page of memory for a few bytes used
// in it. Null without memory.
void* mapPages(std::size_t bytes, std::size_t alignment, bool largePages);

// Gives pages of blocks of mapPages back: any run of whole pages of one block, which may be
// given back in pieces.
void unmapPages(void* address, std::size_t bytes);

// Lets the system take the memory of whole pages of a block of mapPages when it runs short,
// while they stay mapped: a page written again before that keeps what was written, a page
// taken reads as zeros. The pages go on as they are where the system cannot do so.
void releasePagesLazily(void* address, std::size_t bytes);

} // namespace platform
