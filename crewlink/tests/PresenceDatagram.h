/*
 * Assembles a presence datagram from public fields that a test may change before calling bytes().
 * The fixed part is written at set offsets, followed by the remote list and then the monitor list,
 * each led by a count byte.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Builds presence datagrams byte by byte after the wire table, independently of the
// decoder under test.
struct TestEntry {
    quint16 state;
    quint16 word2;
    quint64 peerId;
};

class PresenceDatagram {
public:
    quint16 modelId = 48;
    quint16 protocolVersion = 0x0102;
    quint16 protocolWord = 0x0304;
    quint32 version = 0x01020304;
    quint64 deviceId = 0x0211223344550030;
    quint64 workgroupId = 0;
    QString name = QStringLiteral("Fader");
    quint16 state = 0;
    quint16 port = 51000;
    std::vector<TestEntry> remote;
    std::vector<TestEntry> monitor;
    // When set, the count byte of the remote list (else the list's size).
    int remoteCountByte = -1;

    QByteArray bytes() const
    {
        // 156 bytes precede the remote entries and 4 more hold the monitor count; each entry takes
        // 12. Three remote entries and one monitor entry make 160 + 48 = 208 bytes.
        QByteArray d(160 + 12 * int(remote.size() + monitor.size()), '\0');
        d.replace(0, 4, "VKWP");
        put(d, 4, d.size(), 4);
        put(d, 12, d.size() - 12, 4);
        put(d, 20, modelId, 2);
        put(d, 24, protocolVersion, 2);
        put(d, 26, protocolWord, 2);
        put(d, 28, version, 4);
        put(d, 36, deviceId, 8);
        put(d, 44, workgroupId, 8);
        d.replace(52, 5, "SHORT");
        // Name characters go low byte first, unlike the numbers written by put. The limit of 32
        // keeps the name within bytes 68 to 131, just before the state.
        for (int i = 0; i < name.size() && i < 32; ++i) {
            d[68 + 2 * i] = char(name[i].unicode() & 0xff);
            d[69 + 2 * i] = char(name[i].unicode() >> 8);
        }
        put(d, 132, state, 2);
        put(d, 134, port, 2);
        d[152] = char(remoteCountByte >= 0 ? remoteCountByte : int(remote.size()));
        int offset = 156;
        for (const TestEntry& e : remote)
            offset = putEntry(d, offset, e);
        d[offset] = char(monitor.size());
        offset += 4;
        for (const TestEntry& e : monitor)
            offset = putEntry(d, offset, e);
        return d;
    }

private:
    // Writes the highest byte first by filling from the end: 0x0102 in two bytes becomes 01 02.
    static void put(QByteArray& d, int offset, quint64 value, int size)
    {
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            d[offset + i] = char(value & 0xff);
    }
    // Returns the offset just past the entry, where the next item begins.
    static int putEntry(QByteArray& d, int offset, const TestEntry& e)
    {
        put(d, offset, e.state, 2);
        put(d, offset + 2, e.word2, 2);
        put(d, offset + 4, e.peerId, 8);
        return offset + 12;
    }
};
