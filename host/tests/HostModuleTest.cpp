/*
 * Loads built extension modules through HostModule and checks what their factories report, how
 * references to a factory are counted and how a bad path is refused. It then checks the host
 * context's service lookup and the host program itself. A loaded HostModule gives access to the
 * factory and to its info and class records, and the tests that take further interfaces from it
 * let them go while the module is still loaded. Records are compared with memcmp, so unused bytes
 * count as much as the fields. The last test runs the host as a child process and judges it by its
 * exit code and captured output.
 */
#include "host/core/HostContext.h"
#include "host/modules/HostModule.h"
#include "host/tests/GoldenClassRecord.h"

#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginFactory3.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

using hostsim::tests::goldenClassRecord;

using GetPluginFactoryFunction = IPluginFactory* (*)();

// What the module's factory tells of itself, byte for byte.
FactoryInfoRecord goldenDeskbridgeInfo()
{
    FactoryInfoRecord info;
    // Clears padding and unused tail bytes too, since the callers compare the whole record with
    // memcmp. Without this, stray stack bytes could make equal fields compare as different.
    std::memset(&info, 0, sizeof info);
    // 18 is the length of the text without its terminator; the zeros written above end the string.
    std::memcpy(info.vendor, "Ulmero Corporation", 18);
    // The flags are laid down as bytes in memory order, lowest first, so a little-endian machine
    // reads them as the number 16.
    const uint8 flags[4] = { 16, 0, 0, 0 };
    std::memcpy(&info.flags, flags, sizeof flags);
    return info;
}

TEST(HostModule, ReadsTheFactoryOfTheExtensionModule)
{
    std::unique_ptr<hostsim::HostModule> module = hostsim::HostModule::load(QM_DESKBRIDGE_MODULE);
    ASSERT_NE(module, nullptr);
    FactoryInfoRecord golden = goldenDeskbridgeInfo();
    EXPECT_EQ(std::memcmp(&module->factoryInfo(), &golden, sizeof golden), 0);
    EXPECT_EQ(module->factory().countRegisteredClasses(), 12);
    ASSERT_EQ(module->classes().size(), 12u);
    EXPECT_STREQ(fieldText(module->classes()[0].name).narrowText(), "Ulmero VORDA Extension");

    // Declared after the module on purpose: locals are destroyed in reverse order, so this
    // reference is released before the module goes.
    OPtr<IPluginFactory3> factory = adoptRef(queryInterfaceOf<IPluginFactory3>(&module->factory()));
    ASSERT_TRUE(factory);
    // The two indices just outside the valid range of 0 to 11. All three query calls have to
    // refuse both of them.
    for (int32 index : { -1, 12 }) {
        ClassInfoFullRecord full;
        ClassInfoWideRecord wide;
        EXPECT_EQ(factory->queryClassInfo(index, &full.info), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoFull(index, &full), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoWide(index, &wide), kInvalidArgument);
    }

    // The module's service class.
    const uint8 serviceClass[16] = { 0xfe, 0x4b, 0xae, 0x13, 0x45, 0xec, 0xf6, 0x44, 0xb2, 0xd0,
        0x6a, 0xca, 0x5e, 0x4f, 0x7f, 0xef };
    // The class and the interface both go to the factory as raw 16-byte ids, hence the casts to
    // const char8* in the call.
    TUID anyInterface;
    FUnknown::iid.toTUID(anyInterface);
    void* obj = nullptr;
    ASSERT_EQ(factory->createClassInstance(reinterpret_cast<const char8*>(serviceClass),
                  reinterpret_cast<const char8*>(anyInterface), &obj),
        kResultOk);
    // A count of 0 shows that creation handed over exactly one reference and that the factory kept
    // none of its own. The cast fits because FUnknown is the interface that was asked for.
    EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u);
}

TEST(HostModule, ReadsTheDanteModuleBesideTheExtensionModule)
{
    std::unique_ptr<hostsim::HostModule> extension = hostsim::HostModule::load(QM_DESKBRIDGE_MODULE);
    std::unique_ptr<hostsim::HostModule> dante = hostsim::HostModule::load(QM_PATCHBRIDGE_MODULE);
    ASSERT_NE(extension, nullptr);
    ASSERT_NE(dante, nullptr);
    FactoryInfoRecord golden = goldenDeskbridgeInfo();
    EXPECT_EQ(std::memcmp(&dante->factoryInfo(), &golden, sizeof golden), 0) << "the same maker and flags";
    ASSERT_EQ(dante->classes().size(), 2u);
    // Whole expected records, compared byte for byte below. The size check above must stop the
    // test first if there are fewer than two classes to index.
    const ClassInfoWideRecord records[2] = {
        goldenClassRecord({ 0x2a, 0x6f, 0x6e, 0x13, 0x75, 0x4a, 0xbe, 0x82, 0xa1, 0x64, 0x85, 0x9a, 0xac, 0xbb, 0x46,
                              0x80 },
            "Service", "Ulmero VELT Extension", "1.4.3.8"),
        goldenClassRecord({ 0x2c, 0x87, 0x6b, 0x87, 0x98, 0x0b, 0xbf, 0x39, 0x0c, 0xb7, 0x91, 0x4f, 0xab, 0x13, 0x4b,
                              0x82 },
            "--------", "ModuleAccessor_Extension::eMODULE_DANTESERVER_ZKI2", ""),
    };
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(&dante->classes()[i], &records[i], sizeof records[i]), 0) << i;
    // Read again after the second load, so a class list shared between the two modules would show
    // up here as a changed count.
    EXPECT_EQ(extension->classes().size(), 12u) << "each module keeps its own framework and classes";
}

