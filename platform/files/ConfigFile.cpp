/*
 * Finds the settings folder, makes folders, and reads and writes whole files through raw
 * descriptors. The functions share no state and report failure in their return value alone. A
 * write goes through a temporary file, so its steps must keep their order: write, sync, close,
 * rename, then sync the folder.
 */
#include "platform/files/ConfigFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool writeAll(int fd, const std::uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure too, or the loop might never end.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void syncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // The slash is kept, so "/a" gives "/" and not an empty name.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/quillmark";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/quillmark";
    return {};
}

bool makeFolders(const std::string& path)
{
    // Starting at 1 skips the empty prefix before a leading slash: "/a/b" makes "/a", then "/a/b".
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos < path.size() && path[pos] != '/')
            continue;
        std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked to be a
    // folder.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[8192];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    // An empty file gives an empty vector, which differs from nullopt.
    return bytes;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::string temporary = path + ".XXXXXX";
    // mkostemp writes the name it chose over the X's, so temporary then names the real file.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace platform
