#pragma once

// Result codes of the stack: every operation answers one of them.
namespace dante {

using aud_error_t = int;

enum : aud_error_t {
    AUD_SUCCESS = 0,
    AUD_ERR_DONE = 1,
    AUD_ERR_SYSTEM = 2,
    AUD_ERR_INVALIDPARAMETER = 3,
    AUD_ERR_INVALIDDATA = 4,
    AUD_ERR_INVALIDSTATE = 5,
    AUD_ERR_NOMEMORY = 6,
    AUD_ERR_INTERRUPTED = 7,
    AUD_ERR_TRUNCATED = 8,
    AUD_ERR_NOTSUPPORTED = 9,
    AUD_ERR_TIMEDOUT = 10,
    AUD_ERR_NOTFOUND = 11,
    AUD_ERR_DNSSDFAIL = 12,
    AUD_ERR_RANGE = 13,
    AUD_ERR_POLICY = 14,
    AUD_ERR_VERSION = 15,
    AUD_ERR_ACCES = 16,
    AUD_ERR_ADDRINUSE = 17,
    AUD_ERR_ADDRNOTAVAIL = 18,
    AUD_ERR_AFNOSUPPORT = 19,
    AUD_ERR_ALREADY = 20,
    AUD_ERR_BADF = 21,
    AUD_ERR_CONNABORTED = 22,
    AUD_ERR_CONNREFUSED = 23,
    AUD_ERR_CONNRESET = 24,
    AUD_ERR_DESTADDRREQ = 25,
    AUD_ERR_FAULT = 26,
    AUD_ERR_HOSTUNREACH = 27,
    AUD_ERR_INPROGRESS = 28,
    AUD_ERR_ISCONN = 29,
    AUD_ERR_MFILE = 30,
    AUD_ERR_MSGSIZE = 31,
    AUD_ERR_NETDOWN = 32,
    AUD_ERR_NETRESET = 33,
    AUD_ERR_NETUNREACH = 34,
    AUD_ERR_NOBUFS = 35,
    AUD_ERR_NODATA = 36,
    AUD_ERR_NODEV = 37,
    AUD_ERR_NOPROTOOPT = 38,
    AUD_ERR_NORECOVERY = 39,
    AUD_ERR_NOTCONN = 40,
    AUD_ERR_NOTINITIALISED = 41,
    AUD_ERR_NOTSOCK = 42,
    AUD_ERR_PROTONOSUPPORT = 43,
    AUD_ERR_PROTOTYPE = 44,
    AUD_ERR_SHUTDOWN = 45,
    AUD_ERR_SOCKTNOSUPPORT = 46,
    AUD_ERR_TRYAGAIN = 47,
    AUD_ERR_NOTRUNNING = 48,
};

// Size of the buffer that aud_error_message writes into.
inline constexpr int AUD_ERROR_MESSAGE_SIZE = 513;

// The code's name ("NODEV") or text ("no such device"); null for a code outside the table.
const char* aud_error_name(aud_error_t error);
const char* aud_error_text(aud_error_t error);

// Writes the code as a sentence into buffer (AUD_ERROR_MESSAGE_SIZE bytes) and returns
// buffer: "success", the last system error for SYSTEM, else "text: (0x0025=NAME)".
char* aud_error_message(aud_error_t error, char* buffer);

// The code of an errno value; SYSTEM for one without a counterpart. The value is kept as
// the last system error of the calling thread.
aud_error_t aud_error_from_system(int systemError);
// The errno value that the last SYSTEM result of this thread came from (0 before any).
int aud_last_system_error();

} // namespace dante
