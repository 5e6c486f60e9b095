#pragma once

#include "platform/system/SystemError.h"

#include <cerrno>

#include <cstdint>

namespace platform {

// Calls on open file descriptors. Every call that fails answers its error, and is retried
// when a signal interrupts it. Descriptors are opened close-on-exec.

enum class FileDisposition {
    // Creates the file, or empties an existing one.
    CreateAlways,
    // Opens only a file that exists.
    OpenExisting,
};

struct FileOpenOptions {
    bool read = false;
    bool write = false;
    FileDisposition disposition = FileDisposition::OpenExisting;
    // Each write reaches the disk before it returns.
    bool writeThrough = false;
    // Tells the system that the file is read from start to end.
    bool sequential = false;
    // Refuses (ELOOP) a path whose last component is a symbolic link.
    bool noFollow = false;
    // Opens only a regular file (or a link to one), never waiting on what is not: a FIFO, a
    // folder, a socket or a device is refused with kNotRegularFile, and a device is not even
    // opened (that may act on it). The opened file is checked again.
    bool regularOnly = false;
};

// The error code of a path that regularOnly refuses.
constexpr int kNotRegularFile = ENODEV;

// The descriptor.
ErrorOr<int> openFile(const char* path, const FileOpenOptions& options);
SystemError closeFile(int descriptor);

// The byte count. A write that fails after some bytes answers their count.
ErrorOr<std::int64_t> readFile(int descriptor, void* buffer, std::int64_t count);
ErrorOr<std::int64_t> writeFile(int descriptor, const void* buffer, std::int64_t count);
// Origin 0 from the start, 1 from the current position, 2 from the end. The new position.
ErrorOr<std::int64_t> seekFile(int descriptor, std::int64_t offset, int origin);
// The size in bytes.
ErrorOr<std::int64_t> fileSize(int descriptor);
// Cuts or extends the file to size bytes.
SystemError resizeFile(int descriptor, std::int64_t size);
// Writes the file's data and metadata out to the disk.
SystemError syncFile(int descriptor);

// The block size of the file system that holds path, or of the nearest folder above it that
// exists; 0 when none can be had.
std::uint32_t blockSizeOf(const char* path);

} // namespace platform
