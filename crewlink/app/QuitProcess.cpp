#include "app/QuitProcess.h"

#include "app/CrewlinkCore.h"
#include "document/FileManager.h"

#include <QtDebug>

QuitProcess::QuitProcess(CrewlinkCore* core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

void QuitProcess::aboutToQuit()
{
    if (m_core->document() == nullptr)
        return;
    if (!m_core->fileManager()->save())
        qWarning() << "The settings could not be saved.";
}
