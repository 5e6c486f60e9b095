#include "dante/stack/io/Logging.h"

#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Format.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace dante {
namespace {

constexpr const char* kLevelNames[] = { "None", "Critical", "Error", "Warning", "Notice", "Info",
    "Debug", "Verbose" };
constexpr const char* kProcessLevelNames[] = { "No error", "Debug", "Info", "Notice", "Warning", "Error",
    "Critical error", "Fatal error" };

// "Mon dd hh:mm:ss " of the local time.
std::string timestamp()
{
    char text[AUD_TIME_TEXT_SIZE];
    aud_time_text(nullptr, text);
    char stamp[17];
    aud_snprintf(stamp, sizeof(stamp), "%15.15s ", text + 4);
    return stamp;
}

// A line for a stream: optional timestamp, the level's name, a space, the text and a
// newline unless the text has one.
void writeLine(std::FILE* stream, bool stamped, const char* levelName, const char* text)
{
    std::string line = stamped ? timestamp() : std::string();
    line += levelName;
    line += ' ';
    line += text;
    if (line.back() != '\n')
        line += '\n';
    std::fputs(line.c_str(), stream);
    std::fflush(stream);
}

void writeDebugger(aud_env* env, const char* levelName, const char* text, bool stamped)
{
    std::string line = stamped ? timestamp() : std::string();
    if (env && env->name)
        line += aud_asprintf("%s:%s:%s", env->name, levelName, text);
    else
        line += aud_asprintf("%s:%s", levelName, text);
    platform::debugOutput(line.c_str());
}

bool inUse(const aud_log_destination& destination)
{
    return destination.socket != AUD_SOCKET_INVALID;
}

void sendToNetwork(aud_env* env, aud_log& log, int level, const char* text)
{
    std::string prefix = (log.timestampMask & AUD_LOG_TIMESTAMP_NETWORK) ? timestamp() : std::string();
    prefix += ' ';
    prefix += aud_log_level_name(level)[0];
    prefix += ' ';
    std::size_t length = std::strlen(text);

    for (std::size_t i = 0; i < AUD_LOG_NETWORK_DESTINATIONS; ++i) {
        aud_log_destination& destination = log.network[i];
        if (!inUse(destination))
            continue;
        // The first datagram carries the prefix; the rest of a long text follows in
        // datagrams of text only.
        std::string first = prefix + std::string(text, std::min(length, AUD_LOG_DATAGRAM_MAX - prefix.size()));
        std::size_t sentText = first.size() - prefix.size();
        const char* data = first.data();
        std::size_t size = first.size();
        for (;;) {
            std::size_t sent = 0;
            aud_error_t result = aud_socket_sendto(destination.socket, data, size, &destination.address, &sent);
            if (result == AUD_SUCCESS && sent == 0)
                result = AUD_ERR_FAULT;
            if (result != AUD_SUCCESS) {
                char message[AUD_ERROR_MESSAGE_SIZE];
                aud_error_message(result, message);
                int descriptor = aud_socket_descriptor(destination.socket);
                if (result == AUD_ERR_NOTSOCK) {
                    aud_socket_close(&destination.socket);
                    aud_env_log(env, AUD_LOGLEVEL_ERROR,
                        "aud_log: bad network logging socket %d - network logging disabled: %s (%d)", descriptor,
                        message, result);
                    return;
                }
                char address[AUD_SOCKADDR_TEXT_SIZE];
                aud_sockaddr_to_text_with_port(&destination.address, address, sizeof(address));
                // Hidden meanwhile, so that the failure is not sent there again.
                aud_socket_t hidden = destination.socket;
                destination.socket = AUD_SOCKET_INVALID;
                aud_env_log(env, AUD_LOGLEVEL_NOTICE, "aud_log: network logging to %s (fd %d) failed: %s (%d)",
                    address, descriptor, message, result);
                destination.socket = hidden;
                break;
            }
            if (sentText >= length)
                break;
            data = text + sentText;
            size = std::min(length - sentText, AUD_LOG_DATAGRAM_MAX);
            sentText += size;
        }
    }
}

aud_process_log_settings g_processSettings;
bool g_processNetworkBusy = false;

int environmentLevelOf(int processLevel)
{
    switch (processLevel) {
    case AUD_PLOG_DEBUG:
        return AUD_LOGLEVEL_DEBUG;
    case AUD_PLOG_NO_ERROR:
    case AUD_PLOG_INFO:
        return AUD_LOGLEVEL_INFO;
    case AUD_PLOG_NOTICE:
        return AUD_LOGLEVEL_NOTICE;
    case AUD_PLOG_WARNING:
        return AUD_LOGLEVEL_WARNING;
    case AUD_PLOG_ERROR:
        return AUD_LOGLEVEL_ERROR;
    default:
        return AUD_LOGLEVEL_CRITICAL;
    }
}

} // namespace

