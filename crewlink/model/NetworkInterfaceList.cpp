#include "model/NetworkInterfaceList.h"

#include <QNetworkInterface>

#include <cstring>

namespace {

constexpr quint8 ReservedAddress[16] = { 0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfd };

// The adapter's 6-byte physical address packed big-endian; false for any other length.
bool parseMac(const QString& text, quint64& mac)
{
    const QStringList bytes = text.split(QLatin1Char(':'));
    if (bytes.size() != 6)
        return false;
    mac = 0;
    for (const QString& byte : bytes) {
        bool ok = false;
        const uint value = byte.toUInt(&ok, 16);
        if (!ok || value > 0xff)
            return false;
        mac = (mac << 8) | value;
    }
    return true;
}

std::unique_ptr<NetworkInterfaceEntry> entryFor(const QNetworkInterface& adapter, const QNetworkAddressEntry& address, quint64 mac)
{
    const QHostAddress ip = address.ip();
    if (address.isTemporary() || ip.protocol() != QAbstractSocket::IPv6Protocol)
        return nullptr;
    const Q_IPV6ADDR bytes = ip.toIPv6Address();
    if (std::memcmp(bytes.c, ReservedAddress, 16) == 0 || bytes.c[0] != 0xfe || bytes.c[1] != 0x80)
        return nullptr;
    auto entry = std::make_unique<NetworkInterfaceEntry>();
    std::memcpy(entry->address.data(), bytes.c, 16);
    entry->hostText = NetworkInterfaceList::hostTextOf(ip.toString().toLatin1());
    entry->description = adapter.humanReadableName();
    entry->friendlyName = adapter.name();
    entry->scopeId = quint32(adapter.index());
    entry->macAddress = mac;
    return entry;
}

}

NetworkInterfaceList::NetworkInterfaceList()
{
    interfaceListRefresh();
}

QByteArray NetworkInterfaceList::hostTextOf(const QByteArray& numericHost)
{
    const int percent = numericHost.indexOf('%');
    return percent < 0 ? numericHost : numericHost.left(percent);
}

bool NetworkInterfaceList::interfaceListRefresh()
{
    std::lock_guard locker(m_lock);
    m_entries.clear();
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        quint64 mac = 0;
        if (adapter.type() == QNetworkInterface::Loopback || !parseMac(adapter.hardwareAddress(), mac))
            continue;
        for (const QNetworkAddressEntry& address : adapter.addressEntries()) {
            if (auto entry = entryFor(adapter, address, mac))
                m_entries.push_back(std::move(entry));
        }
    }
    return !m_entries.empty();
}

void NetworkInterfaceList::interfaceListClear()
{
    std::lock_guard locker(m_lock);
    m_entries.clear();
}

int NetworkInterfaceList::interfaceListCount() const
{
    std::lock_guard locker(m_lock);
    return int(m_entries.size());
}

bool NetworkInterfaceList::interfaceListAt(int index, NetworkInterfaceEntry& entry) const
{
    std::lock_guard locker(m_lock);
    if (index < 0 || size_t(index) >= m_entries.size())
        return false;
    entry = *m_entries[size_t(index)];
    return true;
}

int NetworkInterfaceList::interfaceListFindByAddress(const quint8* address) const
{
    std::lock_guard locker(m_lock);
    if (address == nullptr)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (std::memcmp(m_entries[i]->address.data(), address, 16) == 0)
            return int(i);
    }
    return -1;
}

int NetworkInterfaceList::interfaceListFindByMac(quint64 macAddress) const
{
    std::lock_guard locker(m_lock);
    if (macAddress == 0)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->macAddress == macAddress)
            return int(i);
    }
    return -1;
}

const NetworkInterfaceEntry* NetworkInterfaceList::selected() const
{
    if (m_selectedIndex < 0 || size_t(m_selectedIndex) >= m_entries.size())
        return nullptr;
    return m_entries[size_t(m_selectedIndex)].get();
}

quint32 NetworkInterfaceList::interfaceListSelectedScope() const
{
    std::lock_guard locker(m_lock);
    const NetworkInterfaceEntry* entry = selected();
    return entry != nullptr ? entry->scopeId : 0;
}

QString NetworkInterfaceList::interfaceListSelectedName() const
{
    std::lock_guard locker(m_lock);
    const NetworkInterfaceEntry* entry = selected();
    return entry != nullptr ? entry->friendlyName : QString();
}

quint64 NetworkInterfaceList::interfaceListSelectedMac() const
{
    std::lock_guard locker(m_lock);
    const NetworkInterfaceEntry* entry = selected();
    return entry != nullptr ? entry->macAddress : 0;
}

int NetworkInterfaceList::interfaceListSelectedIndex() const
{
    std::lock_guard locker(m_lock);
    return m_selectedIndex;
}

void NetworkInterfaceList::interfaceListSelect(int index)
{
    std::lock_guard locker(m_lock);
    m_selectedIndex = index;
}
