#pragma once

#include <QByteArray>
#include <QString>

// Reads a file whole only when its path names a regular file (or a link to one) of no more
// than a bound: a FIFO, a folder or a device is refused without waiting on it, and so is a
// file larger than the bound, also one that grows while it is read. Only a path that names a
// regular file is opened (opening a device may act on it), and the checks are made again on
// the opened descriptor, so that the file read is the one checked. A path refused for what it
// is or for its size is recorded, until a read of it goes through or nothing stands there any
// more, and a save must not write over it (mayReplace); the record may be used from any thread.
class RegularFile {
public:
    // The contents of the file into contents; false with a message for the user in error
    // (which may be null) when the path is refused or cannot be read.
    static bool read(const QString& path, qint64 maxBytes, QByteArray* contents, QString* error);
    // Whether a save may put a new file at path; false with a message for the user in error
    // (which may be null) while the read of what stands there was refused.
    static bool mayReplace(const QString& path, QString* error);
};
