/*
 * Turns errno values into the stack's result codes, and result codes into names, texts and
 * messages. One table indexed by code backs the name and text lookups, and the message formatter
 * builds on both. An errno value with no code of its own becomes SYSTEM and is kept in a
 * per-thread variable, which the formatter reads back when handed SYSTEM. A SYSTEM code therefore
 * has to be formatted on the thread that converted it, before that thread converts another
 * unmapped value.
 */
#include "dante/stack/support/Error.h"

#include "dante/stack/support/Format.h"
#include "platform/system/SystemError.h"

#include <cerrno>
#include <iterator>

namespace dante {
namespace {

// A row does not hold its code: its position is the code. Inserting or moving a row without the
// same change to the enum gives every code in between the wrong name and text.
struct ErrorEntry {
    const char* name;
    const char* text;
};

// Indexed by code.
constexpr ErrorEntry kErrors[] = {
    { "SUCCESS", "success" },
    { "DONE", "operation done" },
    { "SYSTEM", "system-specific error" },
    { "INVALIDPARAMETER", "invalid parameter" },
    { "INVALIDDATA", "invalid data" },
    { "INVALIDSTATE", "invalid state" },
    { "NOMEMORY", "out of memory" },
    { "INTERRUPTED", "interrupted" },
    { "TRUNCATED", "message truncated" },
    { "NOTSUPPORTED", "operation not supported" },
    { "TIMEDOUT", "operation timed out" },
    { "NOTFOUND", "object or item not found" },
    { "DNSSDFAIL", "DNS-SD system failed" },
    { "RANGE", "data out of range" },
    { "POLICY", "administrative policy violation" },
    { "VERSION", "unsupported version" },
    { "ACCES", "access" },
    { "ADDRINUSE", "address in use" },
    { "ADDRNOTAVAIL", "address not available" },
    { "AFNOSUPPORT", "address family not supported" },
    { "ALREADY", "operation already in progress" },
    { "BADF", "bad file" },
    { "CONNABORTED", "connection aborted" },
    { "CONNREFUSED", "connection refused" },
    { "CONNRESET", "connection reset" },
    { "DESTADDRREQ", "destination address required" },
    { "FAULT", "fault" },
    { "HOSTUNREACH", "host unreachable" },
    { "INPROGRESS", "operation in progress" },
    { "ISCONN", "socket already connected" },
    { "MFILE", "too many open files" },
    { "MSGSIZE", "message too long" },
    { "NETDOWN", "network down" },
    { "NETRESET", "network reset" },
    { "NETUNREACH", "network unreachable" },
    { "NOBUFS", "no buffers" },
    { "NODATA", "no data" },
    { "NODEV", "no such device" },
    { "NOPROTOOPT", "protocol not available" },
    { "NORECOVERY", "non-recoverable error" },
    { "NOTCONN", "not connected" },
    { "NOTINITIALISED", "not initialised" },
    { "NOTSOCK", "not a socket" },
    { "PROTONOSUPPORT", "unsupported protocol" },
    { "PROTOTYPE", "wrong protocol type for socket" },
    { "SHUTDOWN", "socket has shut down" },
    { "SOCKTNOSUPPORT", "socket type not supported" },
    { "TRYAGAIN", "try again" },
    { "NOTRUNNING", "not running" },
};

// The one bounds check for the table, shared by the name and text lookups. The last valid code is
// 48 (NOTRUNNING); 49 and negative codes give null.
const ErrorEntry* entryOf(aud_error_t error)
{
    // The size is cast to the signed code type so that both comparisons are signed.
    if (error < 0 || error >= static_cast<aud_error_t>(std::size(kErrors)))
        return nullptr;
    return &kErrors[error];
}

// One per thread, so a failure on one thread cannot replace the value another is about to report.
thread_local int t_lastSystemError = 0;

} // namespace

const char* aud_error_name(aud_error_t error)
{
    const ErrorEntry* entry = entryOf(error);
    return entry ? entry->name : nullptr;
}

const char* aud_error_text(aud_error_t error)
{
    const ErrorEntry* entry = entryOf(error);
    return entry ? entry->text : nullptr;
}

// Output longer than 512 characters is cut to leave room for the terminator.
char* aud_error_message(aud_error_t error, char* buffer)
{
    if (error == AUD_SUCCESS) {
        aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "success");
    } else if (error == AUD_ERR_SYSTEM) {
        // The number inside SYSTEM says nothing about the cause, so the text comes from the errno
        // value saved by aud_error_from_system.
        std::string text = platform::errorText(t_lastSystemError);
        aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "System error: %s: (0x%04x)", text.c_str(),
            t_lastSystemError);
    } else {
        // Code 37 gives "no such device: (0x0025=NODEV)".
        aud_snprintf(buffer, AUD_ERROR_MESSAGE_SIZE, "%s: (0x%04x=%s)", aud_error_text(error),
            error, aud_error_name(error));
    }
    return buffer;
}

