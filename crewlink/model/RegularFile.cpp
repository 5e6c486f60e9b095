#include "model/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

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
        return refuse(error, text("%1 is not a regular file.").arg(path));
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
        return refuse(error, text("%1 is not a regular file.").arg(path));
    const QString oversized = text("%1 is larger than %2 bytes.").arg(path).arg(maxBytes);
    if (status.st_size > maxBytes)
        return refuse(error, oversized);
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return refuse(error, oversized);
    if (file.error() != QFileDevice::NoError)
        return refuse(error, text("%1 cannot be read: %2.").arg(path, file.errorString()));
    *contents = std::move(bytes);
    return true;
}