TEST(HostModule, GetsTheSameFactoryUntilItsLastReferenceGoes)
{
    // The second round repeats the load after the first has given up its module and library
    // handle, so the factory must be obtainable again after its last release.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<hostsim::HostModule> module = hostsim::HostModule::load(QM_DESKBRIDGE_MODULE);
        ASSERT_NE(module, nullptr);
        platform::LibraryHandle library = platform::openLibrary(QM_DESKBRIDGE_MODULE);
        ASSERT_NE(library, nullptr);
        auto getFactory = reinterpret_cast<GetPluginFactoryFunction>(
            platform::librarySymbol(library, "GetPluginFactory"));
        ASSERT_NE(getFactory, nullptr);
        IPluginFactory* again = getFactory();
        // The exported function returns the factory the module already holds, not a new one, and
        // adds a reference for the caller.
        EXPECT_EQ(again, &module->factory());
        // Gives back the reference from getFactory; the 1 that remains is the module's own.
        EXPECT_EQ(again->release(), 1u);
        // The module lets go of the factory while the test's library handle is still open, so the
        // handle has to be closed last.
        module.reset();
        platform::closeLibrary(library);
    }
}

TEST(HostModule, RefusesAFileThatIsNoModule)
{
    TestSupport::TemporaryFolder folder;
    std::string path = folder.path() + "/broken.so";
    TestSupport::writeFile(path, "not a library");
    EXPECT_EQ(hostsim::HostModule::load(path), nullptr);
    EXPECT_EQ(hostsim::HostModule::load(folder.path() + "/missing.so"), nullptr);
}

TEST(HostContext, AnswersTheApplicationAsTheContextAndAsAService)
{
    OPtr<hostsim::HostContext> context = adoptRef(new hostsim::HostContext);
    OPtr<IHostServiceDirectory> directory = adoptRef(
        queryInterfaceOf<IHostServiceDirectory>(static_cast<IHostServiceDirectory*>(context.get())));
    ASSERT_TRUE(directory);
    void* obj = nullptr;
    ASSERT_EQ(directory->lookupService(IHostApplicationInfo::iid, &obj), kResultOk);
    // The void pointer may be cast straight to this type because the lookup was made with the same
    // interface's id.
    OPtr<IHostApplicationInfo> info = adoptRef(static_cast<IHostApplicationInfo*>(obj));
    EXPECT_STREQ(info->getApplicationName(), "Lumbra");
    EXPECT_STREQ(info->getApplicationVersion(), "9.5.50");
}

TEST(StudioHost, ListsTheFactoryOfEachModuleItLoads)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", folder.at("config"));
    TestSupport::ScopedVariable dataHome("XDG_DATA_HOME", folder.at("data"));
    std::string listing = folder.path() + "/listing";
    // Runs the host through a shell so that its output and errors both land in the listing file.
    // Each run overwrites that file, so it must be read before the next run. The result is the
    // exit code.
    auto run = [&](const std::string& arguments) {
        return TestSupport::runProgram("/bin/sh",
            { "-c", "'" QM_STUDIO_HOST "' " + arguments + " > '" + listing + "' 2>&1" },
            { { "XDG_CONFIG_HOME", folder.path() } }, folder.path());
    };
    EXPECT_EQ(run("'" QM_DESKBRIDGE_MODULE "'"), 0);
    EXPECT_NE(TestSupport::readFile(listing).find("vendor \"Ulmero Corporation\", flags 16, 12 classes"),
        std::string::npos);
    EXPECT_EQ(run("'" + folder.path() + "/missing.so'"), 1);
    // A relative path is taken from the current folder, here the test's own.
    EXPECT_EQ(run("deskbridge.so"), 1);
    EXPECT_NE(TestSupport::readFile(listing).find("deskbridge.so: no module there"), std::string::npos);
}

} // namespace
