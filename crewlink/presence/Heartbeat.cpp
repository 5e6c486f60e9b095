/*
 * Turns presence datagrams into PresenceRecord values and hands them to the PresenceReceiver. The
 * constructor starts a UDPThread that knows this object, and the destructor stops and awaits it.
 * parsePresence decodes one datagram and calls the receiver directly, on the caller's thread.
 * Short datagrams are not refused: fields beyond the end come out as zero and lists stop at the
 * last whole entry.
 */
#include "presence/Heartbeat.h"

#include "presence/UDPThread.h"
#include "presence/PresenceReceiver.h"

namespace {

// Offset of the first list's count byte; the lists behind it vary in length.
constexpr int FixedPartEnd = 152;
constexpr int EntrySize = 12;
// 32 units of two bytes fill 68 to 131, right up to the state flags at 132.
constexpr int NameOffset = 68;
constexpr int NameUnits = 32;
constexpr quint64 MatrixModel = 0x0080;

// Reads big-endian fields of a received datagram; bytes beyond its end read as zero.
class FieldReader {
public:
    // Keeps the pointer without copying, so the datagram must outlive the reader.
    FieldReader(const quint8* data, int length)
        : m_data(data)
        , m_length(length)
    {
    }

    quint8 byte(int offset) const { return offset >= 0 && offset < m_length ? m_data[offset] : 0; }
    // Bytes 12 34 give 0x1234. If the datagram ends after 12, the result is 0x1200. Size may be at
    // most 8.
    quint64 bigEndian(int offset, int size) const
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | byte(offset + i);
        return value;
    }
    quint16 u16(int offset) const { return quint16(bigEndian(offset, 2)); }
    quint32 u32(int offset) const { return quint32(bigEndian(offset, 4)); }
    quint64 u64(int offset) const { return bigEndian(offset, 8); }
    bool holds(int offset, int size) const { return offset + size <= m_length; }

private:
    const quint8* m_data;
    int m_length;
};

PresenceEntry entryAt(const FieldReader& reader, int offset)
{
    return { reader.u16(offset), reader.u16(offset + 2), reader.u64(offset + 4) };
}

// The name's units are little-endian, unlike the other fields: 41 00 is "A". A zero unit ends it,
// and so does the end of the datagram, which reads as zero; a name of 32 units needs no
// terminator.
QString deviceNameAt(const FieldReader& reader)
{
    QString name;
    for (int i = 0; i < NameUnits; ++i) {
        const int offset = NameOffset + 2 * i;
        const char16_t unit = char16_t(reader.byte(offset) | (reader.byte(offset + 1) << 8));
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

// Needs 16 bytes. Groups are written in full without shortening, so ::1 becomes seven groups of
// 0000 and then 0001.
QString addressText(const quint8* address)
{
    QString text;
    for (int group = 0; group < 8; ++group) {
        if (group > 0)
            text += QLatin1Char(':');
        text += QStringLiteral("%1%2").arg(address[2 * group], 2, 16, QLatin1Char('0')).arg(address[2 * group + 1], 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Reads up to count entries from offset, only those wholly inside the datagram.
std::vector<PresenceEntry> entriesAt(const FieldReader& reader, int offset, int count)
{
    std::vector<PresenceEntry> entries;
    // The count comes from the datagram and may claim too much. From offset 156 in 184 bytes there
    // is room for two entries, whatever the count says.
    for (int i = 0; i < count && reader.holds(offset + EntrySize * i, EntrySize); ++i)
        entries.push_back(entryAt(reader, offset + EntrySize * i));
    return entries;
}

}

Heartbeat::Heartbeat(PresenceReceiver* document, QObject* parent)
    : QObject(parent)
    , m_document(document)
{
    Q_ASSERT(document != nullptr);
    auto thread = std::make_unique<UDPThread>(this);
    // The receiver is already stored by now, so the new thread can use this object at once.
    thread->start(QThread::InheritPriority);
    m_threads.push_back(std::move(thread));
}

Heartbeat::~Heartbeat()
{
    for (auto& thread : m_threads) {
        // The thread holds a pointer to this object, so it must have ended before the members go.
        thread->requestStop();
        thread->wait();
    }
}

PresenceRecord Heartbeat::decode(const quint8* data, int length, const quint8* senderAddress, quint32 scopeId)
{
    const FieldReader reader(data, length);
    PresenceRecord record;
    record.scopeId = scopeId;
    record.modelId = reader.u16(20);
    record.protocolVersion = reader.u16(24);
    record.protocolWord = reader.u16(26);
    record.version = reader.u32(28);
    record.deviceId = reader.u64(36);
    // The upper 48 bits: 0x0011223344550080 gives 0x001122334455.
    record.macAddress = record.deviceId >> 16;
    record.workgroupId = reader.u64(44);
    record.stateFlags = reader.u16(132);
    record.tcpPort = reader.u16(134);
    record.deviceName = deviceNameAt(reader);
    record.hostname = addressText(senderAddress);

    int remoteCount = 0;
    // 168 bytes is the least that holds the count's four bytes and one entry. Below that the first
    // list stays empty.
    if (length >= FixedPartEnd + 16) {
        record.remoteList = entriesAt(reader, FixedPartEnd + 4, reader.byte(FixedPartEnd));
        remoteCount = int(record.remoteList.size());
    }
    // The second list follows the entries actually read: two of them put its count at 152 + 4 + 24
    // = 180.
    const int monitorCountOffset = FixedPartEnd + 4 + EntrySize * remoteCount;
    if (length >= monitorCountOffset + 4) {
        for (const PresenceEntry& entry : entriesAt(reader, monitorCountOffset + 4, reader.byte(monitorCountOffset))) {
            // An entry whose low 16 bits match is kept out of monitorList. If several match, the
            // last one stays.
            if ((entry.peerId & 0xffff) == MatrixModel) {
                record.matrixEntryId = entry.peerId;
                record.matrixEntryState = entry.state;
                continue;
            }
            record.monitorList.push_back(entry);
        }
    }
    return record;
}

void Heartbeat::parsePresence(const quint8* data, int length, const quint8* senderAddress, quint32 scopeId)
{
    m_document->onPresence(decode(data, length, senderAddress, scopeId));
}
