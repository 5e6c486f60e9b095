/*
 * Ties the ring and the polling thread to a device that subclasses supply.
 */
#include "headamp/PRAM_COMPort.h"

#include "headamp/COMPortThread.h"
#include "headamp/PRAM_CircularBuffer.h"

using namespace Quillmark;

namespace PRAM {

PRAM_COMPort::PRAM_COMPort() = default;

PRAM_COMPort::~PRAM_COMPort() = default;

void PRAM_COMPort::onPoll()
{
    receive();
}

void PRAM_COMPort::startThread()
{
    m_ring = std::make_unique<PRAM_CircularBuffer>();
    m_thread = std::make_unique<COMPortThread>(this);
}

int32 PRAM_COMPort::readFrame(uint8* buffer, int32 size)
{
    // Before startThread there is no ring, which reads as 0 bytes.
    return m_ring ? m_ring->read(buffer, size) : 0;
}

void PRAM_COMPort::startRunning()
{
    // A thread made by startThread serves the first opening; once started it is replaced.
    if (!m_thread || m_thread->isStarted())
        m_thread = std::make_unique<COMPortThread>(this);
    m_thread->start();
}

void PRAM_COMPort::stopRunning(const std::function<void()>& wake)
{
    if (!m_thread)
        return;
    m_thread->stop();
    // The second wait has no time limit, so wake must get a blocked receive to return.
    if (!m_thread->waitDone(kStopWaitMilliseconds)) {
        wake();
        m_thread->waitDone(-1);
    }
}

} // namespace PRAM
