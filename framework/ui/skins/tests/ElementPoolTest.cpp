#include "ui/skins/model/UIChildList.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementPool.h"
#include "ui/skins/model/UIViewElement.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

struct Taken {
    unsigned char* block;
    size_t size;
    unsigned char mark;
};

// Blocks of every size, more than many slabs hold: each aligned, none overlapping another
// (each keeps its own mark over all its bytes), and the same again after they were given
// back, in an order that frees slabs while others still hold blocks.
TEST(ElementPool, BlocksAreAlignedApartAndTakenAgainAfterTheyWereGiven)
{
    const std::vector<size_t> sizes = { 1, 15, 16, 17, 100, 304, 480, UIElementPool::kLargestPooled,
        UIElementPool::kLargestPooled + 1, 4000, 65535, 65536, 70000 };
    for (int round = 0; round < 2; ++round) {
        std::vector<Taken> taken;
        for (int i = 0; i < 3000; ++i) {
            size_t size = sizes[size_t(i) % sizes.size()];
            auto* block = static_cast<unsigned char*>(UIElementPool::take(size));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
            auto mark = static_cast<unsigned char>(i);
            std::memset(block, mark, size);
            taken.push_back({ block, size, mark });
        }
        for (const Taken& item : taken) {
            for (size_t at = 0; at < item.size; ++at)
                ASSERT_EQ(item.block[at], item.mark) << item.size << " at " << at;
        }
        for (size_t i = 0; i < taken.size(); i += 2)
            UIElementPool::give(taken[i].block, taken[i].size);
        for (size_t i = 1; i < taken.size(); i += 2)
            UIElementPool::give(taken[i].block, taken[i].size);
    }
    UIElementPool::give(nullptr, 16);
}

// More blocks than the kept slabs hold, so that the later slabs come from regions whose memory
// the system may take once they are empty: each block keeps its mark at both ends, and the
// same again after they were all given back (and those regions' memory with them).
TEST(ElementPool, SlabsBeyondTheKeptOnesServeAsTheOthers)
{
    constexpr size_t kSize = UIElementPool::kLargestPooled;
    const size_t count = (UIElementPool::kKeptSlabs + 64) * (UIElementPool::kSlabBytes / kSize);
    std::vector<unsigned char*> taken(count);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < count; ++i) {
            taken[i] = static_cast<unsigned char*>(UIElementPool::take(kSize));
            ASSERT_NE(taken[i], nullptr);
            taken[i][0] = taken[i][kSize - 1] = static_cast<unsigned char>(i);
        }
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(taken[i][0], static_cast<unsigned char>(i)) << i;
            ASSERT_EQ(taken[i][kSize - 1], static_cast<unsigned char>(i)) << i;
        }
        for (size_t i = 0; i < count; i += 2)
            UIElementPool::give(taken[i], kSize);
        for (size_t i = 1; i < count; i += 2)
            UIElementPool::give(taken[i], kSize);
    }
}

// Blocks cut in a batch (nested batches leave the outer in force) over many slabs, some given
// back on another thread while the batch still cuts from their slab, the rest counted off in a
// release batch out of order: each keeps its mark, and the pool serves blocks afterwards.
TEST(ElementPool, BatchesCutAndCountOffBlocksAsSingleCallsDo)
{
    const std::vector<size_t> sizes = { 1, 16, 17, 100, 304, UIElementPool::kLargestPooled, 4000 };
    std::vector<Taken> taken;
    {
        UIElementPool::CutBatch outer;
        UIElementPool::CutBatch inner;
        for (int i = 0; i < 3000; ++i) {
            size_t size = sizes[size_t(i) % sizes.size()];
            auto* block = static_cast<unsigned char*>(UIElementPool::take(size));
            if (i % 3 == 0) {
                UIElementPool::give(block, size);
                block = static_cast<unsigned char*>(UIElementPool::take(size));
            }
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
            auto mark = static_cast<unsigned char>(i);
            std::memset(block, mark, size);
            taken.push_back({ block, size, mark });
        }
        std::thread giver([&taken] {
            for (size_t i = 0; i < taken.size(); i += 4)
                UIElementPool::give(std::exchange(taken[i].block, nullptr), taken[i].size);
        });
        giver.join();
        auto* late = static_cast<unsigned char*>(UIElementPool::take(48));
        ASSERT_NE(late, nullptr);
        std::memset(late, 0xEE, 48);
        taken.push_back({ late, 48, 0xEE });
    }
    for (const Taken& item : taken) {
        for (size_t at = 0; item.block && at < item.size; ++at)
            ASSERT_EQ(item.block[at], item.mark) << item.size << " at " << at;
    }
    {
        UIElementPool::ReleaseBatch outer;
        UIElementPool::ReleaseBatch inner;
        for (size_t i = 1; i < taken.size(); i += 2)
            UIElementPool::give(taken[i].block, taken[i].size);
        for (size_t i = 0; i < taken.size(); i += 2)
            UIElementPool::give(taken[i].block, taken[i].size);
    }
    auto* again = new UIViewElement;
    again->setName(String("again"));
    EXPECT_EQ(std::string(again->getName().narrowText()), "again");
    delete again;
}

