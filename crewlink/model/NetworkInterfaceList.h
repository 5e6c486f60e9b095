#pragma once

#include "model/NetworkInterfaceEntry.h"

#include <memory>
#include <mutex>
#include <vector>

// The host's IPv6 link-local interfaces and the one in use. Read from every thread;
// each operation holds the list's lock and copies out what it answers.
class NetworkInterfaceList {
public:
    NetworkInterfaceList();

    bool interfaceListRefresh();
    void interfaceListClear();
    int interfaceListCount() const;
    // A copy of the entry at the index; false when there is none.
    bool interfaceListAt(int index, NetworkInterfaceEntry& entry) const;
    int interfaceListFindByAddress(const quint8* address) const;
    int interfaceListFindByMac(quint64 macAddress) const;
    quint32 interfaceListSelectedScope() const;
    QString interfaceListSelectedName() const;
    quint64 interfaceListSelectedMac() const;
    int interfaceListSelectedIndex() const;
    void interfaceListSelect(int index);

    // The part of a numeric address text before its "%" scope suffix.
    static QByteArray hostTextOf(const QByteArray& numericHost);

private:
    const NetworkInterfaceEntry* selected() const;

    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<NetworkInterfaceEntry>> m_entries;
    int m_selectedIndex = 0;
};
