#pragma once

#include <QEvent>
#include <QString>

// Posted to the tray icon with a balloon text about a member (a nickname and a fixed
// suffix); an empty text shows nothing.
class TaskTrayEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1012);

    explicit TaskTrayEvent(QString text)
        : QEvent(kType)
        , text(std::move(text))
    {
    }

    const QString text;
};
