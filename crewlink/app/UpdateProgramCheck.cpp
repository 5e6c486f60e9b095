/*
 * Looks through the numbered folders of /proc for a process whose executable carries the update
 * program's file name, and words the warning about it; nothing is kept between calls, so each call
 * scans afresh.
 */
#include "app/UpdateProgramCheck.h"

#include "app/ProgramNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace UpdateProgramCheck {

namespace {

// The name of the process's executable; its first argument when the executable cannot
// be read (a process of another user).
QString processImageName(const QString& processFolder)
{
    const QString target = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    QFile commandLine(processFolder + QStringLiteral("/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return {};
    const QByteArray arguments = commandLine.read(4096);
    // The arguments are separated by NUL bytes; when there is none, indexOf gives -1 and left(-1)
    // keeps all the bytes read.
    return QFileInfo(QString::fromLocal8Bit(arguments.left(arguments.indexOf('\0')))).fileName();
}

}

QString warningText()
{
    return QStringLiteral("Vamo64-D Update Program is running!\n%1 cannot run at the same time.").arg(ProgramNames::title());
}

bool isUpdateProgramRunning()
{
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool isProcess = false;
        // Process folders are named by number: "1234" passes, "sys" is skipped.
        process.toUInt(&isProcess);
        if (isProcess && processImageName(QStringLiteral("/proc/") + process) == imageName())
            return true;
    }
    return false;
}

}