const char* aud_log_level_name(int level)
{
    return level >= 0 && level <= AUD_LOGLEVEL_VERBOSE ? kLevelNames[level] : "Undef";
}

void aud_env_log(aud_env* env, int level, const char* format, ...)
{
    if (!env || !env->log || level > env->log->threshold)
        return;
    aud_log& log = *env->log;
    if (!log.buffer)
        log.buffer = std::make_unique<char[]>(AUD_LOG_MESSAGE_SIZE);
    // A sink's failure logs through here: the message of the line being written is kept.
    std::string text;
    {
        va_list arguments;
        va_start(arguments, format);
        aud_vsnprintf(log.buffer.get(), AUD_LOG_MESSAGE_SIZE, format, arguments);
        va_end(arguments);
        text = log.buffer.get();
    }
    const char* name = aud_log_level_name(level);
    auto admits = [&](aud_log_sink sink) { return log.sinkThreshold[sink] >= level; };
    if (admits(AUD_LOG_SINK_STDOUT))
        writeLine(stdout, log.timestampMask & AUD_LOG_TIMESTAMP_STDOUT, name, text.c_str());
    if (admits(AUD_LOG_SINK_STDERR))
        writeLine(stderr, log.timestampMask & AUD_LOG_TIMESTAMP_STDERR, name, text.c_str());
    if (admits(AUD_LOG_SINK_FILE) && log.file)
        writeLine(log.file, log.timestampMask & AUD_LOG_TIMESTAMP_FILE, name, text.c_str());
    bool stampOthers = log.timestampMask & AUD_LOG_TIMESTAMP_DEBUGGER_CALLBACK;
    if (admits(AUD_LOG_SINK_DEBUGGER))
        writeDebugger(env, name, text.c_str(), stampOthers);
    if (admits(AUD_LOG_SINK_CALLBACK) && log.callback) {
        std::string stamp = stampOthers ? timestamp() : std::string();
        log.callback(env, stampOthers ? stamp.c_str() : nullptr, level, text.c_str(), text.size());
    }
    if (admits(AUD_LOG_SINK_NETWORK))
        sendToNetwork(env, log, level, text.c_str());
}

aud_process_log_settings& aud_process_log_settings_get()
{
    return g_processSettings;
}

const char* aud_process_log_level_name(int level)
{
    return level >= 0 && level <= AUD_PLOG_FATAL ? kProcessLevelNames[level] : "Undef";
}

void aud_process_log(int level, const char* format, ...)
{
    aud_process_log_settings& settings = g_processSettings;
    if (level < settings.threshold)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::string text = aud_vasprintf(format, arguments);
    va_end(arguments);
    if (text.empty())
        return;
    const char* name = aud_process_log_level_name(level);

    auto writeStream = [&](std::FILE* stream) {
        std::string line = settings.timestamps ? timestamp() : std::string();
        line += aud_asprintf("%s: %s", name, text.c_str());
        if (line.back() != '\n')
            line += '\n';
        std::fputs(line.c_str(), stream);
        std::fflush(stream);
    };
    if (settings.sinks & AUD_PLOG_TO_STDOUT)
        writeStream(stdout);
    if (settings.sinks & AUD_PLOG_TO_STDERR)
        writeStream(stderr);
    if ((settings.sinks & AUD_PLOG_TO_FILE) && settings.file && level >= settings.fileThreshold)
        writeStream(settings.file);
    if (settings.sinks & AUD_PLOG_TO_DEBUGGER)
        writeDebugger(nullptr, aud_log_level_name(environmentLevelOf(level)), text.c_str(), false);
    if ((settings.sinks & AUD_PLOG_TO_NETWORK) && level >= settings.networkThreshold && inUse(settings.network)
        && !g_processNetworkBusy) {
        g_processNetworkBusy = true;
        std::string datagram = settings.timestamps ? timestamp() + " " : std::string();
        datagram += aud_asprintf("%c %s", name[0], text.c_str());
        datagram.resize(std::min<std::size_t>(datagram.size(), 4095));
        std::size_t sent = 0;
        aud_error_t result = aud_socket_sendto(settings.network.socket, datagram.data(), datagram.size(),
            &settings.network.address, &sent);
        if (result == AUD_SUCCESS && sent == 0)
            result = AUD_ERR_FAULT;
        if (result != AUD_SUCCESS) {
            char message[AUD_ERROR_MESSAGE_SIZE];
            aud_process_log(AUD_PLOG_NOTICE, "%s: network logging failed: %s (%d)", "log_socket",
                aud_error_message(result, message), result);
        }
        g_processNetworkBusy = false;
    }
}

} // namespace dante
