#include "extension/rfb/URegionRooms.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Quillmark::RFB::URegionRooms;

namespace {

// A block given back serves a region that needs from half its size to all of it; small
// blocks are not kept, and a full keeper drops its smallest for a larger one.
TEST(URegionRooms, KeepsLargeBlocksForRegionsOfAboutTheirSize)
{
    URegionRooms rooms;
    auto give = [&](int32 size) {
        std::unique_ptr<Rect[]> block(new Rect[size]);
        Rect* address = block.get();
        rooms.give(std::move(block), size);
        return address;
    };
    int32 size = 0;
    EXPECT_EQ(rooms.take(10, size), nullptr);
    give(100);
    EXPECT_EQ(rooms.take(60, size), nullptr) << "small blocks go back to the allocator";

    Rect* block = give(4000);
    EXPECT_EQ(rooms.take(1999, size), nullptr) << "a region of less than half would waste it";
    EXPECT_EQ(rooms.take(4001, size), nullptr);
    std::unique_ptr<Rect[]> taken = rooms.take(3000, size);
    EXPECT_EQ(taken.get(), block);
    EXPECT_EQ(size, 4000);
    EXPECT_EQ(rooms.take(3000, size), nullptr) << "a block serves once";

    for (int32 n : { 2000, 3000, 5000, 6000 })
        give(n);
    give(1500);
    Rect* largest = give(8000);
    EXPECT_NE(rooms.take(2000, size), nullptr);
    EXPECT_EQ(size, 3000) << "the smallest made way for the largest";
    EXPECT_EQ(rooms.take(8000, size).get(), largest);
    EXPECT_EQ(rooms.take(1500, size), nullptr) << "one smaller than every block kept is not kept";
}

} // namespace
