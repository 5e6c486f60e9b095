#include "platform/system/PageMemory.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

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

} // namespace
