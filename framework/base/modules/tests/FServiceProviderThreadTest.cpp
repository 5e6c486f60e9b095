#include "base/core/tests/TestObjects.h"

#include "base/modules/services/FServiceProvider.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Quillmark;
using Quillmark::Test::AnsweringObject;

// Threads that register and remove services of their own while others ask the provider:
// a query finds the one service that stays registered throughout, or one of the others.
TEST(FServiceProvider, ServesQueriesWhileServicesComeAndGo)
{
    FServiceProvider& provider = FServiceProvider::instance();
    const FUID asked(0x5E5E5E5E, 1, 2, 3);
    OPtr<AnsweringObject> lasting = adoptRef(new AnsweringObject(asked));
    provider.addService(lasting);

    std::atomic<int32> misses { 0 };
    std::vector<std::thread> threads;
    for (int32 t = 0; t < 4; ++t) {
        threads.emplace_back([&provider, &asked, &misses, t] {
            OPtr<AnsweringObject> own = adoptRef(new AnsweringObject(asked));
            for (int32 i = 0; i < 2000; ++i) {
                if (t % 2 == 0) {
                    provider.addService(own);
                    provider.removeService(own);
                    continue;
                }
                void* obj = nullptr;
                if (provider.queryInterface(asked, &obj) != kResultOk || !obj)
                    ++misses;
                else
                    static_cast<FUnknown*>(obj)->release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    provider.removeService(lasting);
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(Quillmark::Test::countOf(lasting), 1u);
}
