/*
 * Moves bytes between an operating system serial port and a ring, and keeps the store's port list
 * and port name in line with the ports that can be opened. The stored name decides what open uses,
 * so listing comes first and may replace that name. Received bytes go from the device to the ring
 * in receive, while writes go straight to the device. Calls answer 0 for success and 1 otherwise.
 */
#include "headamp/PRAM_COMPortWin.h"

#include "headamp/PRAM_CircularBuffer.h"
#include "headamp/PRAM_DataManager.h"

#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <vector>

using namespace Quillmark;

namespace PRAM {

PRAM_COMPortWin::PRAM_COMPortWin(PRAM_DataManager* dataManager)
    : m_dataManager(dataManager)
{
}

PRAM_COMPortWin::~PRAM_COMPortWin()
{
    close();
}

void PRAM_COMPortWin::startThread()
{
    PRAM_COMPort::startThread();
    enumeratePorts();
}

std::string PRAM_COMPortWin::configuredPort() const
{
    String name = m_dataManager ? m_dataManager->getPortName() : String();
    String narrow(name);
    narrow.toMultiByte();
    return narrow.narrowText() ? narrow.narrowText() : "";
}

int32 PRAM_COMPortWin::open()
{
    std::string path = configuredPort();
    if (path.empty() || !m_device.open(path))
        return 1;
    startRunning();
    return 0;
}

int32 PRAM_COMPortWin::close()
{
    stopRunning([this] { m_device.close(); });
    m_device.close();
    if (m_ring)
        m_ring->clear();
    return 0;
}

int32 PRAM_COMPortWin::write(const uint8* bytes, int32 count)
{
    if (!m_device.isOpen())
        return 1;
    // A negative count becomes 0 here; cast directly to size_t it would turn into a huge length.
    m_device.write(bytes, static_cast<std::size_t>(std::max(count, 0)));
    return 0;
}

int32 PRAM_COMPortWin::receive()
{
    if (!m_device.isOpen() || !m_ring)
        return 1;
    bool stored = false;
    uint8 chunk[kReadChunk];
    while (m_device.pending() > 0) {
        std::size_t got = m_device.read(chunk, sizeof chunk);
        if (got == 0)
            break;
        // store stands left of the || so that it runs for each chunk; the other way round, one
        // stored chunk would keep later ones from being stored.
        stored = m_ring->store(chunk, static_cast<int32>(got)) || stored;
    }
    return stored ? 0 : 1;
}

void PRAM_COMPortWin::enumeratePorts()
{
    if (!m_dataManager)
        return;
    m_dataManager->portList.removeAll();
    std::string configured = configuredPort();
    std::vector<std::string> candidates = platform::SerialPort::listPorts(m_sysRoot, m_devRoot, m_byIdRoot);
    // The configured path may be one the system does not list; it still has to pass the probe
    // below.
    if (!configured.empty() && std::find(candidates.begin(), candidates.end(), configured) == candidates.end())
        candidates.push_back(configured);
    bool configuredPresent = false;
    for (const std::string& candidate : candidates) {
        if (!platform::SerialPort::probe(candidate))
            continue;
        m_dataManager->portList.add(String(candidate.c_str()));
        configuredPresent = configuredPresent || candidate == configured;
    }
    if (configuredPresent || !m_dataManager->portNameValue)
        return;
    String first = m_dataManager->portList.count() > 0 ? m_dataManager->portList.at(0) : String();
    first.toWideString();
    // Set without notification: a notified change of this value makes the manager reopen the port,
    // which would list the ports again.
    m_dataManager->portNameValue->setTextNotify(first.wideText() ? first.wideText() : u"", false);
}

void PRAM_COMPortWin::setPortRoots(std::string sysRoot, std::string devRoot, std::string byIdRoot)
{
    m_sysRoot = std::move(sysRoot);
    m_devRoot = std::move(devRoot);
    m_byIdRoot = std::move(byIdRoot);
}

} // namespace PRAM
