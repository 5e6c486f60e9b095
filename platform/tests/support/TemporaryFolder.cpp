#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

// Gives the owner full access to folder and every folder below it, so that all can be
// removed. Links are not followed.
void makeRemovable(const fs::path& folder)
{
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error))
            makeRemovable(entry.path());
    }
}

} // namespace

// The parent is not taken from $TMPDIR: tests point that into their own folders.
TemporaryFolder::TemporaryFolder(const std::string& prefix, const std::string& parent)
{
    std::string pattern = parent + "/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern;
        return;
    }
    m_path = name.data();
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_path.empty())
        return;
    makeRemovable(m_path);
    std::error_code error;
    fs::remove_all(m_path, error);
}

} // namespace TestSupport
