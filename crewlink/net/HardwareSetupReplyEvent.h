#pragma once

#include <QByteArray>
#include <QEvent>

namespace crewlink {

// Posted to the property page that waits for a unit's setup_data reply; the pages act on
// result 0 only.
class HardwareSetupReplyEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1009);

    HardwareSetupReplyEvent(quint16 result, QByteArray text)
        : QEvent(kType)
        , result(result)
        , text(std::move(text))
    {
    }

    const quint16 result;
    // The reply's bytes up to the first zero byte.
    const QByteArray text;
};

} // namespace crewlink
