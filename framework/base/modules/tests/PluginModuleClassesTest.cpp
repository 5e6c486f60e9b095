// The component registry's plug-in modules: their classes become components, and the
// module cache lists them on the next start without loading the module.

#include "PluginTestClasses.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/FPluginComponent.h"
#include "base/modules/components/IComponentInfoProvider.h"
#include "base/modules/components/IComponentRegistryListener.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/modules/libraries/FModule.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/preferences/RegistryAccess.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// The same id table is compiled into the test module, so these ids match what its factory reports.
// Index 0 is Alpha and index 1 is Beta, which is also the order behind the listener's event
// numbers.
const FUID kAlpha(kPluginClassIds[0]);
const FUID kBeta(kPluginClassIds[1]);

// Records each class the registry reports as "restored <index>" or "loaded <index>".
class Listener final : public IComponentRegistryListener {
public:
    // Registration goes through static functions and is not tied to one registry, so a listener
    // records what happens during its own lifetime. Declare it before the scan to be observed, but
    // after a preparatory scan whose events should stay out of the list.
    Listener() { FComponentRegistry::addClassListener(this); }
    ~Listener() { FComponentRegistry::removeClassListener(this); }

    void classRestored(FModule&, const ClassInfoWideRecord&, int32 index, FDefaults&) override
    {
        events.push_back("restored " + std::to_string(index));
    }
    void classLoaded(FModule&, const ClassInfoWideRecord&, int32 index, FDefaults&) override
    {
        events.push_back("loaded " + std::to_string(index));
    }

    std::vector<std::string> events;
};

// A folder of copies of the test plug-in modules, and a settings folder for the module
// cache, both of the test's own. Each test copies modules under names of its own, as the
// registry remembers failed modules by path for the whole process.
class PluginModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep parallel runs and neighbouring tests out
        // of each other's folders.
        m_folder = fs::temp_directory_path() / ("plugins-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(m_folder / "Components" / "Effects");
        // This has to happen before the test constructs a registry, or the module cache would not
        // land in this test's folder. The last argument, 1, replaces the value an earlier test
        // left behind, since TearDown does not unset it.
        setenv("XDG_CONFIG_HOME", (m_folder / "settings").c_str(), 1);
        m_path = adoptRef(new FNPath(String((m_folder / "Components").c_str()).wideText(), FPath::kFolder));
    }

    void TearDown() override { fs::remove_all(m_folder); }

    void copyModule(const char* name, const std::string& target)
    {
        // copy_file throws if the target already exists or its folder is missing.
        // "Effects/Wide.so" works because SetUp created "Effects"; another subfolder would have to
        // be created first.
        fs::copy_file(fs::path(QM_PLUGIN_MODULE_DIR) / name, m_folder / "Components" / target);
    }

    // The cache section of the registry's first module.
    FDefaults* section(FComponentRegistry& registry)
    {
        String name;
        // The section name is derived from the module's path. The registry must already list a
        // module, because the result of getModule(0) is dereferenced at once.
        registry.makeCacheName(name, *registry.getModule(0)->getPath());
        return registry.getCachePool()->getDefaults(name.narrowText(), FModuleManager::kSectionVersion, false);
    }

    fs::path m_folder;
    OPtr<FNPath> m_path;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(PluginModuleTest, ClassesOfALoadedModuleAreCachedAndRestoredWithoutLoadingIt)
{
    copyModule("PluginModuleWide.so", "Effects/Wide.so");
    {
        Listener listener;
        FComponentRegistry registry;
        // The result counts newly listed modules, not classes: one module with two classes gives
        // 1, while the listener gets two events.
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
        EXPECT_EQ(listener.events, (Events { "loaded 0", "loaded 1" }));
        FComponentDescription* alpha = registry.findComponentByCID(kAlpha);
        ASSERT_NE(alpha, nullptr);
        EXPECT_STREQ(alpha->getCategory(), "Service");
        EXPECT_EQ(alpha->getSubFolder(), "Effects");
        EXPECT_STREQ(alpha->getVendor(), "Plug-in Maker");
        EXPECT_EQ(registry.findComponentByName("Tool", "beta"), registry.findComponentByCID(kBeta));

        FDefaults* cache = section(registry);
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->getInt("NumClasses"), 2);
        EXPECT_EQ(cache->getInt("Flags"), 0x10);
        // Cached classes are keyed by a two-digit index counted from zero, so "Class 01" is the
        // factory's second class, Beta.
        EXPECT_EQ(std::u16string(cache->getString("Class 01 - Name")), u"Beta");
        EXPECT_EQ(std::u16string(cache->getString("Class 00 - Version")), u"1.0");
        registry.unloadAll();
    }

    Listener listener;
    FComponentRegistry registry;
    EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
    EXPECT_EQ(listener.events, (Events { "restored 0", "restored 1" }));
    // The module is still unloaded here, so the name, subfolder and URL checked below can only
    // have come from the cache. Keep these checks ahead of the instance creation, which loads the
    // module.
    EXPECT_FALSE(registry.getModule(0)->isLoaded());
    FComponentDescription* beta = registry.findComponentByCID(kBeta);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(std::u16string(beta->getName()), u"Beta");
    EXPECT_EQ(beta->getSubFolder(), "Effects");
    EXPECT_STREQ(beta->getURL(), "http://plugins.example");

    // An instance loads the module.
    OPtr<FUnknown> instance = adoptRef(registry.createInstanceByCID(nullptr, kBeta));
    EXPECT_NE(instance, nullptr);
    // The object's release and destructor are code inside the module, so the last reference has to
    // go before unloadAll.
    instance = nullptr;
    registry.unloadAll();
}

