#include "base/modules/components/IPluginFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/libraries/FModule.h"
#include "base/modules/libraries/FModuleManager.h"
#include "base/preferences/FDefaults.h"
#include "base/objects/files/FNPath.h"

#include "base/runtime/valueobjects/UStringListValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// A registry of plug-in modules as the component registry is one: its records are
// FModules, and a module's cache section keeps its vendor.
class TestRegistry : public FModuleManager {
public:
    explicit TestRegistry(const char16* folderName)
        : FModuleManager(folderName)
    {
    }

    int32 restored = 0;
    int32 stored = 0;
    // The relative path of each module stored, by name.
    std::map<std::string, std::string> relativePaths;

protected:
    FModuleBase* createModule(FPath& path) override { return new FModule(&path); }

    bool restoreModuleInfo(FDefaults& section, FModuleBase& record) override
    {
        ++restored;
        const char8* vendor = section.getText8("Vendor");
        if (!vendor)
            return false;
        FactoryInfoRecord info {};
        std::strncpy(info.vendor, vendor, sizeof info.vendor - 1);
        static_cast<FModule&>(record).setFactoryInfo(info);
        return true;
    }

    bool storeModuleInfo(FDefaults& section, FModuleBase& record) override
    {
        ++stored;
        auto& module = static_cast<FModule&>(record);
        IPluginFactory* factory = module.getFactory(true);
        if (!factory)
            return false;
        FactoryInfoRecord info {};
        factory->queryFactoryInfo(&info);
        module.setFactoryInfo(info);
        section.setText8("Vendor", info.vendor);
        String name;
        String relative;
        record.getName(name);
        getRelativePath(record.getPath(), relative);
        relativePaths[name.narrowText()] = relative.narrowText();
        return true;
    }
};

// A folder holding copies of the test modules.
class ModuleFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("modules-" + std::to_string(getpid()));
        fs::create_directories(m_folder / "Sub");
        // The module cache file goes to a settings folder of the test's own.
        setenv("XDG_CONFIG_HOME", (m_folder / "settings").c_str(), 1);
        copyModule("TestModule.so", m_folder / "A.so");
        copyModule("TestModule.so", m_folder / "Sub" / "B.so");
        copyModule("TestModuleInitFails.so", m_folder / "Broken.so");
        m_path = adoptRef(new FNPath(String(m_folder.c_str()).wideText(), FPath::kFolder));
    }

    void TearDown() override { fs::remove_all(m_folder); }

    static void copyModule(const char* name, const fs::path& target)
    {
        fs::copy_file(fs::path(QM_TEST_MODULE_DIR) / name, target);
    }

    fs::path m_folder;
    OPtr<FNPath> m_path;
};

TEST_F(ModuleFolderTest, ASecondScanListsTheModulesFromTheCacheWithoutLoadingThem)
{
    {
        OPtr<TestRegistry> registry = adoptRef(new TestRegistry(u"Components"));
        EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 2);
        EXPECT_EQ(registry->stored, 3);
        EXPECT_EQ(registry->restored, 0);
        EXPECT_EQ(registry->relativePaths["A"], "");
        EXPECT_EQ(registry->relativePaths["B"], "Sub");
        ASSERT_EQ(registry->countModules(), 2);
        EXPECT_TRUE(registry->getModule(0)->isLoaded());
        EXPECT_EQ(registry->findModule(String("B")), registry->getModule(1));
        EXPECT_EQ(registry->findModule(String("Broken")), nullptr);
        EXPECT_EQ(registry->findModuleIndex(String("b")), -1);
        OPtr<UStringListValue> names = adoptRef(registry->createModuleNameList(u"All"));
        ASSERT_EQ(names->countStrings(), 4);
        EXPECT_EQ(std::u16string(names->getString(1)), u"~-~");
        EXPECT_EQ(std::u16string(names->getString(2)), u"A");
        EXPECT_EQ(std::u16string(names->getString(3)), u"B");
        OPtr<UStringListValue> plain = adoptRef(registry->createModuleNameList(nullptr));
        EXPECT_EQ(std::u16string(plain->getString(0)), u"A");

        // Listed once only.
        EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 0);
        String name;
        registry->makeCacheName(name, *registry->getModule(1)->getPath());
        EXPECT_EQ(name, "Components\\B");
        registry->unloadAll();
        EXPECT_EQ(registry->countModules(), 0);
    }

    OPtr<TestRegistry> registry = adoptRef(new TestRegistry(u"Components"));
    EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 2);
    EXPECT_EQ(registry->restored, 2);
    EXPECT_EQ(registry->stored, 1);
    for (int32 i = 0; i < registry->countModules(); ++i) {
        auto* module = static_cast<FModule*>(registry->getModule(i));
        EXPECT_FALSE(module->isLoaded());
        EXPECT_STREQ(module->getFactoryInfo().vendor, "Quillmark Tests");
    }
    // Loaded when its factory is asked for.
    auto* first = static_cast<FModule*>(registry->getModule(0));
    EXPECT_NE(first->getFactory(true), nullptr);

    OPtr<FModuleBase> taken = adoptRef(registry->takeModule(0));
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(registry->countModules(), 1);
    EXPECT_EQ(registry->takeModule(5), nullptr);
}

