#pragma once

#include <string>
#include <vector>

namespace hostsim {

// What the modules did to the host, one line per event in the order they came: every
// write into the host's objects and settings, every command added, removed and run, every
// private instance made and destroyed, and every alert with its answer.
class HostRecord {
public:
    // Adds line as one line: its control characters are written out (printable).
    void add(const std::string& line) { m_lines.push_back(printable(line)); }
    const std::vector<std::string>& lines() const { return m_lines; }
    // Whether a line equals line.
    bool contains(const std::string& line) const;
    void clear() { m_lines.clear(); }

    // text with each control character written as "\xHH", so that it stays on one line.
    static std::string printable(const std::string& text);

private:
    std::vector<std::string> m_lines;
};

} // namespace hostsim
