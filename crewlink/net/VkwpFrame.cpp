/*
 * Checks the magic and reads big-endian fields from a frame, with each reader testing the bounds
 * first and leaving its output untouched when it returns false.
 */
#include "crewlink/net/VkwpFrame.h"

#include <QtEndian>

#include <cstring>

namespace crewlink {

bool VkwpFrame::isVkwp() const
{
    // Category and command sit at 16 and 17: a frame must reach them to be read.
    return m_length >= 20 && std::memcmp(m_bytes, "VKWP", 4) == 0;
}

bool VkwpFrame::u8(int offset, quint8& value) const
{
    if (!has(offset, 1))
        return false;
    value = m_bytes[offset];
    return true;
}

bool VkwpFrame::u16(int offset, quint16& value) const
{
    if (!has(offset, 2))
        return false;
    value = qFromBigEndian<quint16>(m_bytes + offset);
    return true;
}

bool VkwpFrame::u64(int offset, quint64& value) const
{
    if (!has(offset, 8))
        return false;
    value = qFromBigEndian<quint64>(m_bytes + offset);
    return true;
}

bool VkwpFrame::bytes(int offset, int size, QByteArray& value) const
{
    if (!has(offset, size))
        return false;
    // This constructor copies the bytes, so the value stays valid after the frame's buffer is
    // gone.
    value = QByteArray(reinterpret_cast<const char*>(m_bytes + offset), size);
    return true;
}

} // namespace crewlink
