#include "platform/process/DynamicLibrary.h"
#include "platform/process/ModuleResource.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// What the tool prints about the module.
std::string toolOutput(const std::string& command, const std::string& module)
{
    TestSupport::TemporaryFolder folder;
    std::string listing = folder.path() + "/listing";
    int exitCode = TestSupport::runProgram("/bin/sh",
        { "-c", command + " '" + module + "' > '" + listing + "'" }, {}, folder.path());
    EXPECT_EQ(exitCode, 0) << command;
    return TestSupport::readFile(listing);
}

// The names of the symbols that the module defines and exports, as nm lists them.
std::set<std::string> exportedSymbols(const std::string& module)
{
    std::set<std::string> names;
    std::istringstream lines(toolOutput("nm -D --defined-only --format=posix", module));
    std::string line;
    while (std::getline(lines, line))
        names.insert(line.substr(0, line.find(' ')));
    return names;
}

TEST(ModuleExports, AreTheEntryPointsAndTheResourceTableOnly)
{
    const std::set<std::string> expected { "ExitDll", "GetPluginFactory", "InitDll",
        "QmModuleResourceTable" };
    EXPECT_EQ(exportedSymbols(QM_DESKBRIDGE_MODULE), expected);
}

TEST(ModuleExports, BindTheModulesOwnSymbolsToItself)
{
    EXPECT_NE(toolOutput("readelf -d", QM_DESKBRIDGE_MODULE).find("SYMBOLIC"), std::string::npos);
}

// A destructor registered for the end of a thread would keep the module loaded for as long
// as that thread lives: for the host's main thread, for good. Registering one calls
// __cxa_thread_atexit, which the module would import; its imports are a short list, where
// the listing of its relocations runs to millions of lines.
TEST(ModuleExports, RegisterNoDestructorForTheEndOfAThread)
{
    EXPECT_EQ(toolOutput("nm -D --undefined-only", QM_DESKBRIDGE_MODULE).find("__cxa_thread_atexit"),
        std::string::npos);
}

TEST(ModuleExports, TheResourceTableHoldsTheSkinArchive)
{
    platform::LibraryHandle module = platform::openLibrary(QM_DESKBRIDGE_MODULE);
    ASSERT_NE(module, nullptr);
    const platform::ModuleResourceRecord* archive
        = platform::findModuleResource(module, platform::kRawDataResource, -1, "KIV.qrf");
    ASSERT_NE(archive, nullptr);
    const std::string bytes(reinterpret_cast<const char*>(archive->data), archive->end - archive->data);
    EXPECT_EQ(bytes, TestSupport::readFile(QM_DESKBRIDGE_SKIN_ARCHIVE));
    platform::closeLibrary(module);
}

} // namespace
