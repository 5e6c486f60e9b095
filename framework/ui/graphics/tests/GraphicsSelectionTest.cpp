/*
 * Checks how a graphics back end is picked by name and how the Direct2D platform object loads its
 * libraries, keeps its factories and lets them go. The first tests run against the process's own
 * factory and platform instances. The later ones give a private platform a fake loader, so that a
 * missing library or a failing factory maker can be arranged beforehand and the opens, closes and
 * releases counted afterwards. The fake's factory makers are plain static functions and find their
 * loader through a static pointer that the symbol lookup sets.
 */
#include "ui/graphics/interfaces/IBitmapFactory.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IPlatformFactory.h"
#include "ui/graphics/selection/Direct2DPlatform.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Graphics;

TEST(GraphicsSelectionTest, NamesSelectTheCairoBackEndWithCase)
{
    for (const char8* name : { "default", "GDI", "GDI+" }) {
        OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory(name));
        ASSERT_TRUE(factory) << name;
        // The factory object must answer for the platform interface too. The query hands out a
        // reference of its own, which adoptRef takes over.
        OPtr<IPlatformFactory> platform = adoptRef(queryInterfaceOf<IPlatformFactory>(factory));
        EXPECT_TRUE(platform) << name;
    }
    for (const char8* name : { "gdi", "", "D2D", "Cairo" })
        EXPECT_EQ(createGraphicsFactory(name), nullptr) << name;
    EXPECT_EQ(createGraphicsFactory(nullptr), nullptr);
    // "D2D" loaded nothing.
    EXPECT_FALSE(Direct2DPlatform::instance().isLive());
    EXPECT_EQ(Direct2DPlatform::instance().getD2DFactory(), nullptr);
}

TEST(GraphicsSelectionTest, AFactoryKeepsItsBitmapFactoryFontCollectionAndFilterFactory)
{
    OPtr<IGraphicsFactory> factory = adoptRef(createGraphicsFactory("default"));
    // These three pointers are borrowed: the test neither adopts nor releases them, and asking
    // again must give the same objects.
    IBitmapFactory* bitmaps = factory->getBitmapFactory();
    IFontCollection* fonts = factory->getFontCollection();
    IBitmapFilterFactory* filters = factory->getBitmapFilterFactory();
    ASSERT_TRUE(bitmaps);
    ASSERT_TRUE(fonts);
    ASSERT_TRUE(filters);
    EXPECT_EQ(factory->getBitmapFactory(), bitmaps);
    EXPECT_EQ(factory->getFontCollection(), fonts);
    EXPECT_EQ(factory->getBitmapFilterFactory(), filters);
}

TEST(GraphicsSelectionTest, TheProcessFactoryIsMadeOnlyWhenAskedTo)
{
    // Earlier code in the same process may already have made the factory, so both a null and an
    // existing one are accepted here, and the test does not depend on the order of tests.
    IGraphicsFactory* before = getGraphicsFactory(false);
    IGraphicsFactory* factory = getGraphicsFactory(true);
    ASSERT_TRUE(factory);
    if (before) {
        EXPECT_EQ(factory, before);
    }
    EXPECT_EQ(getGraphicsFactory(false), factory);
    EXPECT_EQ(getGraphicsFactory(true), factory);
}

TEST(GraphicsSelectionTest, ThisSystemHasNoDirect2D)
{
    // A failed ask must leave nothing live behind, and asking again must give the same answer.
    EXPECT_FALSE(isDirect2DAvailable());
    EXPECT_FALSE(Direct2DPlatform::instance().isLive());
    EXPECT_FALSE(isDirect2DAvailable());
}

namespace {

// A platform object that counts its releases.
class PlatformObject : public FUnknown {
public:
    // The counter belongs to the loader, so it outlives each release counted through it.
    explicit PlatformObject(int32& releases)
        : m_releases(releases)
    {
    }
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // No real count is kept: addRef and release return fixed values, and release never deletes.
    // The memory belongs to the loader's list of made objects.
    uint32 addRef() override { return 2; }
    uint32 release() override
    {
        ++m_releases;
        return 1;
    }

private:
    int32& m_releases;
};

// Libraries by name, some missing, with factory makers that succeed or fail.
class FakeLoader : public Direct2DPlatform::Loader {
public:
    std::vector<std::string> opened;
    std::vector<std::string> closed;
    // A name not listed here counts as missing, because the lookup in open inserts false for it.
    std::map<std::string, bool> present { { "d2d1", true }, { "Dwrite", true } };
    bool d2dSucceeds = true;
    bool dwriteSucceeds = true;
    int32 releases = 0;

