#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/io/Interfaces.h"

#include <cstddef>

// Lookups shared by the stack's clients: host names, interfaces by index or name, and the
// text of address lists for log lines.
namespace dante {

// The first IPv4 UDP address of host and service. Lookup failures: NOMEMORY,
// INVALIDPARAMETER, NOTSUPPORTED (family or type), NOTFOUND (service), NODATA (host),
// TRYAGAIN, FAULT (no recovery), else the system error.
aud_error_t aud_host_lookup(const char* host, const char* service, aud_sockaddr_in* out);

// The interface of that index; NOTFOUND when none has it.
aud_error_t aud_interface_by_index(aud_env* env, int index, aud_interface* out);
// The first loopback interface; NOTFOUND when there is none.
aud_error_t aud_interface_localhost(aud_env* env, aud_interface* out);

enum : unsigned {
    AUD_CONFIGURED_BY_INDEX = 0x01,
    AUD_CONFIGURED_BY_NAME = 0x02,
    AUD_CONFIGURED_RESOLVED = 0x03,
};

// An interface the application names by index or by name.
struct aud_configured_interface {
    unsigned flags;
    int index;
    char name[AUD_INTERFACE_NAME_SIZE];
};

// Fills in the name of entries given by index and the index of those given by name, and
// marks both resolved; an entry that matches no interface has its flags cleared.
// INVALIDPARAMETER without entries, NOTFOUND when the system lists no interface.
aud_error_t aud_interfaces_resolve(aud_env* env, aud_configured_interface* entries, std::size_t count);

struct aud_address_port {
    std::uint32_t address; // network order
    std::uint16_t port;
};
// "[a.b.c.d:port,a.b.c.d:port]"; "[]" for none. Answers buffer.
char* aud_address_list_text(const aud_address_port* list, std::size_t count, char* buffer, std::size_t size);

} // namespace dante
