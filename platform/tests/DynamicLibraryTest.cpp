/*
 * Checks that keepLibraryLoaded acts only on a library that is already loaded, and then holds it
 * past its last closeLibrary.
 */
#include "platform/process/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// A system library that the test program does not load itself.
constexpr const char* kKeptLibrary = "libanl.so.1";

bool isLoaded(const char* name)
{
    // RTLD_NOLOAD gives a handle only for a library already in the process. That handle counts as
    // a reference, so it is closed again to leave the count unchanged.
    void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

} // namespace

TEST(DynamicLibraryTest, AKeptLibraryStaysLoadedAfterItsLastClose)
{
    if (isLoaded(kKeptLibrary))
        GTEST_SKIP() << kKeptLibrary << " is loaded already";
    EXPECT_FALSE(platform::keepLibraryLoaded(kKeptLibrary));
    EXPECT_FALSE(isLoaded(kKeptLibrary)) << "keeping loads nothing";

    platform::LibraryHandle library = platform::openLibrary(kKeptLibrary);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(platform::keepLibraryLoaded(kKeptLibrary));
    platform::closeLibrary(library);
    EXPECT_TRUE(isLoaded(kKeptLibrary)) << "kept after its last reference went";
}
