#pragma once

#include <QApplication>

class CrewlinkDlg;

// The program's application object; it knows the main window once that exists.
class CrewlinkApplication : public QApplication {
    Q_OBJECT
public:
    CrewlinkApplication(int& argc, char** argv)
        : QApplication(argc, argv)
    {
    }

    CrewlinkDlg* mainWindow = nullptr;
};
