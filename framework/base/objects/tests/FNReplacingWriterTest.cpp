#include "FileSystemFixture.h"

#include "base/objects/streams/FStream.h"
#include "base/objects/files/FNReplacingWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Quillmark;

namespace {

using FNReplacingWriterTest = FileSystemFixture;

bool writeText(FNReplacingWriter& writer, const char8* text)
{
    FStream* stream = writer.stream();
    return stream && stream->writeString8(text, false);
}

TEST_F(FNReplacingWriterTest, CommitReplacesTheFileAndLeavesNoTemporary)
{
    write("list.pxml", "old");
    {
        FNReplacingWriter writer(path("list.pxml"));
        ASSERT_TRUE(writeText(writer, "new"));
        EXPECT_EQ(read("list.pxml"), "old");
        EXPECT_TRUE(writer.commit());
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(read("list.pxml"), "new");
    EXPECT_NE(access(native("list.pxml.tmp").c_str(), F_OK), 0);

    FNReplacingWriter fresh(path("sub/made.pxml"));
    ASSERT_TRUE(writeText(fresh, "first"));
    EXPECT_TRUE(fresh.commit());
    EXPECT_EQ(read("sub/made.pxml"), "first");
}

TEST_F(FNReplacingWriterTest, AnAbandonedOrFailedWriteKeepsTheOldFile)
{
    write("list.pxml", "old");
    {
        FNReplacingWriter writer(path("list.pxml"));
        ASSERT_TRUE(writeText(writer, "half"));
    }
    EXPECT_EQ(read("list.pxml"), "old");
    EXPECT_NE(access(native("list.pxml.tmp").c_str(), F_OK), 0);

    // The temporary name is taken by a folder: nothing can be written.
    makeFolder("list.pxml.tmp");
    FNReplacingWriter blocked(path("list.pxml"));
    EXPECT_EQ(blocked.stream(), nullptr);
    EXPECT_FALSE(blocked.commit());
    EXPECT_EQ(read("list.pxml"), "old");
}

} // namespace
