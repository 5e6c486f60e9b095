#pragma once

class NetworkSetup;

// The owner of the network setup that follows the system's interface changes: the
// communication core. The change handler runs on the watch's thread and calls it there.
class INetworkInterfaceFollower {
public:
    // Null before the network started.
    virtual NetworkSetup* networkSetup() = 0;
    // The interface list was replaced: the presence senders, then the workgroup sessions,
    // follow it.
    virtual void interfacesReplaced() = 0;

protected:
    ~INetworkInterfaceFollower() = default;
};
