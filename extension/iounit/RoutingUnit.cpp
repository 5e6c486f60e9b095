/*
 * Hides from callers which of two device classes sits at a unit index. at() looks the device up
 * and keeps it in one of two pointers, and the other methods branch on the rack pointer alone,
 * taking the interface when it is null. Those that reach the device therefore need a unit whose
 * exists() is true. Inputs are turned into record sources and outputs into record destinations,
 * and only the rack's numbers are shifted on the way.
 */
#include "extension/iounit/RoutingUnit.h"

#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/ITQ64D_MADI_Device.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace RUX {

namespace {

// The rack's lowest output index whose patch entry is the port, or -1.
int32 outputIndexOf(ITQ16D_Device* rack, int32 port)
{
    // Entries are compared rather than taken in order, so the patch may list them in any order:
    // with 5 → 3 and 2 → 3, port 3 gives 2.
    int32 lowest = -1;
    for (const auto& entry : rack->outputPatch()) {
        const bool onRack = entry.key >= 0 && entry.key < RoutingUnit::kRackChannels;
        if (onRack && entry.value == port && (lowest == -1 || entry.key < lowest))
            lowest = entry.key;
    }
    return lowest;
}

} // namespace

RoutingUnit RoutingUnit::at(int32 index)
{
    QM_ASSERT(index >= 0 && index < kUnitCount, "a unit index is 0 to 7");
    RoutingUnit unit;
    unit.m_index = index;
    const int32 key = IoUnits::kFirstDeviceKey + index;
    unit.m_rack = IoUnits::rackAt(key);
    // The interface is asked for only when no rack answered, so at most one of the two pointers is
    // set.
    if (!unit.m_rack && IoUnits::registry())
        unit.m_madi = static_cast<VAMO::ITQ64D_MADI_Device*>(
            IoUnits::registry()->queryDevice(VAMO::ITQ64D_MADI_Device::iid, key));
    return unit;
}

String RoutingUnit::name() const
{
    QM_ASSERT(exists(), "a unit to name");
    return unitDanteName(m_rack ? m_rack->getDevice() : m_madi->getDevice());
}

bool RoutingUnit::sourceOfInput(int32 input, int32& source) const
{
    source = -1;
    const bool found = m_rack ? m_rack->danteChannelForPort(input, &source) : m_madi->danteChannelForPort(input, &source);
    // Only a found channel is converted. A -1 left by a miss would otherwise look like a real
    // source: 15 on the rack at index 1.
    if (found)
        source = sourceOfChannel(source);
    return found;
}

int32 RoutingUnit::sourceOfChannel(int32 channel) const
{
    // Channel 3 of the rack at index 2 is source 16 × 2 + 3 = 35; on an interface it stays 3.
    return m_rack ? kRackChannels * m_index + channel : channel;
}

void RoutingUnit::destinations(int32 output, std::vector<int32>& found) const
{
    if (m_rack) {
        const int32 outputIndex = outputIndexOf(m_rack, output);
        if (outputIndex >= 0)
            rackDestinations(outputIndex, output, found);
        return;
    }
    TxPortList routes;
    m_madi->collectDanteChannels(output, routes);
    // The collected routes belong to this method, which frees each one once its number is copied.
    for (TxPortObject* route : routes) {
        found.push_back(route->number);
        delete route;
    }
}

void RoutingUnit::rackDestinations(int32 outputIndex, int32 transmit, std::vector<int32>& found) const
{
    QM_ASSERT(m_rack, "rack destinations of a rack");
    TxPortList routes;
    m_rack->collectDanteChannels(transmit, routes, nullptr);
    for (TxPortObject* route : routes) {
        // The base comes from the receiving device's name: with base 32, output index 5 becomes
        // destination 37. A route with base -1 adds nothing but is still freed.
        const int32 base = rackChannelBase(route->name);
        if (base != -1)
            found.push_back(outputIndex + base);
        delete route;
    }
}

bool RoutingUnit::send(const uint8* bytes, uint32 length) const
{
    return m_rack ? m_rack->sendDirectMonitorCommand(bytes, length) : m_madi->sendDirectMonitorCommand(bytes, length);
}

bool RoutingUnit::isFullResendPending() const
{
    return m_rack ? m_rack->isResendPending() : m_madi->isFullResendPending();
}

void RoutingUnit::clearFullResend() const
{
    if (m_rack)
        m_rack->clearResendPending();
    else
        m_madi->clearFullResend();
}

} // namespace RUX
