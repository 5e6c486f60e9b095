/*
 * Holds a run of character data in one growable byte buffer whose fill counts a closing zero, so
 * the length is the fill less one and a fill of 0 stands for no data.
 */
#include "base/xml/document/ElementData.h"

#include "base/xml/writer/XmlEscaping.h"

namespace Quillmark {

namespace {

constexpr uint32 kGrowthStep = 64;

bool isBlank(uint8 byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

ElementData::ElementData(const void* bytes, uint32 length)
{
    // Most runs are short; the default step would give each one 4 KiB.
    m_data.setGrowthStep(kGrowthStep);
    setData(bytes, length);
}

bool ElementData::setData(const void* bytes, uint32 length)
{
    m_data.setFillSize(0);
    return appendData(bytes, length);
}

bool ElementData::appendData(const void* bytes, uint32 length)
{
    uint32 oldLength = getLength();
    // The first test keeps oldLength + length + 1 from wrapping; growing before the fill changes
    // leaves the data intact on failure.
    if (length > UINT32_MAX - oldLength - 1 || !m_data.grow(oldLength + length + 1))
        return false;
    // Drops the old zero so that new bytes follow the data: adding "cd" to "ab" takes the fill
    // from 3 to 2, then 5.
    m_data.setFillSize(oldLength);
    if (length)
        m_data.put(bytes, length);
    m_data.put(uint8(0));
    return true;
}

const char8* ElementData::getData() const
{
    if (m_data.getFillSize() == 0)
        return "";
    return reinterpret_cast<const char8*>(m_data.getData());
}

uint32 ElementData::getLength() const
{
    uint32 fill = m_data.getFillSize();
    return fill == 0 ? 0 : fill - 1;
}

bool ElementData::isWhitespace() const
{
    const uint8* bytes = m_data.getData();
    for (uint32 i = 0; i < getLength(); ++i) {
        if (!isBlank(bytes[i]))
            return false;
    }
    return true;
}

bool ElementData::write(IByteStream& stream) const
{
    Buffer text;
    if (!appendXmlText8(text, getData(), true))
        return false;
    return writeBytes(stream, text.getData(), text.getFillSize());
}

} // namespace Quillmark
