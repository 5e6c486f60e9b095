/*
 * Covers line reading and deferred writing in the console base class, and the bytes that
 * FStdConsole sends to a pipe, to a pseudo-terminal or nowhere. FStdConsole takes an output and an
 * input descriptor, with -1 for none, and adds control sequences only when the output is a
 * terminal. Deferred text takes another path: it waits in the shared FMessenger and reaches
 * write() when messages are dispatched, so tests using it must leave that queue empty for the next
 * one.
 */
#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/console/FStdConsole.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <algorithm>

using namespace Quillmark;

namespace {

// Keeps what is written and reads from a scripted input.
class RecordingConsole : public FConsole {
public:
    explicit RecordingConsole(std::u16string input = {})
        : m_input(std::move(input))
    {
    }

    int32 write(const char16* text) override
    {
        written += text;
        return static_cast<int32>(std::char_traits<char16>::length(text));
    }
    char16 readChar() override
    {
        // A 0 marks the end of the input, and line reading stops on it.
        if (m_next >= m_input.size())
            return 0;
        return m_input[m_next++];
    }

    std::u16string written;

private:
    std::u16string m_input;
    size_t m_next = 0;
};

// A pipe whose ends close with it.
struct Pipe {
    // Uses EXPECT because the fatal ASSERT macros return from the function and do not compile in a
    // constructor.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe()
    {
        closeWriter();
        close(fds[0]);
    }
    void closeWriter()
    {
        // The exchange leaves -1 behind, so the destructor can call this again after drain()
        // without closing a descriptor twice.
        if (fds[1] >= 0)
            close(std::exchange(fds[1], -1));
    }
    std::string drain()
    {
        // The writing end has to be closed first, or read() would block after the last byte and
        // never report the end. Nothing can be written through this pipe afterwards.
        closeWriter();
        std::string bytes;
        char buffer[256];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }
    int reader() const { return fds[0]; }
    int writer() const { return fds[1]; }
    int fds[2] = { -1, -1 };
};

// A pseudo-terminal of 80 columns and 24 rows.
struct Terminal {
    Terminal()
    {
        winsize size {};
        size.ws_col = 80;
        size.ws_row = 24;
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    }
    ~Terminal()
    {
        close(slave);
        close(master);
    }
    // The next count bytes that arrive at the master side; fewer when none come for a
    // few seconds.
    std::string output(size_t count)
    {
        std::string bytes;
        char buffer[256];
        pollfd waiting { master, POLLIN, 0 };
        while (bytes.size() < count && poll(&waiting, 1, 5000) > 0) {
            // Asks for no more than is still missing, so bytes of later output stay in the
            // terminal for the next call.
            ssize_t n = read(master, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }
    // Reads just as many bytes as the expected text has, so a passing check never sits out the
    // timeout.
    std::string expect(const std::string& bytes) { return output(bytes.size()); }
    int master = -1;
    int slave = -1;
};

} // namespace

TEST(ConsoleTest, ColorIndexesMakeTheCharacterAttribute)
{
    FStdConsole console(-1, -1);
    // The attribute holds the foreground in its low four bits and the background in the next four.
    // Foreground 13 gives 12, background 18 adds 1 * 16 for 28, which is 0x1C, and swapping the
    // halves gives 0xC1.
    EXPECT_EQ(console.getAttribute(), 7);
    console.setForeground(13);
    EXPECT_EQ(console.getAttribute(), 12);
    console.setBackground(18);
    EXPECT_EQ(console.getAttribute(), 28);
    console.swapColors();
    EXPECT_EQ(console.getAttribute(), 0xC1);

    // Color indexes are not the bits themselves, and those outside the table, such as 27 and -1,
    // fall back to 0.
    const std::pair<int32, uint16> bits[] = { { 0, 0 }, { 1, 15 }, { 2, 7 }, { 11, 7 }, { 12, 4 },
        { 14, 4 }, { 16, 10 }, { 17, 2 }, { 19, 9 }, { 22, 13 }, { 23, 5 }, { 25, 14 },
        { 26, 6 }, { 27, 0 }, { -1, 0 } };
    for (auto [index, expected] : bits)
        EXPECT_EQ(FStdConsole::colorBits(index), expected) << index;
}

TEST(ConsoleTest, PlainOutputGetsUtf8WithoutControlSequences)
{
    Pipe pipe;
    FStdConsole console(pipe.writer(), -1);
    console.setForeground(13);
    // The return value counts UTF-16 units, not bytes or characters: one each for the two letters
    // and two for the surrogate pair, while seven bytes go out.
    EXPECT_EQ(console.write(u"a\u00e4\U0001F600"), 4);
    EXPECT_EQ(console.printf(u"%d-%s", 42, u"x"), 4);
    console.newLine();
    // On a pipe, clearing and positioning must leave no bytes. The size and cursor queries
    // overwrite the caller's point with 0, 0.
    console.clear();
    console.setCursorPosition(Point(3, 4));
    Point size(9, 9);
    console.getSize(size);
    EXPECT_EQ(size, Point(0, 0));
    Point cursor(9, 9);
    console.getCursorPosition(cursor);
    EXPECT_EQ(cursor, Point(0, 0));
    EXPECT_FALSE(console.isCursorVisible());
    EXPECT_EQ(pipe.drain(), "a\xc3\xa4\xf0\x9f\x98\x80"
                            "42-x\n");
}

TEST(ConsoleTest, WithoutOutputNothingIsWritten)
{
    FStdConsole console(-1, -1);
    EXPECT_EQ(console.write(u"abc"), 0);
    EXPECT_EQ(console.printf(u"%d", 1), 0);
    EXPECT_EQ(console.readChar(), 0);
    EXPECT_TRUE(console.isAvailable());

    // With only write() and readChar() supplied, the remaining answers are the base class's own:
    // not available, cursor visible, and a size query that leaves the point as it was.
    RecordingConsole abstract;
    EXPECT_FALSE(abstract.isAvailable());
    EXPECT_TRUE(abstract.isCursorVisible());
    Point size(5, 6);
    abstract.getSize(size);
    EXPECT_EQ(size, Point(5, 6));
}

TEST(ConsoleTest, LinesEndAtCarriageReturnsAndLineFeeds)
{
    // The line feed after a carriage return belongs to the same line end, or the second call would
    // return an empty line. The end of input closes "cd" without any line end.
    RecordingConsole scripted(u"ab\r\ncd");
    String line;
    EXPECT_EQ(scripted.readLine(line), 2);
    EXPECT_EQ(std::u16string(line.wideText()), u"ab");
    EXPECT_EQ(scripted.readLine(line), 2);
    EXPECT_EQ(std::u16string(line.wideText()), u"cd");
    EXPECT_EQ(scripted.readLine(line), 0);

    Pipe pipe;
    // The byte 0xFF cannot occur in UTF-8 and becomes U+FFFD, without ending the line or harming
    // its neighbours.
    std::string input = "one\r\ntwo\n\xc3\xa4\xf0\x9f\x98\x80\xff\n";
    ASSERT_EQ(write(pipe.writer(), input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // Closing the writer lets the fourth read meet the end of input and give an empty line; with
    // the pipe open it would block.
    pipe.closeWriter();
    FStdConsole console(-1, pipe.reader());
    const std::u16string expected[] = { u"one", u"two", u"\u00e4\U0001F600\uFFFD", u"" };
    for (const auto& text : expected) {
        console.readLine(line);
        EXPECT_EQ(std::u16string(line.wideText()), text);
    }
}

TEST(ConsoleTest, TerminalGetsColorsCursorAndSize)
{
    Terminal terminal;
    FStdConsole console(terminal.slave, terminal.slave);
    Point size;
    console.getSize(size);
    EXPECT_EQ(size, Point(80, 24));

    // With the default colors the text goes out bare. Once colors are set, they are sent before
    // each text and reset after it.
    console.write(u"plain");
    EXPECT_EQ(terminal.expect("plain"), "plain");
    console.setForeground(13);
    console.setBackground(20);
    console.write(u"red");
    std::string red = "\x1b[91;44mred\x1b[0m";
    EXPECT_EQ(terminal.expect(red), red);

    // Rows and columns count from 0 here but from 1 in the terminal, so row 3 becomes 4. The
    // colors precede the erase so that the cleared line takes the background.
    console.clearLine(3);
    std::string cleared = "\x1b[4;1H\x1b[91;44m\x1b[2K\x1b[0m";
    EXPECT_EQ(terminal.expect(cleared), cleared);
    // The terminal wants the row first: x 9 and y 2 become "3;10".
    console.setCursorPosition(Point(9, 2));
    console.showCursor(false);
    EXPECT_FALSE(console.isCursorVisible());
    console.setCursorSize(2);
    console.setCursorSize(7);
    std::string cursor = "\x1b[3;10H\x1b[?25l\x1b[2 q";
    EXPECT_EQ(terminal.expect(cursor), cursor);

    // The terminal's answer waits in the input before the question is asked.
    ASSERT_EQ(write(terminal.master, "\x1b[5;10R", 7), 7);
    Point position;
    console.getCursorPosition(position);
    // The answer names row 5 and column 10, which is x 9 and y 4 when counted from 0.
    EXPECT_EQ(position, Point(9, 4));
    std::string asked;
    // Searches byte by byte because other output, such as the terminal's echo of the answer, may
    // come before the query. An empty read after the timeout ends the loop.
    while (asked.find("\x1b[6n") == std::string::npos) {
        std::string more = terminal.output(1);
        if (more.empty())
            break;
        asked += more;
    }
    EXPECT_NE(asked.find("\x1b[6n"), std::string::npos);
}

TEST(ConsoleTest, DeferredTextIsWrittenWhenMessagesAreDispatched)
{
    FMessenger* messenger = FMessenger::instance();
    ASSERT_NE(messenger, nullptr);
    OPtr<RecordingConsole> console = adoptRef(new RecordingConsole);
    console->writeDeferred(u"first ");
    // Null and empty text are accepted and add nothing to the output.
    console->writeDeferred(nullptr);
    console->writeDeferred(u"");
    IConsoleOutput* output = nullptr;
    ASSERT_EQ(console->queryInterface(IConsoleOutput::iid, reinterpret_cast<void**>(&output)),
        kResultOk);
    EXPECT_EQ(output->writeText8("second"), kResultOk);
    // The query added a reference, which has to be given back here.
    output->release();
    EXPECT_TRUE(console->written.empty());
    messenger->dispatchMessages();
    EXPECT_EQ(console->written, u"first second");

    // A message of another name returns 0 as not handled. One with the console's own name but no
    // text in it is an error and returns -1.
    FMessage other("Other");
    EXPECT_EQ(console->handleMessage(other), 0);
    FMessage bare("DeferWrite");
    EXPECT_EQ(console->handleMessage(bare), -1);
}

TEST(ConsoleTest, DestroyedConsoleDropsItsDeferredText)
{
    FMessenger* messenger = FMessenger::instance();
    auto* console = new RecordingConsole;
    console->writeDeferred(u"lost");
    EXPECT_TRUE(messenger->isPending(static_cast<FObject*>(console), nullptr));
    // This drops the last reference. The dying console must withdraw its pending message, or the
    // dispatch below would call into a destroyed object.
    console->release();
    // No receiver is named here, so the check covers messages for others too and relies on earlier
    // tests having left none.
    EXPECT_FALSE(messenger->isPending(nullptr, nullptr));
    messenger->dispatchMessages();
}
