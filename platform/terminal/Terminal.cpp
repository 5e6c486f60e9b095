/*
 * Wraps the POSIX descriptor calls a console needs: descriptor checks, the window size, byte
 * transfers that survive signals, and a cursor query. The query combines the others: it changes
 * the input terminal's mode, sends a request through writeAll, parses the reply that arrives
 * through readByte, and puts the mode back. No state is kept between calls, and failures come back
 * as false.
 */
#include "platform/terminal/Terminal.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kAnswerTimeoutMs = 200;
// ESC [ row ; column R, at most "\x1b[99999;99999R".
constexpr std::size_t kMaxAnswer = 16;

// Reads one byte of a terminal's answer, waiting at most the answer timeout.
bool readAnswerByte(int fd, char& byte)
{
    pollfd waiting { fd, POLLIN, 0 };
    if (poll(&waiting, 1, kAnswerTimeoutMs) <= 0)
        return false;
    return readByte(fd, byte);
}

// Parses ESC [ row ; column R from the input into zero-based values.
bool readPositionAnswer(int fd, int& column, int& row)
{
    char byte = 0;
    // Bytes ahead of the escape, such as keys typed earlier, are consumed and dropped.
    do {
        if (!readAnswerByte(fd, byte))
            return false;
    } while (byte != '\x1b');
    // The extra zeroed element keeps the text terminated for sscanf even when 16 bytes arrive
    // without an R.
    char answer[kMaxAnswer + 1] = {};
    std::size_t length = 0;
    while (length < kMaxAnswer && readAnswerByte(fd, byte)) {
        answer[length++] = byte;
        if (byte == 'R')
            break;
    }
    int oneBasedRow = 0;
    int oneBasedColumn = 0;
    if (std::sscanf(answer, "[%d;%dR", &oneBasedRow, &oneBasedColumn) != 2)
        return false;
    // The terminal counts from one: "[5;12R" gives row 4 and column 11.
    row = oneBasedRow - 1;
    column = oneBasedColumn - 1;
    return true;
}

} // namespace

bool isOpenDescriptor(int fd)
{
    return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

bool isTerminal(int fd)
{
    return fd >= 0 && isatty(fd) == 1;
}

bool terminalSize(int fd, int& columns, int& rows)
{
    winsize size {};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0)
        return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, so that the loop cannot spin without progress.
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool readByte(int fd, char& byte)
{
    while (true) {
        ssize_t got = read(fd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1;
    }
}

bool queryCursorPosition(int input, int output, int& column, int& row)
{
    if (!isTerminal(input) || !isTerminal(output))
        return false;
    termios saved {};
    if (tcgetattr(input, &saved) != 0)
        return false;
    termios raw = saved;
    // The answer ends in R, not in a newline, so line buffering would hold it back; echo would
    // print it on the screen.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(input, TCSANOW, &raw) != 0)
        return false;
    bool answered = writeAll(output, "\x1b[6n", 4) && readPositionAnswer(input, column, row);
    // Reached after a failed query as well, because the line above returns nothing early.
    tcsetattr(input, TCSANOW, &saved);
    return answered;
}

} // namespace platform
