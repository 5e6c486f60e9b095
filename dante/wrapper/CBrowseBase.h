#pragma once

#include "dante/stack/browse/Browse.h"
#include "dante/wrapper/CSockets.h"

#include <cstdint>

// The wrapper of the browse object: all seven service types on the networks the
// interface object names, with the socket set its pump waits on.
namespace Dante::Browsing {

class CBrowseBase {
public:
    CBrowseBase() = default;
    virtual ~CBrowseBase();
    CBrowseBase(const CBrowseBase&) = delete;
    CBrowseBase& operator=(const CBrowseBase&) = delete;

    // Creates the browse object; NOMEMORY or its error.
    int start(dante::aud_env* env);
    // The networks to browse: one or two interface indexes.
    void setInterfaces(const int* indexes, std::size_t count);
    // Starts browsing with them and refreshes the socket set.
    int startBrowsing();
    // One pass over the ready sockets; next gets the deadline.
    int processBrowse(const dante::aud_socket_set* ready, dante::aud_utime_t* next);
    // Asks the DNS-SD library to check the device's adverts again (ad-hoc network only:
    // NOTSUPPORTED in a managed domain, NOTINITIALISED before start).
    int reconfirmDevice(const dante::db_browse_device* node);
    CSockets& browseSockets() { return m_sockets; }
    dante::db_browse* browse() const { return m_browse; }

protected:
    virtual void nodeChanged(const dante::db_node* node, int change) = 0;
    void stopBrowse();

private:
    static void nodeCallback(void* user, const dante::db_node* node, int change);
    static void socketsCallback(dante::db_browse* browse);

    dante::db_browse* m_browse = nullptr;
    dante::db_browse_config m_config {};
    CSockets m_sockets;
};

} // namespace Dante::Browsing