TEST_F(PluginModuleTest, UncachedOrDamagedSectionsMakeTheNextScanLoadTheModule)
{
    copyModule("PluginModuleUncached.so", "Uncached.so");
    {
        FComponentRegistry registry;
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
        FDefaults* cache = section(registry);
        ASSERT_NE(cache, nullptr);
        // The section exists even for this module, but it holds -1 where a cached module has its
        // class count, and no class entries. The next registry therefore reports "loaded" again
        // instead of "restored".
        EXPECT_EQ(cache->getInt("NumClasses"), -1);
        EXPECT_FALSE(cache->contains("Class 00 - CID"));
        registry.unloadAll();
    }
    {
        Listener listener;
        FComponentRegistry registry;
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
        EXPECT_EQ(listener.events, (Events { "loaded 0", "loaded 1" }));
        registry.unloadAll();
    }

    // With the first module gone, Damaged.so is the only one in the folder, so the counts and
    // events below can come from no other module.
    fs::remove(m_folder / "Components" / "Uncached.so");
    copyModule("PluginModuleWide.so", "Damaged.so");
    {
        FComponentRegistry registry;
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
        registry.unloadAll();
    }
    Listener listener;
    FComponentRegistry registry;
    // One class lacking its category spoils the whole section.
    registry.getCachePool();
    String name;
    // This registry has not scanned yet and lists no module, so the section helper cannot be used.
    // The path is built by hand and must equal the one the scan will form, or makeCacheName would
    // lead to a different section.
    OPtr<FNPath> module = adoptRef(new FNPath(String((m_folder / "Components" / "Damaged.so").c_str()).wideText(), FPath::kFile));
    registry.makeCacheName(name, *module);
    FDefaults* cache = registry.getCachePool()->getDefaults(name.narrowText(), FModuleManager::kSectionVersion, false);
    ASSERT_NE(cache, nullptr);
    // The entries of class 00 stay intact, yet both classes are expected as "loaded" below: a
    // section is used as a whole or not at all.
    cache->remove("Class 01 - Category");
    EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
    EXPECT_EQ(listener.events, (Events { "loaded 0", "loaded 1" }));
    registry.unloadAll();

    // So does a cached class whose name the owner wants loaded afresh.
    listener.events.clear();
    FComponentRegistry fresh;
    // The name has to be in the list before the scan. Only Beta is named, but Alpha is reported as
    // loaded too, because both classes come from the one module.
    fresh.getUncachedNames().push_back(String(u"Beta"));
    EXPECT_EQ(fresh.scanFolder(*m_path, nullptr), 1);
    EXPECT_EQ(listener.events, (Events { "loaded 0", "loaded 1" }));
    fresh.unloadAll();
}

TEST_F(PluginModuleTest, AModuleOfKnownClassesIsNotLoadedAgainInTheProcess)
{
    copyModule("PluginModuleWide.so", "Known.so");
    {
        Listener listener;
        FComponentRegistry registry;
        registry.registerComponent("Service", "Alpha", 1, nullptr, &kAlpha);
        registry.registerComponent("Tool", "Beta", 1, nullptr, &kBeta);
        // Both class ids are already taken by the components registered above, so the module has
        // nothing new to offer: it is not counted, reports no class and does not stay in the
        // module list.
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 0);
        EXPECT_TRUE(listener.events.empty());
        EXPECT_EQ(registry.countModules(), 0);
    }
    FComponentRegistry registry;
    // This registry knows neither class, so the ids no longer explain the 0. What carries over
    // from the block above is the process-wide memory of the module's path.
    EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 0);
    EXPECT_EQ(registry.findComponentByCID(kAlpha), nullptr);
}

