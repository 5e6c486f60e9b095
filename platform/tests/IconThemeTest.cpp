/*
 * Checks icon lookup by name and size, and the mapping from a file name to the icon names of its
 * type. A failed lookup shows as an empty string or an empty list.
 */
#include "platform/files/IconTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    // The sizes are compared first, since the subtraction would wrap round for a text shorter than
    // its end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(IconTheme, AnIconIsFoundInTheFolderOfTheNearestSize)
{
    EXPECT_TRUE(endsWith(platform::findThemeIcon("folder", 16), "/16x16/places/folder.png"));
    // A wish for 30 is answered from 32x32, two away, and not from 16x16, fourteen away.
    EXPECT_TRUE(endsWith(platform::findThemeIcon("folder", 30), "/32x32/places/folder.png"));
    EXPECT_TRUE(endsWith(platform::findThemeIcon("user-trash-full", 32), "/user-trash-full.png"));
    EXPECT_EQ(platform::findThemeIcon("no-such-icon-anywhere", 16), "");
    // A name is never a path.
    EXPECT_EQ(platform::findThemeIcon("../places/folder", 16), "");
    EXPECT_EQ(platform::findThemeIcon("", 16), "");
}

TEST(IconTheme, AFileNameGivesTheIconsOfItsType)
{
    struct Case {
        const char* name;
        const char* first;
    };
    // The type comes from the name alone: letter case and a missing folder make no difference, and
    // .tar.gz counts as one ending.
    const Case cases[] = {
        { "notes.txt", "text-plain" },
        { "/no/such/folder/NOTES.TXT", "text-plain" },
        { "backup.tar.gz", "application-x-compressed-tar" },
        { "picture.png", "image-png" },
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names = platform::mimeIconNames(c.name);
        ASSERT_FALSE(names.empty()) << c.name;
        EXPECT_EQ(names.front(), c.first) << c.name;
    }
    const std::vector<std::string> text = platform::mimeIconNames("notes.txt");
    EXPECT_EQ(text.back(), "text-x-generic");
    EXPECT_TRUE(platform::mimeIconNames("README").empty());
    EXPECT_TRUE(platform::mimeIconNames("archive.").empty());
}

} // namespace
