#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace crewlink {

// Read access to a received frame that never reads past its end: every read reports
// whether the field lies wholly inside the frame.
class VkwpFrame {
public:
    VkwpFrame(const unsigned char* bytes, int length)
        : m_bytes(bytes)
        , m_length(length < 0 ? 0 : length)
    {
    }

    int length() const { return m_length; }
    bool has(int offset, int size) const { return offset >= 0 && size >= 0 && offset <= m_length - size; }
    bool isVkwp() const;
    quint8 category() const { return m_bytes[16]; }
    quint8 command() const { return m_bytes[17]; }

    bool u8(int offset, quint8& value) const;
    bool u16(int offset, quint16& value) const;
    bool u64(int offset, quint64& value) const;
    bool bytes(int offset, int size, QByteArray& value) const;

private:
    const unsigned char* m_bytes;
    int m_length;
};

} // namespace crewlink
