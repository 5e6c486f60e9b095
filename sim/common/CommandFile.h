#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// One line of a simulated peer's command file: the first word names the command, the words
// after it are its values.
struct CommandLine {
    std::string name;
    // The text after the name and one space.
    std::string rest;
    // The values as numbers, decimal or 0x hex (a leading minus wraps around, so that a
    // signed value reads back by a cast); empty when a word is no number.
    std::vector<std::uint64_t> numbers;

    static CommandLine parse(const std::string& line);
};

// The longest line of a command file.
constexpr std::size_t kMostCommandLine = 64 * 1024;

// Reads a command file as its lines come (a FIFO works: lines written later are read when
// they arrive) and hands each non-empty line to run, until the file ends or stop is set;
// empty then. Else what the file should be, which ended the reading: as Options::unreadable
// says it when it cannot be opened or a read fails ("a file or FIFO to read (Input/output
// error)"), "lines of at most kMostCommandLine bytes" at a longer line.
std::string runCommandFile(
    const std::string& path, const std::atomic<bool>& stop, const std::function<void(const std::string&)>& run);

} // namespace sim
