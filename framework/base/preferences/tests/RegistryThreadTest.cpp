/*
 * Runs several threads that write and read registry values under one root at the same time, then
 * checks from the main thread that each value arrived.
 */
#include "base/objects/files/FPath.h"
#include "base/preferences/RegistryAccess.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kUser = RegistryAccess::kCurrentUser;

// Gives every thread a key of its own: thread 1 with index 12 yields T\B\v12.
FPath valuePath(int thread, int index)
{
    std::u16string text = u"T\\" + std::u16string(1, char16(u'A' + thread)) + u"\\v";
    for (char c : std::to_string(index))
        text += char16(c);
    return FPath(text.c_str(), FPath::kFile);
}

} // namespace

// Every thread rewrites the one root file for each of its values; no change may be lost to
// another thread's read-change-write cycle.
TEST(RegistryThreads, ConcurrentWritersLoseNothing)
{
    TestSupport::TemporaryFolder folder("qm-registry-threads");
    // Set before any thread starts, because changing the environment while other threads read it
    // is not allowed.
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);

    constexpr int kThreads = 4;
    constexpr int kValues = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kValues; ++i) {
                FPath path = valuePath(t, i);
                // Each number is unique, as the index stays below 1000: thread 2 with index 7
                // writes 2007.
                RegistryAccess::setInt32(kUser, &path, t * 1000 + i);
                int32 read = -1;
                RegistryAccess::getInt32(kUser, &path, read);
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kValues; ++i) {
            FPath path = valuePath(t, i);
            int32 read = -1;
            EXPECT_TRUE(RegistryAccess::getInt32(kUser, &path, read)) << t << " " << i;
            EXPECT_EQ(read, t * 1000 + i);
        }
    }
}
