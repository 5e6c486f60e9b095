#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/io/Socket.h"

#include <cstddef>
#include <cstdio>
#include <memory>

// The two loggers of the stack. Every line begins with the reporting function's name,
// given as the first "%s" argument of its format.
namespace dante {

struct aud_env;

// Levels of the environment logger; lower is more severe. A message of level L reaches a
// sink whose threshold T has T >= L.
enum : int {
    AUD_LOGLEVEL_NONE = 0,
    AUD_LOGLEVEL_CRITICAL = 1,
    AUD_LOGLEVEL_ERROR = 2,
    AUD_LOGLEVEL_WARNING = 3,
    AUD_LOGLEVEL_NOTICE = 4,
    AUD_LOGLEVEL_INFO = 5,
    AUD_LOGLEVEL_DEBUG = 6,
    AUD_LOGLEVEL_VERBOSE = 7,
};

// "None" ... "Verbose"; "Undef" for any other value.
const char* aud_log_level_name(int level);

enum aud_log_sink : int {
    AUD_LOG_SINK_NETWORK,
    AUD_LOG_SINK_STDOUT,
    AUD_LOG_SINK_STDERR,
    AUD_LOG_SINK_FILE,
    AUD_LOG_SINK_DEBUGGER,
    AUD_LOG_SINK_CALLBACK,
    AUD_LOG_SINK_COUNT,
};

// Timestamp mask bits: which sinks get the local time before each line.
enum : unsigned {
    AUD_LOG_TIMESTAMP_NETWORK = 0x01,
    AUD_LOG_TIMESTAMP_STDOUT = 0x02,
    AUD_LOG_TIMESTAMP_STDERR = 0x04,
    AUD_LOG_TIMESTAMP_FILE = 0x08,
    AUD_LOG_TIMESTAMP_DEBUGGER_CALLBACK = 0x10,
};

// (environment, timestamp or null, level, text, length)
using aud_log_callback = void (*)(aud_env* env, const char* timestamp, int level, const char* text,
    std::size_t length);

// The largest network log datagram.
inline constexpr std::size_t AUD_LOG_DATAGRAM_MAX = 1458;
inline constexpr std::size_t AUD_LOG_NETWORK_DESTINATIONS = 2;
inline constexpr std::size_t AUD_LOG_MESSAGE_SIZE = 16384;

struct aud_log_destination {
    aud_socket_t socket { AUD_SOCKET_INVALID };
    aud_sockaddr_in address {};
};

// The logging record of one environment. The sockets of the destinations stay the
// setter's: the log closes one only when the system says it is no socket any more.
struct aud_log {
    int threshold { AUD_LOGLEVEL_NOTICE };
    int sinkThreshold[AUD_LOG_SINK_COUNT] { AUD_LOGLEVEL_NONE, AUD_LOGLEVEL_NONE, AUD_LOGLEVEL_ERROR,
        AUD_LOGLEVEL_NONE, AUD_LOGLEVEL_NONE, AUD_LOGLEVEL_NONE };
    unsigned timestampMask { AUD_LOG_TIMESTAMP_STDOUT | AUD_LOG_TIMESTAMP_STDERR | AUD_LOG_TIMESTAMP_FILE };
    std::FILE* file { nullptr };
    aud_log_callback callback { nullptr };
    aud_log_destination network[AUD_LOG_NETWORK_DESTINATIONS];
    std::unique_ptr<char[]> buffer;
};

// Formats with the bounded formatter and hands the text to every sink that admits the
// level; nothing without an environment or above the overall threshold.
void aud_env_log(aud_env* env, int level, const char* format, ...);

// Process-wide logger: levels run the other way (higher is more severe).
enum : int {
    AUD_PLOG_NO_ERROR = 0,
    AUD_PLOG_DEBUG = 1,
    AUD_PLOG_INFO = 2,
    AUD_PLOG_NOTICE = 3,
    AUD_PLOG_WARNING = 4,
    AUD_PLOG_ERROR = 5,
    AUD_PLOG_CRITICAL = 6,
    AUD_PLOG_FATAL = 7,
};

enum : unsigned {
    AUD_PLOG_TO_STDOUT = 0x01,
    AUD_PLOG_TO_STDERR = 0x02,
    AUD_PLOG_TO_DEBUGGER = 0x04,
    AUD_PLOG_TO_NETWORK = 0x10,
    AUD_PLOG_TO_FILE = 0x20,
};

struct aud_process_log_settings {
    int threshold { AUD_PLOG_WARNING };
    int fileThreshold { AUD_PLOG_WARNING };
    int networkThreshold { AUD_PLOG_WARNING };
    unsigned sinks { AUD_PLOG_TO_STDERR };
    bool timestamps { false };
    std::FILE* file { nullptr };
    aud_log_destination network;
};

// The settings of the process-wide logger, to change before logging starts.
aud_process_log_settings& aud_process_log_settings_get();
const char* aud_process_log_level_name(int level);
void aud_process_log(int level, const char* format, ...);

} // namespace dante
