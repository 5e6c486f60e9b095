#pragma once

#include "platform/system/SystemError.h"

#include <string>

namespace platform {

// The exclusive lock of the folder that holds a path, held while the object lives. Processes
// that change an entry of a folder in several steps (a look at what stands there, its
// removal, a new entry in its place) take it around those steps, so that they take turns;
// it keeps out only those that take it too. Taking it waits while another holds it, so it is
// held for a few quick calls only, and a thread never takes a second one of the same folder.
// The folder must be readable to be locked.
class FolderLock {
public:
    // Takes the lock of the folder that holds path ("." for a name without a folder).
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Why the lock could not be taken (the folder cannot be opened); success while it is held.
    SystemError error() const { return m_error; }

private:
    int m_fd = -1;
    SystemError m_error;
};

} // namespace platform
