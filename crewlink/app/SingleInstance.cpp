#include "app/SingleInstance.h"

#include "app/ProgramNames.h"

#include <QFileInfo>

SingleInstance::SingleInstance(const QString& executablePath)
    : m_lockFilePath(ProgramNames::runtimeFolder() + QLatin1Char('/') + instanceName(executablePath) + QStringLiteral(".lock"))
    , m_lockFile(std::make_unique<QLockFile>(m_lockFilePath))
{
}

QString SingleInstance::instanceName(const QString& executablePath)
{
    const QString canonical = QFileInfo(executablePath).canonicalFilePath();
    QString name = (canonical.isEmpty() ? executablePath : canonical).toLower();
    name.remove(QLatin1Char('/'));
    return name;
}

bool SingleInstance::acquire()
{
    return m_lockFile->tryLock(0);
}
