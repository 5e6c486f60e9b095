/*
 * Answers questions about paths and changes folders and files by name, turning failed system calls
 * into SystemError values. Calls differ in how they treat symbolic links: some look at the link
 * itself through lstat or no-follow flags, others at its target, and that choice is part of each
 * answer. No state is kept here, but relative paths depend on the process's working folder, which
 * changeFolder moves.
 */
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// Takes the status of a call made in its argument, so nothing runs between that call and the
// fetching of its error.
SystemError result(int status)
{
    return status == 0 ? SystemError() : SystemError::last();
}

bool entryBefore(const FolderEntry& a, const FolderEntry& b)
{
    // Names that differ only in case are then ordered by their bytes, "README" before "readme", so
    // the order does not depend on how the folder was read.
    int order = strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
}

// Links the file to its new name, which fails when that exists, then drops the old name.
SystemError linkAndUnlink(const char* from, const char* to)
{
    if (link(from, to) != 0)
        return SystemError::last();
    if (unlink(from) == 0)
        return {};
    // The error is taken before the second unlink, which may set another. Dropping the new name
    // leaves the file under its old one.
    SystemError error = SystemError::last();
    unlink(to);
    return error;
}

} // namespace

// "/x/a.txt" gives "/x", "/a.txt" gives "/", and "a.txt" gives an empty string.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

SystemError fileStatus(const char* path, FileStatus& status)
{
    // statx follows links here, so the fields describe the target; only isLink, from the lstat
    // below, is about the path itself.
    struct statx info { };
    if (statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return SystemError::last();
    status.isFolder = S_ISDIR(info.stx_mode);
    status.readOnly = !(info.stx_mode & S_IWUSR);
    status.executable = (info.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    status.size = static_cast<std::int64_t>(info.stx_size);
    status.modified = info.stx_mtime.tv_sec;
    // Not every file system records a creation time. The mask tells whether it was filled in;
    // otherwise the time of the last status change stands in.
    status.created = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
    struct stat linkInfo { };
    status.isLink = lstat(path, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    return {};
}

// Because lstat does not follow links, one whose target is gone is still a SymbolicLink.
PathEntry pathEntryAt(const char* path)
{
    struct stat info { };
    if (lstat(path, &info) != 0)
        return PathEntry::Nothing;
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return PathEntry::RegularFile;
    case S_IFDIR:
        return PathEntry::Folder;
    case S_IFLNK:
        return PathEntry::SymbolicLink;
    case S_IFIFO:
        return PathEntry::Fifo;
    case S_IFSOCK:
        return PathEntry::Socket;
    case S_IFCHR:
    case S_IFBLK:
        return PathEntry::Device;
    default:
        return PathEntry::Other;
    }
}

ErrorOr<std::string> canonicalPath(const char* path)
{
    // Given a null buffer, realpath allocates the result, which must be freed here. It fails
    // unless the whole path exists.
    char* resolved = realpath(path, nullptr);
    if (!resolved)
        return SystemError::last();
    std::string text(resolved);
    free(resolved);
    return text;
}

SystemError listFolder(const char* path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* folder = opendir(path);
    if (!folder)
        return SystemError::last();
    int descriptor = dirfd(folder);
    while (dirent* found = readdir(folder)) {
        std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = std::move(name);
        // Zeroed, so an entry whose status cannot be read is still listed, as a non-folder of size
        // 0.
        struct stat info { };
        if (fstatat(descriptor, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            entry.isLink = true;
            // Asks again, following the link, so that isFolder and size are those of the target.
            fstatat(descriptor, found->d_name, &info, 0);
        }
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.size = static_cast<std::int64_t>(info.st_size);
        entries.push_back(std::move(entry));
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(), entryBefore);
    return {};
}

// Walks relative one part at a time, opening each from the descriptor of the folder before it, so
// parts already checked are not looked up by name again. The folder argument itself may be reached
// through links.
bool isReachedWithoutLinks(const char* folder, const char* relative)
{
    int current = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (current < 0)
        return false;
    bool reached = true;
    std::string rest(relative);
    std::size_t start = 0;
    while (reached && start < rest.size()) {
        // Without a further slash, find gives npos and min turns it into the end of the text.
        std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        // O_PATH with O_NOFOLLOW opens a link itself instead of failing, which lets the fstat
        // below recognise it.
        int next = openat(current, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // Below a missing part there can be no link, so the answer stays true; any other error
            // makes it false.
            reached = errno == ENOENT;
            break;
        }
        struct stat info { };
        reached = fstat(next, &info) == 0 && !S_ISLNK(info.st_mode);
        close(current);
        current = next;
    }
    close(current);
    return reached;
}

SystemError makeFolder(const char* path)
{
    // The process's umask takes bits away from this mode.
    return result(mkdir(path, 0777));
}

SystemError removeFolder(const char* path)
{
    return result(rmdir(path));
}

SystemError removeFile(const char* path)
{
    return result(unlink(path));
}

SystemError renameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return {};
    SystemError error = SystemError::last();
    // These codes can mean that the file system or the kernel lacks the no-replace rename, so
    // other means are tried. Any other error, such as EEXIST, is final.
    if (error.code() != EINVAL && error.code() != ENOSYS)
        return error;
    struct stat info { };
    if (lstat(from, &info) != 0)
        return SystemError::last();
    if (!S_ISDIR(info.st_mode))
        return linkAndUnlink(from, to);
    // A folder cannot be linked: refuse an existing target, then rename.
    if (lstat(to, &info) == 0)
        return SystemError::fromCode(EEXIST);
    return result(rename(from, to));
}

SystemError changeFolder(const char* path)
{
    return result(chdir(path));
}

SystemError setWritable(const char* path, bool writable)
{
    struct stat info { };
    if (stat(path, &info) != 0)
        return SystemError::last();
    mode_t mode = info.st_mode & 07777;
    // Making a file writable gives the write bit to its owner only, while read-only takes it from
    // everyone: 0664 becomes 0444, and then 0644 when made writable again.
    mode = writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
    return result(chmod(path, mode));
}

SystemError freeSpace(const char* path, std::int64_t& available, std::int64_t& total)
{
    struct statvfs info { };
    if (statvfs(path, &info) != 0)
        return SystemError::last();
    // Blocks are counted in units of f_frsize, and f_bavail leaves out those reserved for
    // privileged users: 1000 blocks of 4096 give 4096000 bytes.
    available = static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
    total = static_cast<std::int64_t>(info.f_blocks) * static_cast<std::int64_t>(info.f_frsize);
    return {};
}

} // namespace platform