// Several errno values may share one code, so the mapping cannot be reversed. Only the default
// branch saves the value; success and mapped errors leave the previously saved one in place.
aud_error_t aud_error_from_system(int systemError)
{
    switch (systemError) {
    case 0:
        return AUD_SUCCESS;
    case EINTR:
        return AUD_ERR_INTERRUPTED;
    case EINVAL:
        return AUD_ERR_INVALIDPARAMETER;
    case ENOMEM:
        return AUD_ERR_NOMEMORY;
    case ETIMEDOUT:
        return AUD_ERR_TIMEDOUT;
    case EACCES:
    case EPERM:
        return AUD_ERR_ACCES;
    case EADDRINUSE:
        return AUD_ERR_ADDRINUSE;
    case EADDRNOTAVAIL:
        return AUD_ERR_ADDRNOTAVAIL;
    case EAFNOSUPPORT:
        return AUD_ERR_AFNOSUPPORT;
    case EALREADY:
        return AUD_ERR_ALREADY;
    case EBADF:
        return AUD_ERR_BADF;
    case ECONNABORTED:
        return AUD_ERR_CONNABORTED;
    case ECONNREFUSED:
        return AUD_ERR_CONNREFUSED;
    case ECONNRESET:
        return AUD_ERR_CONNRESET;
    case EDESTADDRREQ:
        return AUD_ERR_DESTADDRREQ;
    case EFAULT:
        return AUD_ERR_FAULT;
    case EHOSTUNREACH:
        return AUD_ERR_HOSTUNREACH;
    case EINPROGRESS:
        return AUD_ERR_INPROGRESS;
    case EISCONN:
        return AUD_ERR_ISCONN;
    case EMFILE:
    // The per-process and the system-wide limit on open files are reported alike.
    case ENFILE:
        return AUD_ERR_MFILE;
    case EMSGSIZE:
        return AUD_ERR_MSGSIZE;
    case ENETDOWN:
        return AUD_ERR_NETDOWN;
    case ENETRESET:
        return AUD_ERR_NETRESET;
    case ENETUNREACH:
        return AUD_ERR_NETUNREACH;
    case ENOBUFS:
        return AUD_ERR_NOBUFS;
    case ENODEV:
        return AUD_ERR_NODEV;
    case ENOPROTOOPT:
        return AUD_ERR_NOPROTOOPT;
    case ENOTCONN:
        return AUD_ERR_NOTCONN;
    case ENOTSOCK:
        return AUD_ERR_NOTSOCK;
    case EOPNOTSUPP:
        return AUD_ERR_NOTSUPPORTED;
    case EPROTONOSUPPORT:
        return AUD_ERR_PROTONOSUPPORT;
    case EPROTOTYPE:
        return AUD_ERR_PROTOTYPE;
    case ESHUTDOWN:
    // Writing to a pipe or socket whose other end is closed counts as a shutdown too.
    case EPIPE:
        return AUD_ERR_SHUTDOWN;
    case ESOCKTNOSUPPORT:
        return AUD_ERR_SOCKTNOSUPPORT;
    // On Linux EWOULDBLOCK equals EAGAIN, so it lands here as well; a case label of its own would
    // be a duplicate there.
    case EAGAIN:
        return AUD_ERR_TRYAGAIN;
    default:
        // Saved before returning, since the SYSTEM code alone cannot carry the value.
        t_lastSystemError = systemError;
        return AUD_ERR_SYSTEM;
    }
}

int aud_last_system_error()
{
    return t_lastSystemError;
}

} // namespace dante