TEST_F(ModuleFolderTest, AChangedModuleFileIsLoadedAgain)
{
    {
        OPtr<TestRegistry> registry = adoptRef(new TestRegistry(u"Components"));
        ASSERT_EQ(registry->scanFolder(*m_path, nullptr), 2);
        registry->unloadAll();
    }
    fs::path changed = m_folder / "Sub" / "B.so";
    fs::last_write_time(changed, fs::last_write_time(changed) + std::chrono::seconds(10));

    // The changed file is stored anew; the other comes from the cache.
    OPtr<TestRegistry> registry = adoptRef(new TestRegistry(u"Components"));
    EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 2);
    EXPECT_EQ(registry->restored, 1);
    EXPECT_EQ(registry->stored, 2);
    EXPECT_TRUE(registry->findModule(String("B"))->isLoaded());
    EXPECT_FALSE(registry->findModule(String("A"))->isLoaded());

    // A later scan adds only what is new.
    copyModule("TestModule.so", m_folder / "C.so");
    EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 1);
    EXPECT_EQ(registry->countModules(), 3);
}

TEST_F(ModuleFolderTest, LinksAreNotFollowed)
{
    fs::path outside = m_folder.string() + "-outside";
    fs::create_directories(outside);
    copyModule("TestModule.so", outside / "Linked.so");
    fs::create_symlink(outside / "Linked.so", m_folder / "Linked.so");
    fs::remove(m_folder / "A.so");
    fs::remove_all(m_folder / "Sub");

    OPtr<TestRegistry> registry = adoptRef(new TestRegistry(u"Components"));
    EXPECT_EQ(registry->scanFolder(*m_path, nullptr), 0);
    EXPECT_EQ(registry->countModules(), 0);
    EXPECT_EQ(registry->stored, 1);
    fs::remove_all(outside);

    OPtr<FNPath> missing = adoptRef(new FNPath(u"/no/such/folder", FPath::kFolder));
    EXPECT_EQ(registry->scanFolder(*missing, nullptr), 0);
}

} // namespace

TEST(ModuleFolderScan, ScansTheFolderBesideTheModuleOnceAndRescansForNewFiles)
{
    std::string folderName = "ScanTest" + std::to_string(getpid());
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / folderName;
    fs::path settings = fs::temp_directory_path() / (folderName + "-settings");
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    fs::create_directories(folder / "Sub");
    fs::copy_file(fs::path(QM_TEST_MODULE_DIR) / "TestModule.so", folder / "A.so");
    fs::copy_file(fs::path(QM_TEST_MODULE_DIR) / "TestModule.so", folder / "Sub" / "A.so");

    String wideName(folderName.c_str());
    wideName.toWideString();
    OPtr<TestRegistry> registry = adoptRef(new TestRegistry(wideName.wideText()));
    EXPECT_EQ(registry->scanModules(), 2);
    EXPECT_EQ(registry->scanModules(), 0);
    String name;
    std::vector<std::string> names;
    for (int32 i = 0; i < registry->countModules(); ++i) {
        registry->makeCacheName(name, *registry->getModule(i)->getPath());
        names.emplace_back(name.narrowText());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { folderName + "\\A", folderName + "\\Sub\\A" }));

    fs::copy_file(fs::path(QM_TEST_MODULE_DIR) / "TestModule.so", folder / "C.so");
    EXPECT_EQ(registry->rescanModules(), 1);
    EXPECT_EQ(registry->countModules(), 3);
    registry->unloadAll();
    fs::remove_all(folder);
    fs::remove_all(settings);
}
