/*
 * Tests two separate loggers: the one attached to an aud_env, with file, callback and network
 * sinks, and the process-wide one with its global settings. A line goes to a sink when its level
 * passes the thresholds, and the tests read it back from a temporary file, a Captured object or a
 * UDP socket. The fixture switches off stderr and timestamps, so whole lines can be compared
 * exactly.
 */
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/io/Socket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace dante;

namespace {

struct Captured {
    std::vector<std::string> lines;
    std::vector<int> levels;
    static void callback(aud_env* env, const char*, int level, const char* text, std::size_t length)
    {
        // The callback has no context argument of its own, so the object is found through
        // env->userData, which SetUp must have pointed at a Captured.
        auto* self = static_cast<Captured*>(env->userData);
        self->levels.push_back(level);
        self->lines.emplace_back(text, length);
    }
};

std::string contentOf(std::FILE* file)
{
    // Flushing and rewinding let the same stream be read back. Reading ends at the end of the
    // file, so later log lines are appended and the next call returns the old and new text
    // together.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // c is an int so that EOF stays distinct from a byte of value 0xFF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

class LoggingTest : public testing::Test {
protected:
    void SetUp() override
    {
        env.log = &log;
        env.userData = &captured;
        log.sinkThreshold[AUD_LOG_SINK_STDERR] = AUD_LOGLEVEL_NONE;
        log.timestampMask = 0;
    }
    aud_log log;
    aud_env env;
    Captured captured;
};

} // namespace

TEST_F(LoggingTest, ThresholdsSelectTheSinks)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    log.file = file;
    log.callback = Captured::callback;
    log.threshold = AUD_LOGLEVEL_WARNING;
    log.sinkThreshold[AUD_LOG_SINK_FILE] = AUD_LOGLEVEL_WARNING;
    // The callback threshold is stricter than the file's: the Warning line reaches the file alone,
    // the Error line reaches both.
    log.sinkThreshold[AUD_LOG_SINK_CALLBACK] = AUD_LOGLEVEL_ERROR;

    aud_env_log(&env, AUD_LOGLEVEL_DEBUG, "%s: hidden %d", "f", 1);
    EXPECT_EQ(contentOf(file), "") << "Debug under Warning thresholds writes nothing";
    EXPECT_TRUE(captured.lines.empty());

    aud_env_log(&env, AUD_LOGLEVEL_WARNING, "%s: ends with a newline\n", "f");
    aud_env_log(&env, AUD_LOGLEVEL_ERROR, "%s: no newline %S", "g", u"\u00e9");
    // The file gets the level name in front and exactly one line break, added just where the text
    // lacks it. The callback gets the text without either.
    EXPECT_EQ(contentOf(file), "Warning f: ends with a newline\nError g: no newline \u00e9\n");
    EXPECT_EQ(captured.lines, (std::vector<std::string> { "g: no newline \u00e9" }));

    aud_env_log(nullptr, AUD_LOGLEVEL_CRITICAL, "%s", "no environment");
    EXPECT_STREQ(aud_log_level_name(7), "Verbose");
    EXPECT_STREQ(aud_log_level_name(8), "Undef");
    std::fclose(file);
}

TEST_F(LoggingTest, LongLinesLeaveInDatagramsOfAtMost1458Bytes)
{
    aud_socket_t collector = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&collector), AUD_SUCCESS);
    aud_sockaddr_in address;
    aud_sockaddr_from_address(&address, 0x0100007F, 0);
    ASSERT_EQ(aud_socket_bind(collector, &address), AUD_SUCCESS);
    // Binding to port 0 lets the system choose a port; address must be read back before it is
    // given to the logger as the destination.
    ASSERT_EQ(aud_socket_local_address(collector, &address), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_create_udp(&log.network[1].socket), AUD_SUCCESS);
    log.network[1].address = address;
    log.sinkThreshold[AUD_LOG_SINK_NETWORK] = AUD_LOGLEVEL_INFO;

    std::string text(3000, 'x');
    text[0] = 'a';
    text.back() = 'z';
    aud_env_log(&env, AUD_LOGLEVEL_WARNING, "%s", text.c_str());

    // Without this the last receive would wait for more data; now the empty socket ends the loop
    // with an error code.
    aud_socket_set_nonblocking(collector, true);
    std::string received;
    std::vector<std::size_t> sizes;
    char buffer[2048];
    for (std::size_t got = 0; aud_socket_recv(collector, buffer, sizeof(buffer), &got) == AUD_SUCCESS;) {
        sizes.push_back(got);
        received.append(buffer, got);
    }
    // The prefix " W " and 3000 characters make 3003 bytes, that is 1458 + 1458 + 87. The prefix
    // stands in the first datagram only, so joining the pieces restores the line.
    EXPECT_EQ(sizes, (std::vector<std::size_t> { 1458, 1458, 87 }));
    EXPECT_EQ(received, " W " + text);

    aud_socket_close(&log.network[1].socket);
    aud_socket_close(&collector);
}

TEST(ProcessLog, LevelsRunTheOtherWayAndTheFileHasItsThreshold)
{
    aud_process_log_settings& settings = aud_process_log_settings_get();
    // The settings are shared by the whole process, so they are saved here and put back at the
    // end, when the file they point to has been closed.
    aud_process_log_settings saved = settings;
    std::FILE* file = std::tmpfile();
    settings.sinks = AUD_PLOG_TO_FILE;
    settings.file = file;
    settings.threshold = AUD_PLOG_INFO;
    settings.fileThreshold = AUD_PLOG_WARNING;
    aud_process_log(AUD_PLOG_DEBUG, "%s: below the threshold", "dt");
    aud_process_log(AUD_PLOG_NOTICE, "%s: below the file's", "dt");
    aud_process_log(AUD_PLOG_ERROR, "%s: kept", "dt");
    // An empty text writes no line, not even at the Fatal level.
    aud_process_log(AUD_PLOG_FATAL, "%s", "");
    EXPECT_EQ(contentOf(file), "Error: dt: kept\n");
    std::fclose(file);
    settings = saved;
}
