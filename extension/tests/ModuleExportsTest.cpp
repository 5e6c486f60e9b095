#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// The names of the symbols that the module defines and exports, as nm lists them.
std::set<std::string> exportedSymbols(const std::string& module)
{
    TestSupport::TemporaryFolder folder;
    std::string listing = folder.path() + "/symbols";
    int exitCode = TestSupport::runProgram("/bin/sh",
        { "-c", "nm -D --defined-only --format=posix '" + module + "' > '" + listing + "'" }, {},
        folder.path());
    EXPECT_EQ(exitCode, 0);
    std::set<std::string> names;
    std::istringstream lines(TestSupport::readFile(listing));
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

} // namespace
