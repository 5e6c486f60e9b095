#pragma once

#include <QEvent>

namespace crewlink {

// Posted to the property dialog when a firmware update ends: 0 completed, 8 canceled,
// any other value failed.
class FirmUpdateReplyEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1007);
    static constexpr quint16 Completed = 0;
    static constexpr quint16 Canceled = 8;

    explicit FirmUpdateReplyEvent(quint16 result)
        : QEvent(kType)
        , result(result)
    {
    }

    const quint16 result;
};

} // namespace crewlink
