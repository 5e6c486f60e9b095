#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Calls on files and folders named by native paths (UTF-8). Calls that can fail answer 0
// or the errno value.

struct FileStatus {
    bool isFolder = false;
    bool isLink = false;
    // The owner may not write it.
    bool readOnly = false;
    std::int64_t size = 0;
    // Seconds since 1 January 1970, UTC. The creation time is the birth time where the
    // file system keeps one, else the last change of the file's status.
    std::int64_t modified = 0;
    std::int64_t created = 0;
};

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    // A symbolic link; isFolder tells what it points to.
    bool isLink = false;
    std::int64_t size = 0;
};

// 0 or errno; links are followed.
int fileStatus(const char* path, FileStatus& status);
// The folder's entries without "." and "..", sorted by name ignoring ASCII letter case
// (then by bytes). 0 or errno.
int listFolder(const char* path, std::vector<FolderEntry>& entries);

int makeFolder(const char* path);
int removeFolder(const char* path);
int removeFile(const char* path);
// Moves from to to, never replacing something that exists there (EEXIST then). Where the
// file system cannot refuse by itself, a file is linked to its new name and unlinked.
int renameNoReplace(const char* from, const char* to);
int changeFolder(const char* path);
// Sets or clears the owner's write permission.
int setWritable(const char* path, bool writable);
// Bytes free to the caller and in all, of the file system that holds path.
int freeSpace(const char* path, std::int64_t& available, std::int64_t& total);

} // namespace platform