    // The name is recorded before the lookup, so failed opens count too. The loader's own address
    // serves as a handle that is not null.
    void* open(const char8* name) override
    {
        opened.push_back(name);
        return present[name] ? this : nullptr;
    }
    void* symbol(void*, const char8* name) override
    {
        // The makers get no context argument, so the loader has to be noted before the platform
        // can call one of them.
        current = this;
        if (std::string(name) == "D2D1CreateFactory")
            return reinterpret_cast<void*>(&createD2D);
        if (std::string(name) == "DWriteCreateFactory")
            return reinterpret_cast<void*>(&createDWrite);
        return nullptr;
    }
    void close(void*) override { closed.push_back("library"); }

private:
    // The cast to void* drops the type, so the parameters must match the call by hand; this maker
    // takes one pointer more than createDWrite.
    static tresult createD2D(int32 type, const FUID& iid, const void*, void** factory)
    {
        EXPECT_EQ(type, 0);
        EXPECT_EQ(iid, Direct2DPlatform::kD2DFactoryId);
        return make(current->d2dSucceeds, factory);
    }
    static tresult createDWrite(int32 type, const FUID& iid, void** factory)
    {
        EXPECT_EQ(type, 0);
        EXPECT_EQ(iid, Direct2DPlatform::kDWriteFactoryId);
        return make(current->dwriteSucceeds, factory);
    }
    static tresult make(bool succeeds, void** factory)
    {
        if (!succeeds)
            return kResultFailed;
        *factory = new PlatformObject(current->releases);
        // The list keeps the object alive after the platform has released it. In each test the
        // loader is declared before the platform and so is destroyed after it.
        current->made.emplace_back(static_cast<PlatformObject*>(*factory));
        return kResultOk;
    }

    static inline FakeLoader* current = nullptr;
    std::vector<std::unique_ptr<PlatformObject>> made;
};

} // namespace

TEST(Direct2DPlatformTest, ASecondAskAfterSuccessLoadsNothing)
{
    FakeLoader loader;
    Direct2DPlatform platform(loader);
    EXPECT_TRUE(platform.isAvailable());
    EXPECT_TRUE(platform.isLive());
    EXPECT_TRUE(platform.isAvailable());
    EXPECT_EQ(loader.opened, (std::vector<std::string> { "d2d1", "Dwrite" }));
}

TEST(Direct2DPlatformTest, AMissingLibraryFreesTheOtherAndLeavesThePlatformDead)
{
    FakeLoader loader;
    loader.present["d2d1"] = false;
    Direct2DPlatform platform(loader);
    EXPECT_FALSE(platform.isAvailable());
    EXPECT_FALSE(platform.isLive());
    // Both opens are tried although the first fails, so one handle is left to close.
    EXPECT_EQ(loader.closed.size(), 1u);
    // Nothing was made, so the next ask loads again.
    EXPECT_FALSE(platform.isAvailable());
    EXPECT_EQ(loader.opened.size(), 4u);
}

TEST(Direct2DPlatformTest, APartialSuccessStaysWithoutRetrying)
{
    FakeLoader loader;
    loader.dwriteSucceeds = false;
    Direct2DPlatform platform(loader);
    EXPECT_FALSE(platform.isAvailable());
    EXPECT_FALSE(platform.isAvailable());
    // Unlike a missing library, one factory that was made is enough to stop further loading: two
    // opens after two asks.
    EXPECT_EQ(loader.opened.size(), 2u);
    EXPECT_TRUE(platform.getD2DFactory());
}

TEST(Direct2DPlatformTest, TearDownReleasesFactoriesOnceAndFreesLibraries)
{
    FakeLoader loader;
    Direct2DPlatform platform(loader);
    ASSERT_TRUE(platform.isAvailable());
    platform.tearDown();
    // One release for each of the two factories; the second tear-down must not add to either
    // count.
    EXPECT_EQ(loader.releases, 2);
    EXPECT_EQ(loader.closed.size(), 2u);
    EXPECT_FALSE(platform.isLive());
    EXPECT_EQ(platform.getD2DFactory(), nullptr);
    platform.tearDown();
    EXPECT_EQ(loader.releases, 2);
    EXPECT_EQ(loader.closed.size(), 2u);
    // After a tear-down the platform loads again.
    EXPECT_TRUE(platform.isAvailable());
    EXPECT_EQ(loader.opened.size(), 4u);
}
