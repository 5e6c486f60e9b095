#include "model/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

QString appDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = base + QStringLiteral("/%1/").arg(QStringLiteral("Ulmero")) + QStringLiteral("VORDA Crew Link");
    makePath(folder);
    return folder;
}

QString settingsFilePath()
{
    return appDataFolder() + QStringLiteral("/kwm_setting.xml");
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

bool makePath(const QString& path)
{
    const QString cleaned = QDir::cleanPath(path);
    QDir dir;
    if (dir.exists(cleaned))
        return true;
    for (int slash = cleaned.indexOf(QLatin1Char('/'), 1); slash > 0; slash = cleaned.indexOf(QLatin1Char('/'), slash + 1))
        dir.mkdir(cleaned.left(slash));
    return dir.mkdir(cleaned);
}
