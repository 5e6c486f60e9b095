#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace hostsim {

// What the modules did to the host, one line per event in the order they came: every
// write into the host's objects and settings, every command added, removed and run, every
// private instance made and destroyed, and every alert with its answer. Each line keeps the
// time it was added at.
class HostRecord {
public:
    using Clock = std::chrono::steady_clock;

    // Adds line as one line: its control characters are written out (printable).
    void add(std::string line)
    {
        m_lines.push_back(isPrintable(line) ? std::move(line) : printable(line));
        m_times.push_back(Clock::now());
    }
    const std::vector<std::string>& lines() const { return m_lines; }
    // When each line was added, line by line.
    const std::vector<Clock::time_point>& times() const { return m_times; }
    // Whether a line equals line.
    bool contains(const std::string& line) const;
    void clear()
    {
        m_lines.clear();
        m_times.clear();
    }

    // text with each control character written as "\xHH", so that it stays on one line.
    static std::string printable(const std::string& text);
    // Whether text has no control character.
    static bool isPrintable(const std::string& text);

private:
    std::vector<std::string> m_lines;
    std::vector<Clock::time_point> m_times;
};

} // namespace hostsim
