// The program: one instance per installed executable, not beside the interface's update
// program, and only where a system tray exists; a second start hands its file over.
#include "app/CrewlinkApplication.h"
#include "app/CrewlinkCore.h"
#include "app/CrewlinkDlg.h"
#include "app/KwmFileNameSender.h"
#include "app/ProgramNames.h"
#include "app/SingleInstance.h"
#include "app/UpdateProgramCheck.h"

#include <QEventLoop>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSystemTrayIcon>

namespace {

// Shows the warning and waits until it is closed; true when the update program runs.
bool updateProgramRunning(int& argc, char** argv)
{
    if (!UpdateProgramCheck::isUpdateProgramRunning())
        return false;
    QApplication application(argc, argv);
    QMessageBox box(QMessageBox::Warning, ProgramNames::title(), UpdateProgramCheck::warningText());
    box.setWindowIcon(QIcon(QStringLiteral(":/images/app_128.png")));
    QObject::connect(&box, &QMessageBox::finished, &application, &QApplication::quit);
    box.show();
    application.exec();
    return true;
}

}

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(crewlink);
    if (updateProgramRunning(argc, argv))
        return 0;
    SingleInstance instance(QStringLiteral("/proc/self/exe"));
    if (!instance.acquire())
        return runSecondInstance(argc, argv);

    CrewlinkApplication application(argc, argv);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        QMessageBox::critical(nullptr, QObject::tr("Systray"), QObject::tr("Cannot detect any system tray on this system."), QMessageBox::Ok);
        return 1;
    }
    const QString startFile = CrewlinkCore::startFileFromArguments(QCoreApplication::arguments());
    QCoreApplication::removeLibraryPath(QLibraryInfo::location(QLibraryInfo::PluginsPath));
    CrewlinkDlg window(startFile);
    application.mainWindow = &window;
    return application.exec();
}
