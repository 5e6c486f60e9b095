#pragma once

#include <QByteArray>
#include <QString>

// Reads a file whole only when its path names a regular file (or a link to one) of no more
// than a bound: a FIFO, a folder or a device is refused without waiting on it, and so is a
// file larger than the bound, also one that grows while it is read. Only a path that names a
// regular file is opened (opening a device may act on it), and the checks are made again on
// the opened descriptor, so that the file read is the one checked.
class RegularFile {
public:
    // The contents of the file into contents; false with a message for the user in error
    // (which may be null) when the path is refused or cannot be read.
    static bool read(const QString& path, qint64 maxBytes, QByteArray* contents, QString* error);
};
