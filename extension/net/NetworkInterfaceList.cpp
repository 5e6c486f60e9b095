#include "extension/net/NetworkInterfaceList.h"

#include "base/core/thread/FLockGuard.h"
#include "extension/net/INetworkInterfaceSource.h"

using namespace Quillmark;

NetworkInterfaceList::NetworkInterfaceList(INetworkInterfaceSource& source)
    : m_source(source)
{
}

bool NetworkInterfaceList::build()
{
    FLockGuard guard(&m_lock);
    m_source.readInterfaces(m_records);
    return !m_records.empty();
}

bool NetworkInterfaceList::refresh()
{
    FLockGuard guard(&m_lock);
    std::vector<NetworkInterface> fresh;
    m_source.readInterfaces(fresh);
    bool same = fresh.size() == m_records.size();
    for (size_t i = 0; same && i < fresh.size(); ++i)
        same = containsId(fresh[i].interfaceId);
    if (same)
        return false;
    m_records = std::move(fresh);
    return true;
}

bool NetworkInterfaceList::containsId(uint64 interfaceId) const
{
    for (const NetworkInterface& record : m_records) {
        if (record.interfaceId == interfaceId)
            return true;
    }
    return false;
}

int32 NetworkInterfaceList::count()
{
    FLockGuard guard(&m_lock);
    return int32(m_records.size());
}

const NetworkInterface* NetworkInterfaceList::at(int32 index)
{
    FLockGuard guard(&m_lock);
    if (index < 0 || size_t(index) >= m_records.size())
        return nullptr;
    return &m_records[size_t(index)];
}

int32 NetworkInterfaceList::indexOf(uint64 interfaceId)
{
    FLockGuard guard(&m_lock);
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].interfaceId == interfaceId)
            return int32(i);
    }
    return -1;
}

String NetworkInterfaceList::currentInterfaceAddress()
{
    FLockGuard guard(&m_lock);
    const NetworkInterface* current = at(m_currentIndex);
    return current ? current->addressText : String();
}

String NetworkInterfaceList::currentInterfaceName()
{
    FLockGuard guard(&m_lock);
    const NetworkInterface* current = at(m_currentIndex);
    String name;
    name.assign(u"");
    if (current)
        name.assign(current->friendlyName);
    return name;
}

std::vector<NetworkInterface> NetworkInterfaceList::records()
{
    FLockGuard guard(&m_lock);
    return m_records;
}

int32 NetworkInterfaceList::currentIndex()
{
    FLockGuard guard(&m_lock);
    return m_currentIndex;
}

void NetworkInterfaceList::setCurrentIndex(int32 index)
{
    FLockGuard guard(&m_lock);
    m_currentIndex = index;
}
