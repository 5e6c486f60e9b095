/*
 * Wraps the system's descriptor calls so that each outcome comes back as a value or a SystemError.
 * openFile turns the options into open flags and hands out a descriptor that the caller owns until
 * closeFile; the calls between take that descriptor and keep no state of their own. blockSizeOf
 * stands apart and works from a path.
 */
#include "platform/files/File.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// read and write transfer at most this much per call on Linux.
constexpr std::int64_t kMaxTransfer = 0x7FFFF000;

// With neither read nor write set, the file is opened for reading.
int accessFlags(const FileOpenOptions& options)
{
    if (options.read && options.write)
        return O_RDWR;
    return options.write ? O_WRONLY : O_RDONLY;
}

bool isRegular(int descriptor)
{
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Without O_NONBLOCK the open of a FIFO waits for a writer; a regular file reads the same
// either way, and gets its descriptor's blocking back.
bool keepRegular(int descriptor)
{
    if (!isRegular(descriptor))
        return false;
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

ErrorOr<int> openFile(const char* path, const FileOpenOptions& options)
{
    int flags = accessFlags(options) | O_CLOEXEC;
    if (options.disposition == FileDisposition::CreateAlways)
        flags |= O_CREAT | O_TRUNC;
    if (options.writeThrough)
        flags |= O_DSYNC;
    if (options.noFollow)
        flags |= O_NOFOLLOW;
    if (options.regularOnly) {
        // This stat follows links, so a link to a regular file passes here. When stat fails, open
        // goes on to report the error or create the file.
        struct stat named { };
        if (::stat(path, &named) == 0 && !S_ISREG(named.st_mode))
            return SystemError::fromCode(kNotRegularFile);
        flags |= O_NONBLOCK;
    }
    int descriptor;
    do
        descriptor = ::open(path, flags, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return SystemError::last();
    // The path may name something else by the time it is opened, so the descriptor itself is
    // tested. From here on a refusal must close it.
    if (options.regularOnly && !keepRegular(descriptor)) {
        ::close(descriptor);
        return SystemError::fromCode(kNotRegularFile);
    }
    if (options.sequential)
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    return descriptor;
}

SystemError closeFile(int descriptor)
{
    // The descriptor is released even when close reports EINTR, so it is not retried.
    return ::close(descriptor) == 0 ? SystemError() : SystemError::last();
}

// One successful read may bring fewer bytes than asked for, and 0 means the end of the file, so a
// caller who needs all of count must loop.
ErrorOr<std::int64_t> readFile(int descriptor, void* buffer, std::int64_t count)
{
    if (count > kMaxTransfer)
        count = kMaxTransfer;
    ssize_t done;
    do
        done = ::read(descriptor, buffer, static_cast<size_t>(count));
    while (done < 0 && errno == EINTR);
    if (done < 0)
        return SystemError::last();
    return std::int64_t(done);
}

ErrorOr<std::int64_t> writeFile(int descriptor, const void* buffer, std::int64_t count)
{
    auto* bytes = static_cast<const char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        std::int64_t chunk = count - total < kMaxTransfer ? count - total : kMaxTransfer;
        ssize_t done = ::write(descriptor, bytes + total, static_cast<size_t>(chunk));
        if (done < 0 && errno == EINTR)
            continue;
        // An error is answered only when nothing was written. After 100 of 300 bytes the answer is
        // 100, so a caller must compare the count with what it asked for.
        if (done < 0 && total == 0)
            return SystemError::last();
        if (done < 0)
            break;
        if (done == 0)
            break;
        total += done;
    }
    return total;
}

ErrorOr<std::int64_t> seekFile(int descriptor, std::int64_t offset, int origin)
{
    static constexpr int whence[] = { SEEK_SET, SEEK_CUR, SEEK_END };
    // The check must come before origin is used as an index into whence.
    if (origin < 0 || origin > 2)
        return SystemError::fromCode(EINVAL);
    off_t position = ::lseek(descriptor, offset, whence[origin]);
    if (position < 0)
        return SystemError::last();
    return std::int64_t(position);
}

ErrorOr<std::int64_t> fileSize(int descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return SystemError::last();
    return std::int64_t(status.st_size);
}

SystemError resizeFile(int descriptor, std::int64_t size)
{
    int result;
    do
        result = ::ftruncate(descriptor, size);
    while (result != 0 && errno == EINTR);
    return result == 0 ? SystemError() : SystemError::last();
}

SystemError syncFile(int descriptor)
{
    return ::fsync(descriptor) == 0 ? SystemError() : SystemError::last();
}

// Climbs one folder at a time until statvfs succeeds: "/a/b" is followed by "/a" and "/", and
// "a/b" by "a" and then the empty string, which stands for the current folder.
std::uint32_t blockSizeOf(const char* path)
{
    std::string folder = path;
    for (;;) {
        struct statvfs info;
        if (::statvfs(folder.empty() ? "." : folder.c_str(), &info) == 0)
            return static_cast<std::uint32_t>(info.f_bsize);
        // Nothing lies above these two, so the loop ends here.
        if (folder.empty() || folder == "/")
            return 0;
        std::string::size_type slash = folder.find_last_of('/');
        // A slash at 0 is kept, so "/a" leads to "/" and not to the current folder.
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash == 0 ? 1 : slash);
    }
}

} // namespace platform
