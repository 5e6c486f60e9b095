#pragma once

#include <QString>

#include <vector>

// One link entry of a presence datagram: the link's state word, a second word and the
// id of the peer at its other end.
struct PresenceEntry {
    quint16 state = 0;
    quint16 word2 = 0;
    quint64 peerId = 0;
};

// One decoded presence datagram of a unit or DAW host.
struct PresenceRecord {
    quint16 modelId = 0;
    quint16 protocolVersion = 0;
    quint16 protocolWord = 0;
    quint32 version = 0;
    quint64 macAddress = 0;
    quint64 deviceId = 0;
    quint64 workgroupId = 0;
    quint16 stateFlags = 0;
    quint16 tcpPort = 0;
    QString deviceName;
    // The sender's IPv6 address as eight groups of four hex digits, uncompressed.
    QString hostname;
    std::vector<PresenceEntry> remoteList;
    std::vector<PresenceEntry> monitorList;
    quint32 scopeId = 0;
    // The last monitor entry whose peer is a matrix processor (low 16 bits 0x0080).
    quint64 matrixEntryId = 0;
    quint16 matrixEntryState = 0;
};
