#include "model/ShellOpen.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtDebug>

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

bool openProgramDocument(const QString& fileName)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    if (shellOpenFile(path))
        return true;
    qWarning().noquote() << QCoreApplication::translate("", "Failed to load \"%1\" document.").arg(path);
    return false;
}
