#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A virtual X server of its own for a test program: Xvfb on a free display (it picks one
// and tells it), with one 24-bit screen of the size asked and any further arguments
// ("-extension", "MIT-SHM" to go without shared memory). It listens on its abstract socket
// alone, never on a socket file in /tmp/.X11-unix, so that what lies there (another server's
// file, or a dead one of the same number) cannot take its clients; a helper program that does
// not try the abstract socket first connects to it itself. While it runs, $DISPLAY names
// it and $XAUTHORITY an empty file, so that no client reads the user's, and the framework's
// modal dialogs and alerts answer by script on it, as no user is there to answer them
// (platform::XConnection::kModalAnswersVariable). It is stopped and waited for when the
// object goes, and it stops when the thread that made it ends (make it on the main thread).
class XvfbServer {
public:
    XvfbServer(int width = 1280, int height = 1024, const std::vector<std::string>& arguments = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is not installed or did not start: tests skip then.
    bool isRunning() const { return m_pid > 0 && !m_display.empty(); }
    // ":N"
    const std::string& display() const { return m_display; }

    // Runs a shell command against the server and answers what it wrote to its output.
    std::string run(const std::string& command) const;

private:
    void start(int width, int height, const std::vector<std::string>& arguments);
    void stop();

    int m_pid = -1;
    std::string m_display;
};

} // namespace TestSupport
