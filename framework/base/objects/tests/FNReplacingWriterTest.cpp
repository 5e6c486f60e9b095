/*
 * Tests that FNReplacingWriter swaps in new content only on commit. The text goes to a temporary
 * file beside the target, named with ".tmp" at the end, and the target keeps its old content until
 * then. The second half links reading with writing: a file that a bounded read refused is not
 * written over later. A table gives each file a history, attempts one write and checks both the
 * content and the debug message.
 */
#include "FileSystemFixture.h"

#include "base/objects/streams/FStream.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "platform/tests/support/WaitedFifo.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace Quillmark;

namespace {

using FNReplacingWriterTest = FileSystemFixture;

// A null stream means that nothing can be written and counts as failure, so callers need just one
// check.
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
        // The new text is already written at this point, yet the target must still show the old
        // one.
        EXPECT_EQ(read("list.pxml"), "old");
        EXPECT_TRUE(writer.commit());
        // A writer commits once; a further call reports failure and leaves the new content in
        // place.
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
        // Leaving the block without commit discards the text and removes the temporary file.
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

// Whether a bounded read of the file went through; a stream it opened is closed again.
bool readWithin(FNPath file, int64 maxBytes)
{
    OPtr<FStream> stream = FStoredFiles::openBounded(FNFileSystem::instance(), file, maxBytes, "it is not read");
    // Noted before take empties the pointer. closeStream gets the stream itself, so the OPtr no
    // longer holds it when it goes out of scope.
    const bool opened = stream != nullptr;
    FNFileSystem::instance().closeStream(stream.take());
    return opened;
}

// A file whose read was refused, for what it is or for its size, is not written over; one
// that was missing, read whole, read whole again after a refusal, or taken away after it, is.
TEST_F(FNReplacingWriterTest, AFileWhoseReadWasRefusedIsNotWrittenOver)
{
    // "too long" has eight bytes and is refused at 4, while "old" with three passes. Twice the
    // bound is exactly eight, so a file as large as its bound is still read.
    constexpr int64 kBound = 4;
    // before gives the file its history, and replaced says whether the write that follows should
    // go through.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> before;
        bool replaced;
    };
    const Case cases[] = {
        { "larger than its bound",
            [this](const std::string& name) {
                write(name, "too long");
                EXPECT_FALSE(readWithin(path(name), kBound));
            },
            false },
        { "within its bound",
            [this](const std::string& name) {
                write(name, "old");
                EXPECT_TRUE(readWithin(path(name), kBound));
            },
            true },
        { "missing",
            [this](const std::string& name) {
                // This read fails too, but a missing file is not a refused one, so the write may
                // create it.
                EXPECT_FALSE(readWithin(path(name), kBound));
            },
            true },
        { "read whole after a refusal",
            [this](const std::string& name) {
                write(name, "too long");
                EXPECT_FALSE(readWithin(path(name), kBound));
                // A complete bounded read lifts the earlier refusal.
                EXPECT_TRUE(readWithin(path(name), 2 * kBound));
            },
            true },
        { "opened unbounded after a refusal",
            [this](const std::string& name) {
                write(name, "too long");
                EXPECT_FALSE(readWithin(path(name), kBound));
                // As a probe of the file's type does.
                FNPath probed = path(name);
                // Opening without a bound does not lift the refusal, so the file stays protected.
                FNFileSystem::instance().closeStream(
                    FNFileSystem::instance().openStream(&probed, FFileSystem::kReadShared, nullptr));
            },
            false },
        { "taken away after a refusal",
            [this](const std::string& name) {
                write(name, "too long");
                EXPECT_FALSE(readWithin(path(name), kBound));
                // Once the file is gone there is no content left to protect, and the refusal no
                // longer counts.
                std::filesystem::remove(native(name));
            },
            true },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case has a file of its own, so a refusal from one cannot affect the next.
        const std::string name = std::string(entry.name) + ".xml";
        entry.before(name);
        // Taken after the history and before the writer, because some cases leave no file to read.
        const bool existed = std::filesystem::exists(native(name));
        const std::string kept = existed ? read(name) : "";
        // Starts after the reads, so that only messages from the write are searched.
        TestSupport::WatchedDebugOutput watch;
        FNReplacingWriter writer(path(name));
        // commit is reached only if the text was written.
        EXPECT_EQ(writeText(writer, "new") && writer.commit(), entry.replaced);
        EXPECT_EQ(read(name), entry.replaced ? "new" : kept);
        const bool said = watch.take().find(native(name) + " was refused when it was read: it is not written over")
            != std::string::npos;
        // The message must appear for each write that is refused and for no other.
        EXPECT_EQ(said, !entry.replaced);
    }

    // A FIFO is refused without waiting on it, and stays a FIFO.
    TestSupport::WaitedFifo fifo(native("pipe.xml"));
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(readWithin(path("pipe.xml"), kBound));
    EXPECT_FALSE(fifo.end()) << "the read waited on the FIFO";
    FNReplacingWriter writer(path("pipe.xml"));
    // The refusal already shows at stream, before any text could be written.
    EXPECT_EQ(writer.stream(), nullptr);
    EXPECT_TRUE(std::filesystem::is_fifo(native("pipe.xml")));
}

} // namespace