TEST_F(PluginModuleTest, EightBitFactoriesNeedAcceptedCategories)
{
    copyModule("PluginModuleNarrow.so", "Narrow.so");
    {
        FComponentRegistry registry;
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 0);
        registry.getAcceptedCategories().push_back(String("Service"));
        // Accepting "Service" covers Alpha but not Beta, whose category is "Tool". One class
        // outside the accepted categories is enough to refuse the whole module.
        EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 0);
    }
    // Refused factories are not remembered: accepted, the module is taken.
    FComponentRegistry registry;
    registry.getAcceptedCategories().push_back(String("Service"));
    registry.getAcceptedCategories().push_back(String("Tool"));
    EXPECT_EQ(registry.scanFolder(*m_path, nullptr), 1);
    FComponentDescription* alpha = registry.findComponentByCID(kAlpha);
    ASSERT_NE(alpha, nullptr);
    // The narrow factory delivers this name as 8-bit text; the component holds it as 16-bit text,
    // so the registry has converted it on the way.
    EXPECT_EQ(std::u16string(alpha->getName()), u"Alpha");
    registry.unloadAll();
}

namespace {

// Names a file and a folder of its own for the class "Beta" only.
class InfoProvider final : public IComponentInfoProvider {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The pointer is handed out without counting a reference. The provider lives on the test's
        // stack, so addRef and release return a constant and never delete it; it has to outlive
        // the call it is passed to.
        if (iid == FUnknown::iid || iid == IComponentInfoProvider::iid) {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult reserved0() override { return kResultFalse; }
    tresult reserved1() override { return kResultFalse; }
    tresult getClassPath(const ClassInfoWideRecord* info, char16* buffer, int32) override
    {
        return fill(info, buffer, u"/opt/plugins/beta.so");
    }
    tresult getClassFolder(const ClassInfoWideRecord* info, char16* buffer, int32) override
    {
        return fill(info, buffer, u"Dynamics");
    }

private:
    static tresult fill(const ClassInfoWideRecord* info, char16* buffer, std::u16string text)
    {
        // For a class other than Beta the buffer stays untouched and kResultFalse tells the caller
        // that the provider has nothing to say about it.
        if (FUID(info->cid) != kBeta)
            return kResultFalse;
        std::copy(text.begin(), text.end(), buffer);
        return kResultOk;
    }
};

} // namespace

TEST_F(PluginModuleTest, FactoryClassesAreAddedOnlyForFactoriesOfListedModules)
{
    copyModule("PluginModuleWide.so", "Provided.so");
    FComponentRegistry registry;
    ASSERT_EQ(registry.scanFolder(*m_path, nullptr), 1);
    auto* module = static_cast<FModule*>(registry.getModule(0));
    IPluginFactory* factory = module->getFactory(true);
    ASSERT_NE(factory, nullptr);
    // The scan has already added Beta. Removing it first means that the component found later must
    // come from registerFactoryClasses. Alpha stays registered, and the call is still expected to
    // succeed.
    ASSERT_TRUE(registry.removeComponent(kBeta));

    InfoProvider provider;
    FComponentRegistry other;
    // The factory is the same valid one in both registries. It is refused here because this
    // registry does not list the module that the factory belongs to.
    EXPECT_EQ(other.registerFactoryClasses(factory, &provider), kInvalidArgument);
    EXPECT_EQ(other.findComponentByCID(kBeta), nullptr);
    EXPECT_EQ(registry.registerFactoryClasses(nullptr, &provider), kInvalidArgument);

    EXPECT_EQ(registry.registerFactoryClasses(factory, &provider), kResultOk);
    auto* beta = static_cast<FPluginComponent*>(registry.findComponentByCID(kBeta));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->getSubFolder(), "Dynamics");
    String path;
    beta->getPath()->getFullPath(path);
    // The provider's "/opt/plugins/beta.so" comes back with backslashes, as getFullPath joins the
    // parts of the path with that separator.
    EXPECT_EQ(path, "\\opt\\plugins\\beta.so");
    registry.unloadAll();
}

