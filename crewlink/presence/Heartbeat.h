#pragma once

#include "presence/PresenceRecord.h"

#include <QObject>

#include <memory>
#include <vector>

class PresenceReceiver;
class UDPThread;

// The presence listener: owns the thread that receives the units' and DAW hosts'
// presence datagrams and decodes each into a record for the document.
class Heartbeat : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 PresencePort = 50000;
    static constexpr int MaxDatagram = 2048;

    Heartbeat(PresenceReceiver* document, QObject* parent = nullptr);
    ~Heartbeat() override;

    // Decodes one datagram; fields beyond its length read as zero.
    static PresenceRecord decode(const quint8* data, int length, const quint8* senderAddress, quint32 scopeId);
    // Decodes one datagram and hands the record to the document.
    void parsePresence(const quint8* data, int length, const quint8* senderAddress, quint32 scopeId);

    PresenceReceiver* document() const { return m_document; }

private:
    PresenceReceiver* m_document;
    std::vector<std::unique_ptr<UDPThread>> m_threads;
};
