/*
 * Drives the stream proxies over memory streams whose bytes tell their own position, so that a
 * byte read through a window shows where in the source it came from. The window tests cover
 * clamped seeks, shortened reads and writes, and separate positions over one source. The other
 * tests cover a proxy over a host's byte stream and one that counts as a user of a file system.
 * Each test gives back its own reference to the source at the end.
 */
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/FPluginStreamProxy.h"
#include "base/objects/files/FRemovableFileSystem.h"
#include "base/objects/streams/FStreamProxy.h"
#include "base/objects/streams/IStreamProxy.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// A memory stream whose byte at position i is i modulo 251.
FMemoryStream* patternStream(int64 size)
{
    auto* stream = new FMemoryStream;
    for (int64 i = 0; i < size; ++i) {
        // 251 is less than 256, so the pattern does not repeat in step with blocks of 256 bytes.
        // Position 1090 holds 1090 - 4 * 251 = 86.
        uint8 byte = static_cast<uint8>(i % 251);
        stream->writeRaw(&byte, 1);
    }
    // Writing leaves the position at the end; without this, a reader of the stream itself would
    // get nothing.
    stream->rewind();
    return stream;
}

TEST(StreamProxy, KeepsToItsWindow)
{
    FMemoryStream* source = patternStream(5000);
    FStreamProxy proxy(source, 1000, 100);
    uint8 bytes[64] = {};
    // The window is source bytes 1000 to 1099, so a seek to 500 stops at its end, 100.
    EXPECT_EQ(proxy.seek(500, FStreamer::kSeekSet), 100);
    EXPECT_EQ(proxy.readRaw(bytes, 64), 0);
    EXPECT_EQ(proxy.seek(-5, FStreamer::kSeekSet), 0);
    // 100 - 10 = 90 leaves ten bytes, so the read of 64 is cut to 10 and begins at source byte
    // 1090.
    EXPECT_EQ(proxy.seek(-10, FStreamer::kSeekEnd), 90);
    EXPECT_EQ(proxy.readRaw(bytes, 64), 10);
    EXPECT_EQ(bytes[0], 1090 % 251);
    EXPECT_EQ(proxy.tell(), 100);

    // Writes stop at the window's end too.
    proxy.seek(98, FStreamer::kSeekSet);
    // Only two bytes fit from 98: 'a' goes to source byte 1098 and 'b' to 1099, and byte 1100
    // keeps its pattern value.
    EXPECT_EQ(proxy.writeRaw("abcd", 4), 2);
    EXPECT_EQ(source->getData()[1099], 'b');
    EXPECT_EQ(source->getData()[1100], 1100 % 251);
    source->release();
}

TEST(StreamProxy, ReadsAndSeeksOfASmallWindow)
{
    FMemoryStream* source = patternStream(1000);
    FStreamProxy proxy(source, 100, 10, 1);
    uint8 bytes[32] = {};
    EXPECT_EQ(proxy.readRaw(bytes, 4), 4);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(proxy.tell(), 4);
    EXPECT_EQ(proxy.readRaw(bytes, 20), 6);
    EXPECT_EQ(proxy.readRaw(bytes, 20), 0);

    struct Seek {
        int64 offset;
        int32 mode;
        int64 answer;
    };
    // In a window of 10, -5 is raised to 0, 50 is lowered to 10, and -3 from the end gives 7. The
    // unknown mode 7 answers 0.
    for (const Seek& s : { Seek { -5, 0, 0 }, Seek { 50, 0, 10 }, Seek { -3, 2, 7 }, Seek { 2, 7, 0 } })
        EXPECT_EQ(proxy.seek(s.offset, s.mode), s.answer) << s.offset << " " << s.mode;

    EXPECT_EQ(proxy.getMode(), 1);
    auto* copy = static_cast<FStreamProxy*>(proxy.clone());
    EXPECT_EQ(copy->getMode(), 1);
    copy->release();
    source->release();
}

TEST(StreamProxy, AnOpenWindowRunsToTheSourceEnd)
{
    FMemoryStream* source = patternStream(300);
    // A size of 0 leaves the window open: 300 - 100 = 200 bytes can be read.
    FStreamProxy proxy(source, 100, 0);
    std::vector<uint8> bytes(500);
    EXPECT_EQ(proxy.readRaw(bytes.data(), 500), 200);
    proxy.rewind();
    EXPECT_EQ(proxy.tell(), 0);
    EXPECT_EQ(proxy.seek(0, FStreamer::kSeekEnd), 200);
    source->release();
}

TEST(StreamProxy, ProxiesOverOneSourceKeepTheirOwnPositions)
{
    FMemoryStream* source = patternStream(1000);
    FStreamProxy first(source, 0, 500);
    FStreamProxy second(source, 500, 500);
    uint8 a = 0;
    uint8 b = 0;
    // The reads alternate on one source, so a proxy that relied on the source's position would
    // continue where the other one stopped.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first.readRaw(&a, 1), 1);
        EXPECT_EQ(second.readRaw(&b, 1), 1);
    }
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 502 % 251);
    auto* copy = static_cast<FStreamProxy*>(second.clone());
    EXPECT_EQ(copy->tell(), 3);
    EXPECT_EQ(copy->getWindowSize(), 500);
    copy->release();

    FStreamProxy empty;
    EXPECT_EQ(empty.readRaw(&a, 1), -1);
    EXPECT_EQ(empty.seek(0, FStreamer::kSeekSet), -1);
    EXPECT_EQ(empty.tell(), -1);
    source->release();
}

TEST(StreamProxy, HostStreamFailuresAndInterfacesShowThrough)
{
    FMemoryStream* host = patternStream(10);
    IStreamProxy proxy(static_cast<IByteStream*>(host));
    uint8 bytes[16];
    EXPECT_EQ(proxy.readRaw(bytes, 16), 10);
    EXPECT_EQ(proxy.tell(), 10);
    // At the end the host answers failure without a count.
    EXPECT_EQ(proxy.readRaw(bytes, 16), -1);
    proxy.rewind();
    EXPECT_EQ(proxy.tell(), 0);
    // Here the same unknown mode 7 moves to the offset, unlike in the window proxy.
    EXPECT_EQ(proxy.seek(3, 7), 3);

    auto* size = queryInterfaceOf<IStreamSize>(static_cast<FObject*>(&proxy));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->getStreamSize(), 10);
    size->release();

    IStreamProxy none(nullptr);
    EXPECT_EQ(none.readRaw(bytes, 1), -1);
    EXPECT_EQ(none.tell(), -1);
    host->release();
}

TEST(StreamProxy, PluginStreamsKeepTheirFileSystemInUse)
{
    auto* fileSystem = new FRemovableFileSystem;
    FMemoryStream* host = patternStream(4);
    // The stream is counted before the proxy takes it over. With the clone the count is 2, and
    // each released proxy takes one off.
    fileSystem->retainStream();
    auto* proxy = new FPluginStreamProxy(static_cast<IByteStream*>(host), fileSystem);
    auto* copy = static_cast<FStream*>(proxy->clone());
    EXPECT_EQ(fileSystem->openStreamCount(), 2);
    uint8 byte = 0;
    EXPECT_EQ(copy->readRaw(&byte, 1), 1);
    proxy->release();
    EXPECT_EQ(fileSystem->openStreamCount(), 1);
    copy->release();
    EXPECT_EQ(fileSystem->openStreamCount(), 0);
    fileSystem->release();
    host->release();
}

} // namespace
