/*
 * Checks which folders are reported for given environment variables: a setting wins, a fallback
 * follows when it is unset, and a trailing slash is dropped. Each case sets its variables through
 * a scoped object, so inner blocks must end before the next case sets the same name.
 */
#include "platform/files/StandardFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for the test's time, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        // Tells a variable that was unset from one that was set but empty; the destructor removes
        // the first and restores the second.
        m_had = std::getenv(name) != nullptr;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace

TEST(StandardFolders, ThePublicDocumentsFolderIsTheSettingElseTheUsersDocuments)
{
    ScopedVariable documents("XDG_DOCUMENTS_DIR", "/home/studio/Documents/");
    {
        ScopedVariable shared("QM_PUBLIC_DOCUMENTS", "/srv/shared/");
        EXPECT_EQ(platform::publicDocumentsFolder(), "/srv/shared");
    }
    {
        ScopedVariable relative("QM_PUBLIC_DOCUMENTS", "shared");
        EXPECT_EQ(platform::publicDocumentsFolder(), "/home/studio/Documents") << "only an absolute path counts";
    }
    ScopedVariable none("QM_PUBLIC_DOCUMENTS", nullptr);
    EXPECT_EQ(platform::publicDocumentsFolder(), platform::userDocumentsFolder());
}

TEST(StandardFolders, TheCommonProgramFilesFolderIsTheSettingElseTheLocalLibraries)
{
    {
        ScopedVariable common("QM_COMMON_PROGRAM_FILES", "/opt/common/");
        EXPECT_EQ(platform::commonProgramFilesFolder(), "/opt/common");
    }
    {
        ScopedVariable relative("QM_COMMON_PROGRAM_FILES", "");
        EXPECT_EQ(platform::commonProgramFilesFolder(), "") << "set, but no absolute path: none";
    }
    ScopedVariable none("QM_COMMON_PROGRAM_FILES", nullptr);
    EXPECT_EQ(platform::commonProgramFilesFolder(), "/usr/local/lib");
}
