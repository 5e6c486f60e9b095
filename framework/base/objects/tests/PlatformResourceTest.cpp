/*
 * Compares module resources with the files of the same content under QM_RESOURCE_DIR, by bytes and
 * by size. The resource tests look one up by kind and name or number and read it through the
 * stream that load() hands over; StreamPtr gives that stream's reference back. The lookups cover
 * the program itself and a library loaded at run time, each with a table of its own. The last test
 * stands apart and checks only how NamedId keeps its number and name.
 */
#include "base/objects/files/PlatformResource.h"
#include "base/objects/files/NamedId.h"

#include "base/core/runtime/FDynLibrary.h"
#include "base/core/string/String.h"
#include "base/objects/streams/FMemoryStream.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

using namespace Quillmark;

namespace {

std::string fileBytes(const char* name)
{
    std::ifstream file(std::string(QM_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Reads from the current position and expects the full size, so it fits a stream that is still at
// its start. A second call on the same stream would fail the expectation.
std::string streamBytes(FMemoryStream& stream)
{
    std::string bytes(static_cast<size_t>(stream.getSize()), '\0');
    EXPECT_EQ(stream.readRaw(bytes.data(), stream.getSize()), stream.getSize());
    return bytes;
}

// The stream is reference counted, so the pointer gives its reference back with release() instead
// of delete. unique_ptr does not call this for null, so a failed load needs no special case.
struct Release {
    void operator()(FMemoryStream* stream) const { stream->release(); }
};
using StreamPtr = std::unique_ptr<FMemoryStream, Release>;

} // namespace

TEST(PlatformResource, NamedResourceOfOwnModuleReadsInPlace)
{
    const std::string expected = fileBytes("greeting.txt");
    // Names are compared without regard to letter case.
    PlatformResource resource(2, u"GREETING");
    StreamPtr first(resource.load());
    ASSERT_TRUE(first);
    EXPECT_EQ(streamBytes(*first), expected);
    EXPECT_EQ(resource.getSize(), int32(expected.size()));

    // The resource object here is a temporary that is gone after this statement; only its stream
    // lives on.
    StreamPtr second(PlatformResource(2, u"Greeting").load());
    ASSERT_TRUE(second);
    // Equal pointers, not merely equal bytes: both streams show the same memory, so loading makes
    // no copy.
    EXPECT_EQ(first->getData(), second->getData());
}

TEST(PlatformResource, NumberedResourceUsesLow16Bits)
{
    const std::string expected = fileBytes("seven.bin");
    // 0x10007 & 0xFFFF is 7, so both numbers must reach the same resource.
    for (int32 id : { 7, 0x10007 }) {
        PlatformResource resource(PlatformResource::kBitmap, id);
        EXPECT_EQ(resource.getSize(), int32(expected.size())) << id;
        StreamPtr stream(resource.load());
        ASSERT_TRUE(stream) << id;
        EXPECT_EQ(streamBytes(*stream), expected);
    }
}

TEST(PlatformResource, MissingResourcesGiveNothing)
{
    struct Case {
        int16 kind;
        const char16* name;
        int32 id;
    };
    const Case cases[] = {
        { 2, u"Absent", 0 },
        // Right name, wrong kind.
        { PlatformResource::kBitmap, u"Greeting", 0 },
        { 2, nullptr, 7 },
        // The other module's resource is not the program's.
        { 2, u"Other.txt", 0 },
    };
    for (const Case& c : cases) {
        // A null name selects the constructor by number, so the third case asks for number 7 under
        // kind 2, while seven.bin is held under kBitmap.
        PlatformResource resource = c.name ? PlatformResource(c.kind, c.name) : PlatformResource(c.kind, c.id);
        EXPECT_EQ(resource.getSize(), 0);
        EXPECT_EQ(resource.load(), nullptr);
    }
}

TEST(PlatformResource, ResourceOfAnotherModule)
{
    // Declared before the stream, so it is destroyed after it.
    FDynLibrary library;
    String path(QM_RESOURCE_TEST_MODULE);
    ASSERT_TRUE(library.init(path.wideText(), false));
    PlatformResource resource(2, u"other.TXT", library.getModuleHandle());
    StreamPtr stream(resource.load());
    ASSERT_TRUE(stream);
    EXPECT_EQ(streamBytes(*stream), fileBytes("other.txt"));
    // The library's table holds only its own resources.
    EXPECT_EQ(PlatformResource(2, u"Greeting", library.getModuleHandle()).load(), nullptr);

    // The library's copy of the framework finds the library's resources as its own.
    using OwnSize = int32 (*)(const char16*);
    auto ownSize = reinterpret_cast<OwnSize>(library.getProcAddress("ResourceTestOwnSize"));
    ASSERT_NE(ownSize, nullptr);
    EXPECT_EQ(ownSize(u"Other.txt"), int32(fileBytes("other.txt").size()));
    EXPECT_EQ(ownSize(u"Greeting"), -1);
}

TEST(NamedId, KeepsItsNumberAndACopyOfAtMost254Units)
{
    std::u16string longName(300, u'n');
    std::u16string name(u"Greeting");
    NamedId named(7, name.data());
    // Changing the caller's buffer after construction shows that the name was copied.
    name[0] = u'X';
    EXPECT_EQ(named.getId(), 7);
    EXPECT_EQ(std::u16string(named.getName()), u"Greeting");
    EXPECT_EQ(std::u16string(NamedId(-1, longName.c_str()).getName()), longName.substr(0, 254));
    EXPECT_EQ(std::u16string(NamedId(0, nullptr).getName()), u"");
}
