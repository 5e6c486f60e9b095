#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

int result(int status)
{
    return status == 0 ? 0 : errno;
}

bool entryBefore(const FolderEntry& a, const FolderEntry& b)
{
    int order = strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
}

// Links the file to its new name, which fails when that exists, then drops the old name.
int linkAndUnlink(const char* from, const char* to)
{
    if (link(from, to) != 0)
        return errno;
    if (unlink(from) == 0)
        return 0;
    int error = errno;
    unlink(to);
    return error;
}

} // namespace

int fileStatus(const char* path, FileStatus& status)
{
    struct statx info {};
    if (statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return errno;
    status.isFolder = S_ISDIR(info.stx_mode);
    status.readOnly = !(info.stx_mode & S_IWUSR);
    status.size = static_cast<std::int64_t>(info.stx_size);
    status.modified = info.stx_mtime.tv_sec;
    status.created = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
    struct stat linkInfo {};
    status.isLink = lstat(path, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    return 0;
}

int listFolder(const char* path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* folder = opendir(path);
    if (!folder)
        return errno;
    int descriptor = dirfd(folder);
    while (dirent* found = readdir(folder)) {
        std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = std::move(name);
        struct stat info {};
        if (fstatat(descriptor, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            entry.isLink = true;
            fstatat(descriptor, found->d_name, &info, 0);
        }
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.size = static_cast<std::int64_t>(info.st_size);
        entries.push_back(std::move(entry));
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(), entryBefore);
    return 0;
}

int makeFolder(const char* path)
{
    return result(mkdir(path, 0777));
}

int removeFolder(const char* path)
{
    return result(rmdir(path));
}

int removeFile(const char* path)
{
    return result(unlink(path));
}

int renameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS)
        return error;
    struct stat info {};
    if (lstat(from, &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return linkAndUnlink(from, to);
    // A folder cannot be linked: refuse an existing target, then rename.
    if (lstat(to, &info) == 0)
        return EEXIST;
    return result(rename(from, to));
}

int changeFolder(const char* path)
{
    return result(chdir(path));
}

int setWritable(const char* path, bool writable)
{
    struct stat info {};
    if (stat(path, &info) != 0)
        return errno;
    mode_t mode = info.st_mode & 07777;
    mode = writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
    return result(chmod(path, mode));
}

int freeSpace(const char* path, std::int64_t& available, std::int64_t& total)
{
    struct statvfs info {};
    if (statvfs(path, &info) != 0)
        return errno;
    available = static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
    total = static_cast<std::int64_t>(info.f_blocks) * static_cast<std::int64_t>(info.f_frsize);
    return 0;
}

} // namespace platform
