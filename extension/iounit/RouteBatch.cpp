/*
 * Packs route records into one fixed buffer and passes it to the sender whenever it fills up or
 * finish is called.
 */
#include "extension/iounit/RouteBatch.h"

#include "platform/system/Assert.h"

#include <bit>
#include <utility>

using namespace Quillmark;

namespace RUX {

namespace {

void put16(uint8* at, uint32 value)
{
    at[0] = uint8(value >> 8);
    at[1] = uint8(value);
}

void put32(uint8* at, uint32 value)
{
    put16(at, value >> 16);
    put16(at + 2, value);
}

} // namespace

RouteBatch::RouteBatch(Sender send)
    : m_send(std::move(send))
{
    QM_ASSERT(m_send, "a route batch needs its unit's sender");
}

void RouteBatch::add(int32 source, int32 destination, double gain)
{
    // The count's place stays free in front: record 2 starts at byte 4 + 2 * 8 = 20.
    uint8* record = m_bytes.data() + kCountLength + m_count * kRecordLength;
    put16(record, uint32(source));
    put16(record + 2, uint32(destination));
    put32(record + 4, std::bit_cast<uint32>(float(gain)));
    if (++m_count == kMaxRecords)
        sendBatch();
}

bool RouteBatch::finish()
{
    if (m_count > 0)
        sendBatch();
    return m_allSent;
}

void RouteBatch::sendBatch()
{
    put32(m_bytes.data(), uint32(m_count));
    // A failed batch is not kept for another try; its failure stays in m_allSent, which is not set
    // back.
    if (!m_send(m_bytes.data(), uint32(kCountLength + m_count * kRecordLength)))
        m_allSent = false;
    m_count = 0;
}

} // namespace RUX
