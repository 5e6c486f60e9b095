#include "TestModuleEvents.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/runtime/FDynLibrary.h"
#include "base/modules/libraries/ILibraryLoader.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FPath.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

String modulePath()
{
    return String(QM_TEST_MODULE);
}

TEST(FDynLibraryTest, LoadsLooksUpAndUnloads)
{
    OPtr<FDynLibrary> library = adoptRef(new FDynLibrary(modulePath().wideText(), false));
    ASSERT_TRUE(library->isLoaded());
    void* init = library->getProcAddress("InitDll");
    EXPECT_NE(init, nullptr);
    EXPECT_EQ(library->getProcAddress("NoSuchExport"), nullptr);

    // A loaded library stays as it is, whatever a second init names.
    void* handle = library->getModuleHandle();
    EXPECT_TRUE(library->init(u"no-such-library", false));
    EXPECT_EQ(library->getModuleHandle(), handle);

    EXPECT_TRUE(library->unload());
    EXPECT_FALSE(library->unload());
    EXPECT_EQ(library->getProcAddress("InitDll"), nullptr);
}

TEST(FDynLibraryTest, AddsTheExtensionAndMayBeRetriedAfterAFailure)
{
    String path = modulePath();
    String stem(path, static_cast<int32>(path.length()) - 3);
    OPtr<FDynLibrary> library = adoptRef(new FDynLibrary(u"/no/such/library.so", false));
    EXPECT_FALSE(library->isLoaded());
    EXPECT_EQ(library->getProcAddress("InitDll"), nullptr);
    EXPECT_FALSE(library->init(stem.wideText(), false));
    EXPECT_TRUE(library->init(stem.wideText(), true));
}

OPtr<ILibraryLoader> newLoader()
{
    return adoptRef(static_cast<ILibraryLoader*>(
        ClassFactory::instance()->createObject(ILibraryLoader::iid)));
}

TEST(FLibraryLoaderTest, HoldsOneLibraryMadeByClassId)
{
    OPtr<ILibraryLoader> loader = newLoader();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->getModuleHandle(), nullptr);
    EXPECT_EQ(loader->getProcAddress("InitDll"), nullptr);

    OPtr<FPath> missing = adoptRef(new FPath(u"/no/such/library.so", FPath::kFile));
    EXPECT_EQ(loader->load(&missing->access()), kResultFalse);
    EXPECT_EQ(loader->getModuleHandle(), nullptr);

    OPtr<FPath> path = adoptRef(new FPath(modulePath().wideText(), FPath::kFile));
    EXPECT_EQ(loader->load(&path->access()), kResultOk);
    void* handle = loader->getModuleHandle();
    EXPECT_NE(handle, nullptr);
    EXPECT_NE(loader->getProcAddress("GetPluginFactory"), nullptr);

    EXPECT_EQ(loader->load(&missing->access()), kResultFailed);
    EXPECT_EQ(loader->getModuleHandle(), handle);
}

} // namespace
