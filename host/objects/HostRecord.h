#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace hostsim {

// What the modules did to the host, one line per event in the order they came: every
// write into the host's objects and settings, every command added, removed and run, every
// private instance made and destroyed, and every alert with its answer. Each line keeps the
// time it was added at.
//
// The record keeps the newest kKeptLines lines and drops older ones, oldest first: a host
// whose faders move writes a line for every value they set, many a second, which it need
// not keep for ever. Lines are numbered from the first one added since the record was made
// or cleared, so that a reader of new lines keeps its place while old ones go.
class HostRecord {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kKeptLines = std::size_t(1) << 17;

    // Adds line as one line: its control characters are written out (printable).
    void add(std::string line);
    // The kept lines, oldest first; the reference holds until the next call of add or clear.
    const std::vector<std::string>& lines() const;
    // How many lines were added since the record was made or cleared, the dropped ones too:
    // the number the next line gets.
    std::size_t added() const { return m_dropped + m_lines.size(); }
    // The number of the oldest line still kept.
    std::size_t firstKept() const { return m_dropped; }
    // The kept line of the number (firstKept() to added() - 1) and when it was added; an
    // empty line and the clock's epoch for another number.
    const std::string& line(std::size_t number) const;
    Clock::time_point time(std::size_t number) const;
    // Whether a kept line equals line.
    bool contains(const std::string& line) const;
    void clear();

    // text with each control character written as "\xHH", so that it stays on one line.
    static std::string printable(const std::string& text);
    // Whether text has no control character.
    static bool isPrintable(const std::string& text);

private:
    bool isKept(std::size_t number) const { return number >= m_dropped && number < added(); }

    struct Line {
        std::string text;
        Clock::time_point time;
    };

    // The kept lines in a deque: a record that grows moves none of them, so that no add
    // copies the whole record into new memory.
    std::deque<Line> m_lines;
    std::size_t m_dropped { 0 };
    // Counts the adds and clears, so that lines() makes its list again only after a change.
    std::size_t m_changes { 0 };
    mutable std::vector<std::string> m_listed;
    mutable std::size_t m_listedAt { 0 };
};

} // namespace hostsim
