// Damaged archives: every one fails open cleanly, and nothing read from the file makes open
// allocate more than the file holds. The program counts its own allocations.
#include "ArchiveBytes.h"
#include "ArchiveTestSupport.h"

#include "base/objects/files/FNPath.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <random>

namespace {

std::atomic<bool> g_tracking { false };
std::atomic<size_t> g_largest { 0 };

void* allocate(size_t size)
{
    if (g_tracking) {
        size_t seen = g_largest;
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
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
    return allocate(size);
}
// Once these are inlined, GCC takes the pointers they free for those of its own operator new
// and warns of a mismatch: here every operator new answers memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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
#pragma GCC diagnostic pop

using namespace Quillmark;
using namespace ArchiveTest;
using ArchiveBytes::Record;
using ArchiveBytes::Trailer;

namespace {

// Opens bytes as an archive, and reads every entry of an archive that opens. Answers
// whether it opened; the largest allocation of open goes to largest.
bool openAndRead(std::string bytes, size_t& largest)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    g_largest = 0;
    g_tracking = true;
    bool opened = archive->open();
    g_tracking = false;
    largest = g_largest;
    if (!opened) {
        EXPECT_EQ(archive->getRoot(), nullptr);
        return false;
    }
    readAll(*archive);
    return true;
}

// A file entry of five stored bytes in folder "a", and a compressed one at the top.
std::string validArchive(int version = 3)
{
    const std::string data("hello\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 18);
    return ArchiveBytes::build(version, data,
        { { 1, 0, 0, 0, "a" }, { 2, 25, 5, 5, "h.txt" }, { 1, 0, 0, 0, ".." },
            { 6, 30, 13, 5, "c.txt" } });
}

std::string withFile(const Record& record, int version = 3, const Trailer& trailer = {})
{
    return ArchiveBytes::build(version, "hello", { record }, trailer);
}

TEST(ResourceArchiveDamage, ValidFixtureOpens)
{
    size_t largest = 0;
    std::string bytes = validArchive();
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    ASSERT_TRUE(archive->open());
    EXPECT_EQ(readAll(*archive),
        (std::map<std::string, std::string> { { "a/h.txt", "hello" }, { "c.txt", "hello" } }));
    EXPECT_TRUE(openAndRead(validArchive(2), largest));
}

TEST(ResourceArchiveDamage, DamagedArchivesFailToOpen)
{
    const std::string valid = validArchive();
    const int64_t huge = std::numeric_limits<int64_t>::max() - 2;
    std::vector<Record> nested(300, Record { 1, 0, 0, 0, "d" });
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases {
        { "empty", "" },
        { "header only", valid.substr(0, 25) },
        { "cut inside the header", valid.substr(0, 10) },
        { "cut before the trailer", valid.substr(0, 40) },
        { "cut in half", valid.substr(0, valid.size() / 2) },
        { "last byte missing", valid.substr(0, valid.size() - 1) },
        { "unknown magic", valid.substr(0, valid.size() - 4) + "QRF9" },
        { "wrong trailer size", withFile({ 2, 25, 5, 5, "h" }, 3, { "", -1, -1, 47 }) },
        { "directory longer than the file", withFile({ 2, 25, 5, 5, "h" }, 3, { "", 5000 }) },
        { "directory length at its largest", withFile({ 2, 25, 5, 5, "h" }, 3, { "", 0xFFFFFFFF }) },
        { "count at its largest", withFile({ 2, 25, 5, 5, "h" }, 3, { "", -1, 0xFFFFFFFF }) },
        { "more records than fit", withFile({ 2, 25, 5, 5, "h" }, 3, { "", -1, 2 }) },
        { "data behind the directory", withFile({ 2, 28, 5, 5, "h" }) },
        { "data inside the header", withFile({ 2, 3, 5, 5, "h" }) },
        { "offset far beyond", withFile({ 2, 1 << 30, 5, 5, "h" }) },
        { "size far beyond", withFile({ 2, 25, int64_t(1) << 40, 0, "h" }) },
        { "offset and size overflow", withFile({ 2, huge, 10, 10, "h" }) },
        { "negative size", withFile({ 2, 25, -1, 0, "h" }, 2) },
        { "negative offset", withFile({ 2, -25, 5, 5, "h" }, 2) },
        { "unpacked size no deflate makes", withFile({ 6, 25, 5, int64_t(1) << 50, "h" }) },
        { "neither folder nor file", withFile({ 0, 25, 5, 5, "h" }) },
        { "folder and file", withFile({ 3, 25, 5, 5, "h" }) },
        { "empty name", withFile({ 2, 25, 5, 5, "" }) },
        { "name with a backslash", withFile({ 2, 25, 5, 5, "..\\up" }) },
        { "name with a slash", withFile({ 2, 25, 5, 5, "a/b" }) },
        { "file named ..", withFile({ 2, 25, 5, 5, ".." }) },
        { "folders nested too deep", ArchiveBytes::build(3, "", nested) },
        { "id block cut", valid.substr(0, 30) + valid.substr(valid.size() - 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t largest = 0;
        EXPECT_FALSE(openAndRead(c.bytes, largest));
        EXPECT_LE(largest, c.bytes.size() + 4096);
    }
}

// A compressed entry unpacks to no more than its declared size, and one that declares more
// than the bound is not read (a line names it); the other entries read as before.
TEST(ResourceArchiveDamage, AnEntryUnpacksToItsDeclaredSizeWithinTheBound)
{
    struct Case {
        const char* name;
        int64_t declared;
        const char* reads;
    };
    const Case cases[] = {
        { "declared whole", 5, "hello" },
        { "declared short", 3, "hel" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string data("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13);
        std::string bytes = ArchiveBytes::build(3, data, { { 6, 25, 13, entry.declared, "c.txt" } });
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
        ASSERT_TRUE(archive->open());
        EXPECT_EQ(readAll(*archive), (std::map<std::string, std::string> { { "c.txt", entry.reads } }));
    }

    // Deflate's ratio lets the stored bytes declare this much; they are never unpacked.
    const int64_t declared = FResourceArchive::kMaxEntryBytes + 1;
    const int64_t stored = declared / 1032 + 1;
    std::string bytes = ArchiveBytes::build(3, "hello" + std::string(size_t(stored), '\0'),
        { { 2, 25, 5, 5, "h.txt" }, { 6, 30, stored, declared, "large.txt" } });
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(bytes.data(), int64(bytes.size())));
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    ASSERT_TRUE(archive->open());
    TestSupport::WatchedDebugOutput watch;
    FPath large(u"large.txt", FPath::kFile);
    OPtr<FStream> refused = adoptRef(archive->openStream(&large, FFileSystem::kReadShared, nullptr));
    EXPECT_EQ(refused, nullptr);
    EXPECT_NE(watch.take().find(": the entry large.txt unpacks to more than 268435456 bytes: it is not read"),
        std::string::npos);
    FPath small(u"h.txt", FPath::kFile);
    OPtr<FStream> kept = adoptRef(archive->openStream(&small, FFileSystem::kReadShared, nullptr));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(drain(*kept), "hello");
}

// An archive file larger than the bound is not opened, and a line names it; one byte less of
// the same archive, sparse on disk, opens.
TEST(ResourceArchiveDamage, AnArchiveFileLargerThanTheBoundIsNotOpened)
{
    TestSupport::TemporaryFolder folder("qm-archive-bound");
    const std::string valid = validArchive();
    // The data ends 18 bytes after the header; the directory and the trailer follow.
    const size_t dataEnd = ArchiveBytes::kHeader.size() + 18;
    for (const int64_t size : { FFileArchive::kMaxArchiveBytes, FFileArchive::kMaxArchiveBytes + 1 }) {
        SCOPED_TRACE(size);
        const std::string file = folder.at("large-" + std::to_string(size) + ".qrf");
        {
            std::ofstream out(file, std::ios::binary);
            out.write(valid.data(), std::streamsize(dataEnd));
            out.seekp(std::streamoff(size - int64_t(valid.size() - dataEnd)));
            out.write(valid.data() + dataEnd, std::streamsize(valid.size() - dataEnd));
        }
        ASSERT_EQ(std::filesystem::file_size(file), uintmax_t(size));
        String text(file.c_str());
        FNPath path(text.wideText(), FPath::kFile);
        OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&path));
        TestSupport::WatchedDebugOutput watch;
        const bool within = size <= FFileArchive::kMaxArchiveBytes;
        EXPECT_EQ(archive->open(), within);
        const bool said = watch.take().find(file + " is larger than 1073741824 bytes: the archive is not read")
            != std::string::npos;
        EXPECT_EQ(said, !within);
    }
}

// Random damage to a packed archive: some copies still open and read, none crash, none
// make open allocate beyond the file's size.
TEST(ResourceArchiveDamage, FuzzedArchivesFailCleanly)
{
    const std::string packed = fileBytes(std::filesystem::path(QM_PACKED_DIR) / "packed3.qrf");
    ASSERT_GT(packed.size(), 1000u);
    std::mt19937 random(20261217);
    int opened = 0;
    constexpr int kRounds = 1000;
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes = packed;
        int kind = int(random() % 10);
        if (kind == 0) {
            bytes.resize(random() % bytes.size());
        } else {
            // Most damage goes to the directory and the trailer, which open reads.
            size_t span = kind < 6 ? 600 : bytes.size();
            for (int n = 1 + int(random() % 4); n > 0; --n)
                bytes[bytes.size() - 1 - random() % span] = char(random());
        }
        size_t largest = 0;
        opened += openAndRead(bytes, largest);
        ASSERT_LE(largest, bytes.size() + 4096) << "round " << round;
    }
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, kRounds);
}

} // namespace
