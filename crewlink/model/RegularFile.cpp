#include "model/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool refuse(QString* error, const QString& message)
{
    if (error != nullptr)
        *error = message;
    return false;
}

QMutex& recordLock()
{
    static QMutex lock;
    return lock;
}

// The paths refused for what they are or for their size, absolute.
QSet<QString>& refusedPaths()
{
    static QSet<QString> paths;
    return paths;
}

QString recordedPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Refuses path for what it is or for its size, and records it.
bool refuseStored(const QString& path, QString* error, const QString& message)
{
    QMutexLocker locker(&recordLock());
    refusedPaths().insert(recordedPath(path));
    return refuse(error, message);
}

void accept(const QString& path)
{
    QMutexLocker locker(&recordLock());
    refusedPaths().remove(recordedPath(path));
}

QString text(const char* source)
{
    return QCoreApplication::translate("RegularFile", source);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool RegularFile::read(const QString& path, qint64 maxBytes, QByteArray* contents, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named { };
    // A device is not even opened (that may act on it); the opened file is checked again.
    if (::stat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return refuseStored(path, error, text("%1 is not a regular file.").arg(path));
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(error, text("%1 cannot be opened: %2.").arg(path, systemError()));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refuse(error, text("%1 cannot be opened: %2.").arg(path, file.errorString()));
    }
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return refuseStored(path, error, text("%1 is not a regular file.").arg(path));
    const QString oversized = text("%1 is larger than %2 bytes.").arg(path).arg(maxBytes);
    if (status.st_size > maxBytes)
        return refuseStored(path, error, oversized);
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return refuseStored(path, error, oversized);
    if (file.error() != QFileDevice::NoError)
        return refuse(error, text("%1 cannot be read: %2.").arg(path, file.errorString()));
    *contents = std::move(bytes);
    accept(path);
    return true;
}

bool RegularFile::mayReplace(const QString& path, QString* error)
{
    const QFileInfo info(path);
    QMutexLocker locker(&recordLock());
    const auto found = refusedPaths().find(info.absoluteFilePath());
    if (found == refusedPaths().end())
        return true;
    if (!info.exists() && !info.isSymLink()) {
        refusedPaths().erase(found);
        return true;
    }
    return refuse(error, text("%1 was refused when it was read: it is not written over.").arg(path));
}