namespace {

// The local machine's registry value of the shared components folder, in the test's own
// settings folder.
const FPath kSharedFolderValue(u"Software\\Quillmark\\Shared Components\\Path", FPath::kFile);

std::string storedSharedFolder()
{
    String text;
    // A missing value gets a text of its own, so that a failed comparison shows whether the value
    // was absent or held another folder.
    if (!RegistryAccess::getString(RegistryAccess::kLocalMachine, &kSharedFolderValue, text))
        return "(none)";
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

// Names the common program files folder for the test's time.
class CommonProgramFiles {
public:
    explicit CommonProgramFiles(const std::string& folder) { setenv(kVariable, folder.c_str(), 1); }
    // The variable is removed, not set back to an earlier value, so two of these objects must not
    // overlap in one scope.
    ~CommonProgramFiles() { unsetenv(kVariable); }

private:
    static constexpr const char* kVariable = "QM_COMMON_PROGRAM_FILES";
};

} // namespace

TEST_F(PluginModuleTest, SharedComponentsComeFromTheFolderTheRegistryNamesOnEveryScan)
{
    const fs::path common = m_folder / "common";
    const fs::path shared = common / "Quillmark" / "Shared Components";
    fs::create_directories(shared);
    fs::copy_file(fs::path(QM_PLUGIN_MODULE_DIR) / "PluginModuleWide.so", shared / "Shared.so");
    {
        // No value yet: the folder in the common program files folder, stored as the value.
        CommonProgramFiles named(common.string());
        FComponentRegistry registry;
        EXPECT_EQ(registry.scanSharedComponents(), 1);
        EXPECT_NE(registry.findComponentByCID(kAlpha), nullptr);
        // The scan writes back the folder it computed: the common folder followed by
        // "Quillmark/Shared Components". Later scans read this value first.
        EXPECT_EQ(storedSharedFolder(), shared.string());
        EXPECT_EQ(registry.scanSharedComponents(), 0) << "scanned again, the module is listed";
        registry.unloadAll();
    }

    // The value wins over the computed folder.
    const fs::path elsewhere = m_folder / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(fs::path(QM_PLUGIN_MODULE_DIR) / "PluginModuleWide.so", elsewhere / "Moved.so");
    String moved;
    moved.assignUtf8(elsewhere.c_str());
    ASSERT_TRUE(RegistryAccess::setString(RegistryAccess::kLocalMachine, &kSharedFolderValue, moved.wideText()));
    // The common folder still holds Shared.so, so a scan that ignored the stored value would also
    // return 1. The module's file name, Moved.so, is what tells the two folders apart.
    CommonProgramFiles named(common.string());
    FComponentRegistry registry;
    EXPECT_EQ(registry.scanSharedComponents(), 1);
    ASSERT_EQ(registry.countModules(), 1);
    EXPECT_EQ(std::u16string(registry.getModule(0)->getPath()->getName().wideText()), u"Moved.so");
    registry.unloadAll();
}

TEST_F(PluginModuleTest, WithoutACommonProgramFilesFolderTheRegistrysProgramFilesFolderServes)
{
    const fs::path programs = m_folder / "programs";
    fs::create_directories(programs / "Quillmark" / "Shared Components");
    String text;
    text.assignUtf8(programs.c_str());
    const FPath programFiles(u"Software\\Microsoft\\Windows\\CurrentVersion\\ProgramFilesDir", FPath::kFile);
    ASSERT_TRUE(RegistryAccess::setString(RegistryAccess::kLocalMachine, &programFiles, text.wideText()));
    CommonProgramFiles none("");
    FComponentRegistry registry;
    // The folder exists but holds no module, hence 0. That it was chosen at all shows in the
    // stored value checked next.
    EXPECT_EQ(registry.scanSharedComponents(), 0);
    EXPECT_EQ(storedSharedFolder(), (programs / "Quillmark" / "Shared Components").string());

    // With neither folder the value is stored empty and nothing is scanned.
    ASSERT_TRUE(RegistryAccess::deleteValue(RegistryAccess::kLocalMachine, &programFiles));
    // The value stored by the scan above has to go as well, since it would win over a newly
    // computed folder.
    ASSERT_TRUE(RegistryAccess::deleteValue(RegistryAccess::kLocalMachine, &kSharedFolderValue));
    EXPECT_EQ(registry.scanSharedComponents(), 0);
    EXPECT_EQ(storedSharedFolder(), "");
}
