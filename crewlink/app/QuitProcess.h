#pragma once

#include <QObject>

class CrewlinkCore;

// Saves the settings and the workgroup when the application is about to quit.
class QuitProcess : public QObject {
    Q_OBJECT
public:
    QuitProcess(CrewlinkCore* core, QObject* parent = nullptr);

public slots:
    void aboutToQuit();

private:
    CrewlinkCore* m_core;
};
