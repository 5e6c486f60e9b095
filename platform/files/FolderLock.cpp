/*
 * The lock is an flock on a descriptor of the folder itself, so no lock file is created, and the
 * descriptor's lifetime is the lock's.
 */
#include "platform/files/FolderLock.h"

#include "platform/files/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::string& path)
{
    const std::string folder = folderOf(path);
    m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = SystemError::last();
        return;
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        // A signal can interrupt the wait; that is no failure, so it starts again.
        if (errno == EINTR)
            continue;
        m_error = SystemError::last();
        ::close(m_fd);
        m_fd = -1;
        return;
    }
}

FolderLock::~FolderLock()
{
    // Closing the folder's only descriptor of this lock lets it go.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
