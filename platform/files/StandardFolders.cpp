/*
 * Folder paths come from environment variables, with fixed fallbacks, and pass through
 * withoutTrailingSlash so that callers can append "/name". Relative values are not used as
 * folders, because their meaning would change with the working folder. The one state kept here is
 * the application's own settings folder, a plain static string without a lock.
 */
#include "platform/files/StandardFolders.h"

#include "platform/files/ConfigFile.h"
#include "platform/files/FileSystem.h"
#include "platform/process/ModuleResource.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

std::string withoutTrailingSlash(std::string path)
{
    // A lone "/" is kept as the root, and an empty path stays empty; "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder that the environment variable names when it holds an absolute path, else the
// folder at inHome (which starts with a slash) in the home folder; empty when HOME is not
// absolute either.
std::string userFolder(const char* variable, const char* inHome)
{
    const char* named = std::getenv(variable);
    if (named && *named == '/')
        return withoutTrailingSlash(named);
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
        return {};
    return withoutTrailingSlash(home) + inHome;
}

std::string& applicationFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string moduleFile()
{
    if (const char* path = ownModulePath()) {
        // realpath follows links, so moduleFolder answers the folder of the real file, not that of
        // a link to it.
        char resolved[PATH_MAX];
        if (::realpath(path, resolved))
            return resolved;
    }
    return programFile();
}

std::string programFile()
{
    char program[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0)
        return {};
    // readlink writes no terminating zero, so the string is built from the length it answers.
    return std::string(program, static_cast<size_t>(length));
}

std::string applicationDataFolder()
{
    if (!applicationFolder().empty())
        return applicationFolder();
    return withoutTrailingSlash(configFolder());
}

void setApplicationDataFolder(const std::string& folder)
{
    applicationFolder() = withoutTrailingSlash(folder);
}

std::string userDataFolder()
{
    return userFolder("XDG_DATA_HOME", "/.local/share");
}

std::string userDocumentsFolder()
{
    return userFolder("XDG_DOCUMENTS_DIR", "/Documents");
}

std::string publicDocumentsFolder()
{
    const char* shared = std::getenv("QM_PUBLIC_DOCUMENTS");
    if (shared && *shared == '/')
        return withoutTrailingSlash(shared);
    return userDocumentsFolder();
}

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    if (folder && *folder == '/')
        return withoutTrailingSlash(folder);
    return "/tmp";
}

std::string moduleFolder()
{
    return folderOf(moduleFile());
}

std::string systemFolder()
{
    return "/usr/lib";
}

std::string commonProgramFilesFolder()
{
    const char* named = std::getenv("QM_COMMON_PROGRAM_FILES");
    // Only an unset variable gives the default; one set to an empty or relative value says that
    // there is no such folder.
    if (!named)
        return "/usr/local/lib";
    return *named == '/' ? withoutTrailingSlash(named) : std::string();
}

} // namespace platform
