// The main function of every test program: GoogleTest's, with one argument of its own.
// --sources=A:B:... runs only the cases defined in those source files (paths from the
// tree's root), so that a program that holds the tests of several sources can run each
// test's cases as a CTest test of its own. Any --gtest_filter applies within them.
// The tests run with a temporary folder of the run's own (RunTemporaryFolder), and a run
// that leaves anything in it fails, naming what it left.
#include "platform/tests/support/RunTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSourcesArgument = "--sources=";

std::vector<std::string> splitList(std::string_view list)
{
    std::vector<std::string> items;
    while (!list.empty()) {
        size_t end = list.find(':');
        if (end == std::string_view::npos)
            end = list.size();
        if (end > 0)
            items.emplace_back(list.substr(0, end));
        list.remove_prefix(end == list.size() ? end : end + 1);
    }
    return items;
}

// True when the file a case names (as its compiler was given it: absolute, or relative to
// the build folder) is the source, given from the tree's root.
bool isSource(std::string_view file, std::string_view source)
{
    if (!file.ends_with(source))
        return false;
    return file.size() == source.size() || file[file.size() - source.size() - 1] == '/';
}

bool inSources(std::string_view file, const std::vector<std::string>& sources)
{
    for (const std::string& source : sources) {
        if (isSource(file, source))
            return true;
    }
    return false;
}

std::string joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ":") + name;
    return text;
}

// Narrows GoogleTest's filter to the cases of the sources: the cases of the program's other
// sources join the filter's negative patterns. False, with a message, when the sources define
// no case or a case's name is also defined in another source, which a filter by name could
// not tell apart.
bool selectSources(const std::vector<std::string>& sources)
{
    std::set<std::string> selected;
    std::set<std::string> others;
    const testing::UnitTest& program = *testing::UnitTest::GetInstance();
    for (int i = 0; i < program.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *program.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            std::string name = std::string(test.test_suite_name()) + "." + test.name();
            (inSources(test.file(), sources) ? selected : others).insert(name);
        }
    }
    if (selected.empty()) {
        std::fprintf(stderr, "no test case is defined in the sources named\n");
        return false;
    }
    for (const std::string& name : selected) {
        if (others.count(name)) {
            std::fprintf(stderr, "test case %s is defined in a named source and in another\n", name.c_str());
            return false;
        }
    }
    if (others.empty())
        return true;
    std::string filter = GTEST_FLAG_GET(filter);
    size_t negative = filter.find('-');
    std::string positive = filter.substr(0, negative);
    std::string excluded = negative == std::string::npos ? std::string() : filter.substr(negative + 1);
    excluded += (excluded.empty() ? "" : ":") + joined(others);
    GTEST_FLAG_SET(filter, (positive.empty() ? std::string("*") : positive) + "-" + excluded);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with(kSourcesArgument) && !selectSources(splitList(argument.substr(kSourcesArgument.size()))))
            return 1;
    }
    TestSupport::RunTemporaryFolder temporary;
    if (!temporary.isValid())
        return 1;
    int result = RUN_ALL_TESTS();
    std::string left = temporary.leftovers();
    if (left.empty())
        return result;
    std::fprintf(stderr, "the tests left in the temporary folder %s:\n%s", TestSupport::RunTemporaryFolder::path().c_str(),
        left.c_str());
    return 1;
}
