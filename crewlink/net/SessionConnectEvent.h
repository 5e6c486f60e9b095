#pragma once

#include <QEvent>

namespace crewlink {

// Posted by a transport to its session with the outcome of the connection attempt.
class SessionConnectEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1010);

    SessionConnectEvent(bool success, int connectKind)
        : QEvent(kType)
        , success(success)
        , connectKind(connectKind)
    {
    }

    const bool success;
    const int connectKind;
};

} // namespace crewlink
