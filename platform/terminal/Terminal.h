#pragma once

#include <cstddef>

// The standard streams as a text console: plain bytes when they are files or pipes, and a
// terminal (sizes, cursor) when they are one. Positions are zero-based columns and rows.
namespace platform {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// True when fd is an open descriptor.
bool isOpenDescriptor(int fd);
bool isTerminal(int fd);
// The terminal's columns and rows; false when fd is not a terminal.
bool terminalSize(int fd, int& columns, int& rows);
// Writes every byte, retrying after interruptions and short writes; false on failure.
bool writeAll(int fd, const char* bytes, std::size_t size);
// One byte; false at the end of input or on failure.
bool readByte(int fd, char& byte);
// Asks the terminal on output for its cursor position and reads the answer from input,
// which is switched to raw mode meanwhile. False when either is not a terminal or no
// answer came within a fifth of a second.
bool queryCursorPosition(int input, int output, int& column, int& row);

} // namespace platform
