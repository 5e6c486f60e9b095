#pragma once

#include "base/core/thread/FLock.h"
#include "extension/net/NetworkInterface.h"

#include <vector>

class INetworkInterfaceSource;

// The usable network interfaces in the order the system lists them, and which of them is
// current. Every operation takes the list's lock; callers that read the count and then
// records hold it around both (it may be taken again by the same thread).
class NetworkInterfaceList {
public:
    // source must outlive the list.
    explicit NetworkInterfaceList(INetworkInterfaceSource& source);
    NetworkInterfaceList(const NetworkInterfaceList&) = delete;
    NetworkInterfaceList& operator=(const NetworkInterfaceList&) = delete;

    // Fills the list from the system; true when it holds at least one interface.
    bool build();
    // Reads the system's interfaces again and takes them when their count or their ids
    // differ from the list's; true when the list was replaced. The current index stays.
    bool refresh();

    Quillmark::int32 count();
    // The record at index, or null. Valid while the caller holds the lock, or until the
    // list is next replaced.
    const NetworkInterface* at(Quillmark::int32 index);
    // The index of the first record with the id, or -1.
    Quillmark::int32 indexOf(Quillmark::uint64 interfaceId);
    // The friendly name of the current record; empty when the index is out of range.
    Quillmark::String currentInterfaceName();
    // The address text of the current record; empty when the index is out of range.
    Quillmark::String currentInterfaceAddress();
    // A copy of the records.
    std::vector<NetworkInterface> records();

    Quillmark::int32 currentIndex();
    void setCurrentIndex(Quillmark::int32 index);

    Quillmark::FLock& lock() { return m_lock; }

private:
    bool containsId(Quillmark::uint64 interfaceId) const;

    INetworkInterfaceSource& m_source;
    std::vector<NetworkInterface> m_records;
    Quillmark::int32 m_currentIndex { 0 };
    Quillmark::FLock m_lock { "NetworkInterfaceList" };
};
