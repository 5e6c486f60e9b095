#include "PinnedModule.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/libraries/FModule.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

OPtr<FPath> modulePath(const char16* name)
{
    String text(QM_TEST_MODULE_DIR "/");
    text.append(name);
    return adoptRef(new FNPath(text.wideText(), FPath::kFile));
}

// The native path of a test module, for its pin.
std::string nativePath(const char16* name)
{
    std::string path;
    static_cast<FNPath*>(modulePath(name).get())->getNativePath(path);
    return path;
}

TEST(FModuleTest, LoadsTheFactoryAndStaysLoadedUntilUnloaded)
{
    PinnedModule pin(nativePath(u"TestModule.so"));
    ASSERT_TRUE(pin.isValid());
    OPtr<FModule> module = adoptRef(new FModule(modulePath(u"TestModule.so")));
    String name;
    module->getName(name);
    EXPECT_EQ(name, "TestModule");

    EXPECT_EQ(module->getFactory(false), nullptr);
    IPluginFactory* factory = module->getFactory(true);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->countRegisteredClasses(), 1);
    EXPECT_EQ(module->getFactory(true), factory);
    EXPECT_EQ(pin.events().initCalls, 1);
    EXPECT_EQ(pin.events().hostContexts, 1);
    EXPECT_TRUE(module->getFlags() & FModuleBase::kKeepLoaded);

    // A module whose factory was fetched is kept loaded whatever its users do.
    EXPECT_EQ(module->addUse(), 1);
    EXPECT_EQ(module->releaseUse(), 0);
    EXPECT_TRUE(module->isLoaded());

    module->unload();
    EXPECT_FALSE(module->isLoaded());
    EXPECT_EQ(module->getFactory(false), nullptr);
    EXPECT_EQ(pin.events().exitCalls, 1);
    EXPECT_EQ(pin.events().factoriesAlive, 0);

    // Loaded again, and unloaded by the record's end.
    EXPECT_NE(module->getFactory(true), nullptr);
    EXPECT_EQ(pin.events().initCalls, 2);
    module = nullptr;
    EXPECT_EQ(pin.events().exitCalls, 2);
    EXPECT_EQ(pin.events().factoriesAlive, 0);
}

TEST(FModuleTest, LoadFailuresLeaveTheRecordUnloaded)
{
    struct Case {
        const char16* file;
        bool moduleLoads;
        bool baseLoads;
        int32 exitCalls;
    };
    const Case cases[] = {
        { u"TestModuleInitFails.so", false, false, 0 },
        { u"TestModuleNoFactory.so", false, true, 1 },
        { u"TestModuleBare.so", true, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.file).narrowText());
        PinnedModule pin(nativePath(c.file));
        ASSERT_TRUE(pin.isValid());
        OPtr<FModule> module = adoptRef(new FModule(modulePath(c.file)));
        EXPECT_EQ(module->load(), c.moduleLoads);
        EXPECT_EQ(module->isLoaded(), c.moduleLoads);
        EXPECT_EQ(pin.events().exitCalls, c.exitCalls);
        module->unload();

        OPtr<FModuleBase> base = adoptRef(new FModuleBase(modulePath(c.file)));
        EXPECT_EQ(base->load(), c.baseLoads);
        EXPECT_EQ(base->isLoaded(), c.baseLoads);
    }
    OPtr<FModule> missing = adoptRef(new FModule(modulePath(u"NoSuchModule.so")));
    EXPECT_FALSE(missing->load());
    EXPECT_EQ(missing->getFactory(true), nullptr);

    // Neither a path of another kind nor a relative one is ever loaded.
    String text(QM_TEST_MODULE_DIR "/TestModule.so");
    OPtr<FPath> plain = adoptRef(new FPath(text.wideText(), FPath::kFile));
    OPtr<FPath> relative = adoptRef(new FNPath(u"TestModule.so", FPath::kFile));
    EXPECT_FALSE(adoptRef(new FModule(plain))->load());
    EXPECT_FALSE(adoptRef(new FModule(relative))->load());
}

TEST(FModuleTest, ReleasingTheLastUseUnloadsUnlessKeptLoaded)
{
    PinnedModule pin(nativePath(u"TestModuleNoFactory.so"));
    OPtr<FModuleBase> base = adoptRef(new FModuleBase(modulePath(u"TestModuleNoFactory.so")));
    ASSERT_TRUE(base->load());
    EXPECT_EQ(base->addUse(), 1);
    EXPECT_EQ(base->addUse(), 2);
    EXPECT_EQ(base->releaseUse(), 1);
    EXPECT_TRUE(base->isLoaded());
    EXPECT_EQ(base->releaseUse(), 0);
    EXPECT_FALSE(base->isLoaded());
    EXPECT_EQ(pin.events().exitCalls, 1);

    // Below 0 it unloads as well, and unloading resets the count.
    ASSERT_TRUE(base->load());
    EXPECT_EQ(base->releaseUse(), 0);
    EXPECT_EQ(base->getUseCount(), 0);
    EXPECT_FALSE(base->isLoaded());

    // A factory record that asks to keep its module loaded is kept before any load.
    OPtr<FModule> module = adoptRef(new FModule(modulePath(u"TestModule.so")));
    FactoryInfoRecord info {};
    info.flags = FactoryInfoRecord::kKeepLoaded;
    module->setFactoryInfo(info);
    EXPECT_TRUE(module->getFlags() & FModuleBase::kKeepLoaded);

    // A kept module released without a use stays at 0: its next use is counted.
    base->setFlags(FModuleBase::kKeepLoaded);
    ASSERT_TRUE(base->load());
    EXPECT_EQ(base->releaseUse(), 0);
    EXPECT_EQ(base->addUse(), 1);
    EXPECT_TRUE(base->isLoaded());
    base->unload();
}

TEST(FModuleTest, RecordsOfEqualPathsAreEqualAndClonesAreUnloaded)
{
    OPtr<FModule> module = adoptRef(new FModule(modulePath(u"TestModule.so")));
    OPtr<FModuleBase> base = adoptRef(new FModuleBase(modulePath(u"TestModule.so")));
    OPtr<FModuleBase> other = adoptRef(new FModuleBase(modulePath(u"TestModuleBare.so")));
    OPtr<FModuleBase> pathless = adoptRef(new FModuleBase);
    EXPECT_TRUE(module->isEqual(base));
    EXPECT_FALSE(module->isEqual(other));
    EXPECT_FALSE(pathless->isEqual(base));
    EXPECT_FALSE(base->isEqual(base->getPath()));

    FactoryInfoRecord info {};
    std::strcpy(info.vendor, "Vendor");
    module->setFactoryInfo(info);
    ASSERT_TRUE(module->load());
    OPtr<FModule> clone = adoptRef(static_cast<FModule*>(module->clone()));
    EXPECT_TRUE(clone->isEqual(module));
    EXPECT_NE(clone->getPath(), module->getPath());
    EXPECT_FALSE(clone->isLoaded());
    EXPECT_STREQ(clone->getFactoryInfo().vendor, "Vendor");
}

} // namespace