// Elements made on one thread live on and are destroyed on another, while both threads
// keep making elements; every element keeps its own name throughout.
TEST(ElementPool, ElementsOutliveTheThreadThatMadeThemAndDieOnAnother)
{
    constexpr int kCount = 5000;
    std::vector<std::unique_ptr<UIElement>> made(kCount);
    std::thread maker([&made] {
        for (int i = 0; i < kCount; ++i) {
            made[size_t(i)].reset(i % 2 ? new UIViewElement : new UIElement);
            made[size_t(i)]->setName(String(std::to_string(i).c_str()));
        }
    });
    maker.join();
    std::vector<std::unique_ptr<UIElement>> local;
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(std::string(made[size_t(i)]->getName().narrowText()), std::to_string(i));
        local.emplace_back(new UIViewElement);
        made[size_t(i)].reset();
    }
    std::thread destroyer([&local] { local.clear(); });
    destroyer.join();
    auto* again = new UIViewElement;
    again->setName(String("again"));
    EXPECT_EQ(std::string(again->getName().narrowText()), "again");
    delete again;
}

// Builds with the address sanitizer take every block from the heap.
#if defined(__SANITIZE_ADDRESS__)
#define QM_TEST_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_TEST_POOL_OFF 1
#endif
#endif

#ifndef QM_TEST_POOL_OFF
// The C heap's bytes in use, in its arenas and in the blocks it mapped alone.
size_t heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The child list of a section of tens of thousands of children lies outside the C heap, whose
// free of a block that large would first merge every small block freed before it (the strings
// of the children destroyed ahead of the list): the heap's bytes in use do not grow with the
// list, which doubles from room for 65,536 children to room for 131,072 here.
TEST(ElementPool, ALongChildListLiesOutsideTheHeap)
{
    constexpr int32 kChildren = 40000;
    const std::unique_ptr<UIElement> section(new UIElement);
    for (int32 index = 0; index < kChildren; ++index)
        ASSERT_TRUE(section->addChild(new UIElement));
    const size_t before = heapBytesInUse();
    for (int32 index = kChildren; index < 3 * kChildren; ++index)
        ASSERT_TRUE(section->addChild(new UIElement));
    EXPECT_EQ(section->countChildren(), 3 * kChildren);
    EXPECT_LT(heapBytesInUse(), before + size_t(kChildren) * sizeof(UIElement*));
}
#endif

// Made while its thread ends, by a thread-local object's destructor, and alive after the
// thread is gone.
UIElement* g_madeLate = nullptr;

struct MakesAnElementAtThreadEnd {
    ~MakesAnElementAtThreadEnd()
    {
        g_madeLate = new UIViewElement;
        g_madeLate->setName(String("late"));
    }
};

TEST(ElementPool, AnElementMadeWhileItsThreadEndsLivesOn)
{
    std::thread ending([] {
        thread_local MakesAnElementAtThreadEnd late;
        (void)late;
        delete new UIElement;
    });
    ending.join();
    ASSERT_NE(g_madeLate, nullptr);
    EXPECT_EQ(std::string(g_madeLate->getName().narrowText()), "late");
    auto* next = new UIViewElement;
    EXPECT_NE(static_cast<UIElement*>(next), g_madeLate);
    delete g_madeLate;
    delete next;
}

} // namespace

// The teardown's order: the entries end in the order of their addresses, each once, whether
// the addresses differ in a few bits (one pass of the sort) or in more, up to across the address
// space (two, three and four passes; an odd number of them ends in the spare copy).
TEST(ElementPool, ChildListOrdersItsEntriesByAddress)
{
    constexpr std::uintptr_t kBase = std::uintptr_t(1) << 44;
    constexpr int32 kEntries = 3000;
    for (std::uintptr_t step : { std::uintptr_t(16), std::uintptr_t(4096) + 48, (std::uintptr_t(1) << 20) + 16,
             (std::uintptr_t(1) << 30) + 16 }) {
        std::vector<UIElement*> entries;
        for (int32 index = 0; index < kEntries; ++index)
            entries.push_back(reinterpret_cast<UIElement*>(kBase + std::uintptr_t(index) * step));
        std::vector<UIElement*> shuffled = entries;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
        UIChildList list;
        for (UIElement* entry : shuffled)
            ASSERT_TRUE(list.add(entry));
        // The list only holds the entries (its owner destroys the children): none is read.
        list.orderByAddress();
        EXPECT_EQ(std::vector<UIElement*>(list.begin(), list.end()), entries) << "step " << step;
    }
}
