#pragma once

#include <QEvent>
#include <QString>

namespace crewlink {

// Posted to the property dialog for each firmware status message of the unit.
class FirmUpdateStatusEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1008);
    // The unit lets the update be cancelled while the control byte's bit 7 is clear.
    static constexpr quint8 NoCancelBit = 0x80;
    // The longest status text taken from a message, in bytes.
    static constexpr int MaxLabelBytes = 255;

    struct Status {
        quint16 statusWord = 0;
        quint8 controlByte = 0;
        quint8 statusByte = 0;
        quint8 overallProgress = 0;
        quint8 partialProgress = 0;
        QString labelText;
    };

    explicit FirmUpdateStatusEvent(Status status)
        : QEvent(kType)
        , status(std::move(status))
    {
    }

    bool cancelAllowed() const { return (status.controlByte & NoCancelBit) == 0; }

    const Status status;
};

} // namespace crewlink
