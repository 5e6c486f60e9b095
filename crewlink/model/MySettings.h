#pragma once

#include <QSettings>

// The two folders the program remembers between runs: "WorkingFolder" and "UpdateFolder".
class MySettings : public QSettings {
    Q_OBJECT
public:
    explicit MySettings(QObject* parent = nullptr)
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ulmero"), QStringLiteral("VORDA Crew Link"), parent)
    {
    }
};
