// A bank whose entries array cannot grow: setItem fails and keeps what the bank held. The
// program replaces the allocation functions so that it can refuse the array's growth.
#include "extension/settings/assign/KIV_CommunicationAssign.h"

#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// While set, the arrays that grow without exceptions (nothrow new[]) get no memory.
std::atomic<bool> g_refuseArrays { false };

void* allocate(size_t size)
{
    return std::malloc(size ? size : 1);
}

} // namespace

void* operator new(size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return g_refuseArrays ? nullptr : allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

using namespace Quillmark;

TEST(SetItemGrowthFailure, KeepsTheEntryOfTheIndex)
{
    OPtr<KIV_CommunicationAssign> tree = adoptRef(new KIV_CommunicationAssign(nullptr));
    kiv_setup::IKIV_UserAssignBank* bank = tree->getBank(0);
    for (int32 index = 0; index < KIV_UserAssignableBank::kArrayGrowth; ++index)
        ASSERT_EQ(bank->setItem(index, "Talkback", "On", false, nullptr), kResultOk);
    FMessenger::instance()->dispatchMessages();

    g_refuseArrays = true;
    tresult replaced = bank->setItem(3, "Talkback", "Off", true, u"Off");
    tresult added = bank->setItem(10, "Talkback", "Dim", false, nullptr);
    g_refuseArrays = false;

    EXPECT_EQ(replaced, kResultFalse);
    EXPECT_EQ(added, kResultFalse);
    EXPECT_FALSE(FMessenger::instance()->isPending(nullptr)) << "nothing changed, nothing posted";
    ASSERT_EQ(bank->getItemCount(), KIV_UserAssignableBank::kArrayGrowth);
    kiv_setup::IKIV_UserAssignItem* kept = bank->getItem(3);
    EXPECT_EQ(kept->getIndex(), 3);
    EXPECT_EQ(std::string(kept->getCommand()), "On");
    EXPECT_FALSE(kept->getRepeat());

    // With memory again the same call replaces it.
    EXPECT_EQ(bank->setItem(3, "Talkback", "Off", true, u"Off"), kResultOk);
    EXPECT_EQ(std::string(bank->getItem(KIV_UserAssignableBank::kArrayGrowth - 1)->getCommand()), "Off");
    EXPECT_EQ(bank->getItemCount(), KIV_UserAssignableBank::kArrayGrowth);
}
