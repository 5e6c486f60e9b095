#include "model/ShellOpen.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The opener takes paths of fewer units than this, with room for the terminator.
constexpr int PathBufferUnits = 260;

}

bool shellOpenFile(const QString& path)
{
    if (path.size() >= PathBufferUnits)
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), { path });
}

bool openProgramDocument(const QString& fileName, QString* failure)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    if (shellOpenFile(path))
        return true;
    if (failure != nullptr)
        *failure = QCoreApplication::translate("", "Failed to load \"%1\" document.").arg(path);
    return false;
}
