#pragma once

#include <string>
#include <vector>

// A program run with its standard input and output on pipes, for tests that talk to an
// independent peer.
class ChildProcess {
public:
    // arguments[0] is looked up in PATH.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    // Closes the input and waits for the program to end.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool write(const std::string& text);
    void closeInput();
    // Reads until count bytes have come or the output ends.
    std::string read(size_t count);
    // The exit status, or -1 when the program did not end normally.
    int wait();

private:
    int m_pid { -1 };
    int m_input { -1 };
    int m_output { -1 };
};
