#pragma once

#include "platform/system/SystemError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Calls on files and folders named by native paths (UTF-8). Calls that can fail answer
// their error.

struct FileStatus {
    bool isFolder = false;
    bool isLink = false;
    // The owner may not write it.
    bool readOnly = false;
    // Someone may run it (an execute permission bit is set).
    bool executable = false;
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

// What stands at a path: its last part itself, a symbolic link not followed.
enum class PathEntry {
    Nothing,
    RegularFile,
    Folder,
    SymbolicLink,
    Fifo,
    Socket,
    Device,
    Other,
};

// The folder part of a path, up to its last "/" ("/" for a name in the root); empty for a
// name without a folder.
std::string folderOf(const std::string& path);

// Links are followed.
SystemError fileStatus(const char* path, FileStatus& status);
// What stands at path; Nothing when nothing does or it cannot be looked at.
PathEntry pathEntryAt(const char* path);
// The absolute path of something that exists, with every link, "." and ".." resolved.
ErrorOr<std::string> canonicalPath(const char* path);
// The folder's entries without "." and "..", sorted by name ignoring ASCII letter case
// (then by bytes).
SystemError listFolder(const char* path, std::vector<FolderEntry>& entries);

// True when the relative path ("/" between its parts) is reached from folder through no
// symbolic link: each part is opened from the one before it with O_NOFOLLOW, starting at
// folder, which may itself lie behind links. The walk ends at the first part that does
// not exist yet (true: it is no link); a part that cannot be opened gives false.
bool isReachedWithoutLinks(const char* folder, const char* relative);

SystemError makeFolder(const char* path);
SystemError removeFolder(const char* path);
SystemError removeFile(const char* path);
// Moves from to to, never replacing something that exists there (ErrorKind::Exists then). Where the
// file system cannot refuse by itself, a file is linked to its new name and unlinked.
SystemError renameNoReplace(const char* from, const char* to);
SystemError changeFolder(const char* path);
// Sets or clears the owner's write permission.
SystemError setWritable(const char* path, bool writable);
// Bytes free to the caller and in all, of the file system that holds path.
SystemError freeSpace(const char* path, std::int64_t& available, std::int64_t& total);

} // namespace platform
