/*
 * Compares the reported user name with the password database's entry for the real user id, and
 * checks that the system version names Linux with a positive major number.
 */
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(SystemInfo, NamesTheUserAndTheSystem)
{
    std::optional<std::string> user = platform::userName();
    ASSERT_TRUE(user);
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*user, entry->pw_name);

    std::optional<platform::SystemVersion> version = platform::systemVersion();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->name, "Linux");
    EXPECT_GT(version->major, 0);
    EXPECT_FALSE(version->release.empty());
}

} // namespace
