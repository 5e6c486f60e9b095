#include "app/ProgramNames.h"

#include <QDir>
#include <QStandardPaths>

namespace ProgramNames {

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString handOverServerName()
{
    return runtimeFolder() + QLatin1Char('/') + title();
}

}
