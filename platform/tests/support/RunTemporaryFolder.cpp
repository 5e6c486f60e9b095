/*
 * Makes the run's folder, publishes its path both in a process-wide string and in $TMPDIR, and
 * lists what is left in it. The order matters: the folder is created below the inherited $TMPDIR
 * before that variable is replaced.
 */
#include "platform/tests/support/RunTemporaryFolder.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFolder = "/tmp";
constexpr const char* kPrefix = "qm-run";

// A function's static is set on first use, so path() also works while other files' statics are
// being initialised.
std::string& currentPath()
{
    static std::string path = kSystemFolder;
    return path;
}

std::string inheritedFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : kSystemFolder;
}

bool isDeathTestChild()
{
    return !GTEST_FLAG_GET(internal_run_death_test).empty();
}

} // namespace

RunTemporaryFolder::RunTemporaryFolder()
{
    // The inherited $TMPDIR already names the parent's folder; m_owned stays null, so isValid() is
    // true and leftovers() is empty.
    if (isDeathTestChild()) {
        currentPath() = inheritedFolder();
        return;
    }
    m_owned = std::make_unique<TemporaryFolder>(kPrefix, inheritedFolder());
    if (!isValid())
        return;
    currentPath() = m_owned->path();
    setenv("TMPDIR", m_owned->path().c_str(), 1);
}

// Defined here because unique_ptr needs the complete TemporaryFolder to delete it.
RunTemporaryFolder::~RunTemporaryFolder() = default;

bool RunTemporaryFolder::isValid() const
{
    return !m_owned || !m_owned->path().empty();
}

std::string RunTemporaryFolder::leftovers() const
{
    if (!m_owned || m_owned->path().empty())
        return {};
    const fs::path root = m_owned->path();
    // The sorted set puts a folder before its contents: "a" comes before "a/b".
    std::set<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error))
        entries.insert(entry->path().lexically_relative(root).string());
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return text;
}

const std::string& RunTemporaryFolder::path()
{
    return currentPath();
}

} // namespace TestSupport
