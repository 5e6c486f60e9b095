#pragma once

class NetworkInterfaceList;
struct PresenceRecord;

// Where the presence listener delivers what it hears: the document.
class PresenceReceiver {
public:
    virtual ~PresenceReceiver() = default;

    // Called on the listener's thread for every presence datagram.
    virtual bool onPresence(const PresenceRecord& record) = 0;
    // The interfaces on which the listener joins the all-nodes group.
    virtual const NetworkInterfaceList& interfaceList() const = 0;
};
