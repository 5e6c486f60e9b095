#pragma once

#include "platform/tests/support/WatchedChild.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A simulator (sim_headamp unless another program is named) beside the test, a
// TestSupport::WatchedChild without a bound that keeps its output, whose lines a thread of
// its own keeps, each with its time, for the test to read at any time; commands go to its
// standard input.
// The destructor ends it as WatchedChild::stop does.
class HeadAmpProcess {
public:
    using Clock = std::chrono::steady_clock;

#ifdef QM_SIM_HEADAMP
    explicit HeadAmpProcess(std::vector<std::string> arguments)
        : HeadAmpProcess(QM_SIM_HEADAMP, std::move(arguments))
    {
    }
#endif
    HeadAmpProcess(const char* program, std::vector<std::string> arguments)
        : m_child(withProgram(program, std::move(arguments)), TestSupport::WatchedChild::kNoBound, {},
            TestSupport::WatchedChild::kKept)
        , m_reader([this] { readLines(); })
    {
    }
    ~HeadAmpProcess()
    {
        m_child.stop();
        m_reader.join();
    }
    HeadAmpProcess(const HeadAmpProcess&) = delete;
    HeadAmpProcess& operator=(const HeadAmpProcess&) = delete;

    void send(const std::string& line) { m_child.write(line); }
    struct Line {
        std::string text;
        Clock::time_point time;
    };
    std::vector<Line> lines()
    {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    // The requests the units took, in order, as hex text.
    std::vector<std::string> requests()
    {
        std::vector<std::string> found;
        for (const Line& line : lines()) {
            if (line.text.rfind("rx ", 0) == 0)
                found.push_back(line.text.substr(3));
        }
        return found;
    }

private:
    static std::vector<std::string> withProgram(const char* program, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), program);
        return arguments;
    }
    // Keeps each whole line until the program has ended; a line left unended for
    // WatchedChild::kReadWaitMs, or at the end, is kept as it stands.
    void readLines()
    {
        for (;;) {
            std::string line = m_child.nextLine();
            const bool ended = line.empty() || line.back() != '\n';
            if (!ended)
                line.pop_back();
            if (!line.empty()) {
                std::lock_guard guard(m_lock);
                m_lines.push_back({ line, Clock::now() });
            }
            if (ended && !m_child.running())
                return;
        }
    }

    TestSupport::WatchedChild m_child;
    std::mutex m_lock;
    std::vector<Line> m_lines;
    std::thread m_reader;
};
