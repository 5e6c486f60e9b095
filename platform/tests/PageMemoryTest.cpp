#include "platform/system/PageMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PageMemory, MapsZeroedAlignedPagesThatGoBackInPieces)
{
    const std::size_t page = platform::pageBytes();
    ASSERT_GT(page, 0u);
    constexpr std::size_t kRegion = std::size_t(2) << 20;
    const struct {
        std::size_t bytes;
        std::size_t alignment;
        bool largePages;
    } cases[] = {
        { kRegion, kRegion, true },
        { 64 << 10, 64 << 10, false },
        { page, page, false },
    };
    for (const auto& test : cases) {
        auto* block = static_cast<unsigned char*>(platform::mapPages(test.bytes, test.alignment, test.largePages));
        ASSERT_NE(block, nullptr) << test.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % test.alignment, 0u) << test.bytes;
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[test.bytes - 1], 0);
        std::memset(block, 0xA5, test.bytes);
        EXPECT_EQ(block[test.bytes / 2], 0xA5);
        // The back half first, then the front half page by page.
        const std::size_t half = test.bytes / 2 / page * page;
        platform::unmapPages(block + half, test.bytes - half);
        for (std::size_t at = 0; at < half; at += page)
            platform::unmapPages(block + at, page);
    }
}

// The kilobytes of this process's memory that the system may take back, from its summary of
// the mappings; -1 without one.
long lazyFreeKiB()
{
    std::ifstream summary("/proc/self/smaps_rollup");
    for (std::string line; std::getline(summary, line);) {
        if (line.rfind("LazyFree:", 0) == 0)
            return std::stol(line.substr(sizeof("LazyFree:") - 1));
    }
    return -1;
}

// Pages released lazily stay mapped: until they are written again the system may take them,
// so that each reads either as it was or as zeros, and every page is either taken or still
// counted as the system's to take. Written again, they keep what was written.
TEST(PageMemory, LazilyReleasedPagesStayMappedUntilTheSystemTakesThem)
{
    const std::size_t page = platform::pageBytes();
    constexpr std::size_t kRegion = std::size_t(2) << 20;
    auto* block = static_cast<unsigned char*>(platform::mapPages(kRegion, kRegion, true));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, kRegion);
    const long before = lazyFreeKiB();
    ASSERT_GE(before, 0) << "no LazyFree in /proc/self/smaps_rollup";
    platform::releasePagesLazily(block, kRegion);
    // Read first, so that a page the system takes after it still counts as zeros below.
    const long lazy = std::max(0L, lazyFreeKiB() - before);
    std::size_t taken = 0;
    for (std::size_t at = 0; at < kRegion; at += page) {
        const unsigned char first = block[at];
        ASSERT_TRUE(first == 0xA5 || first == 0) << "page at " << at;
        ASSERT_TRUE(std::all_of(block + at, block + at + page, [first](unsigned char byte) { return byte == first; }))
            << "page at " << at;
        taken += first == 0 ? 1 : 0;
    }
    EXPECT_GE(std::size_t(lazy) * 1024 + taken * page, kRegion);
    std::memset(block, 0x5A, kRegion);
    for (std::size_t at = 0; at < kRegion; at += page / 2)
        ASSERT_EQ(block[at], 0x5A) << at;
    platform::unmapPages(block, kRegion);
}

} // namespace
