// The program: one instance per installed executable, not beside the interface's update
// program, and only where a display with a system tray exists; a second start hands its
// file over.
#include "app/CrewlinkApplication.h"
#include "app/CrewlinkCore.h"
#include "app/CrewlinkDlg.h"
#include "app/DisplayCheck.h"
#include "app/KwmFileNameSender.h"
#include "app/ProgramNames.h"
#include "app/SingleInstance.h"
#include "app/UpdateProgramCheck.h"

#include <QEventLoop>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = R"(usage: crewlink [WORKGROUP-FILE]
The workgroup program: it sits in the system tray (it needs a display with one), finds the
DAW hosts and console units of the network and joins the units to the hosts as the
workgroup file given, or the last one saved, says. One runs per user: a later start hands
its file to the running one and ends.
  --help, -h   this text
)";

// True when the command line asks for the usage, which is printed then: no display needed.
bool usageAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
    }
    return false;
}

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
    if (usageAsked(argc, argv))
        return 0;
    const QString noDisplay = DisplayCheck::problem();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "crewlink: no display was found (%s); it needs one with a system tray\n",
            noDisplay.toLocal8Bit().constData());
        return 1;
    }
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
