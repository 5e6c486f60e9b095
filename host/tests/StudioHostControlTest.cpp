#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The shell lines that define "await COMMAND...", which runs COMMAND until it succeeds while
// the host started last runs, for up to a minute (a host built with the sanitizers starts
// slowly on a busy machine), and wait so for its socket "$SOCKET". A host that ended first,
// or a minute that passed, ends the script with 1, naming how the host ended and what it
// printed last (to folder's host.out).
std::string waitForSocket(const TestSupport::TemporaryFolder& folder)
{
    return "host=$!\n"
           "await() {\n"
           "    tries=0\n"
           "    until \"$@\"; do\n"
           "        state=$(cut -d' ' -f3 /proc/$host/stat 2>/dev/null)\n"
           "        if [ -z \"$state\" ] || [ \"$state\" = Z ]; then\n"
           "            wait $host\n"
           "            echo \"studio-host ended with status $? before: $*; its last output:\" >&2\n"
           "            tail -n 8 '"
        + folder.at("host.out")
        + "' >&2\n"
          "            exit 1\n"
          "        fi\n"
          "        [ $tries -lt 1200 ] || { echo \"not within a minute: $*\" >&2; kill $host; exit 1; }\n"
          "        tries=$((tries + 1))\n"
          "        sleep 0.05\n"
          "    done\n"
          "}\n"
          "await [ -S \"$SOCKET\" ]\n";
}

// Runs studio-host with its control socket in folder and its options, lets peer (a shell
// command that talks to the socket "$SOCKET") send its lines and answers what the peer
// printed. A peer that fails ends the host, which it would have told to quit.
std::string talkToStudioHost(const TestSupport::TemporaryFolder& folder, const std::string& peer,
    const std::string& options = "")
{
    const std::string script = "SOCKET='" + folder.at("control") + "'\n'" QM_STUDIO_HOST "' " + options
        + " --control \"$SOCKET\" '" QM_HOST_TEST_MODULE "' > '" + folder.at("host.out") + "' 2>&1 &\n"
        + waitForSocket(folder) + peer + " > '" + folder.at("replies") + "' || kill $host\nwait\n";
    EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), 0);
    return TestSupport::readFile(folder.at("replies"));
}

// A peer that sends lines to the socket "$SOCKET", ends its side and prints every reply.
std::string socketPeer(const std::string& lines)
{
    return "python3 -c '\n"
           "import socket, sys\n"
           "s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)\n"
           "s.connect(sys.argv[1])\n"
           "s.sendall(sys.argv[2].encode())\n"
           "s.shutdown(socket.SHUT_WR)\n"
           "out = b\"\"\n"
           "while True:\n"
           "    chunk = s.recv(4096)\n"
           "    if not chunk: break\n"
           "    out += chunk\n"
           "sys.stdout.write(out.decode())\n"
           "' \"$SOCKET\" '"
        + lines + "'";
}

TEST(StudioHostControl, AnswersTheLineCommandsOfAPeer)
{
    if (TestSupport::runProgram("/bin/sh", { "-c", "command -v socat" }, {}, "/") != 0)
        GTEST_SKIP() << "socat is not installed";
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        "printf 'get Project/sampleRate\\r\\nset Project/sampleRate 96000\\nget Project/sampleRate\\n"
        "pump 5\\nget Test Idle\\nset Settings/Rux ModalDialog/Rux ModalDialog Show 1\\nfly\\ndump\\nquit\\n'"
        " | socat -t 10 - UNIX-CONNECT:\"$SOCKET\"");
    EXPECT_EQ(replies,
        "48000\n"
        "ok\n"
        "96000\n"
        "ok\n"
        "3\n"
        "ok\n"
        "error unknown command\n"
        "Test Idle = 3\n"
        "Project\n"
        "  sampleRate = 96000\n"
        "  Objects\n"
        "AudioSystem\n"
        "Settings\n"
        "  Rux ModalDialog\n"
        "    Rux ModalDialog Show = 1\n"
        "State\n"
        "Mixer\n"
        "PLX Mixer\n"
        "PLX Control Room\n"
        "  Channels\n"
        "    ControlRoomChannel\n"
        "    HeadphoneChannel\n"
        "Host Test Setup\n"
        "Record\n"
        "  instance create Host Test Setup\n"
        "  command add Host Test/Hello\n"
        "  set Project/sampleRate = 96000\n"
        "  set Test Idle = 1\n"
        "  command run Host Test/Hello\n"
        "  set Test Idle = 2\n"
        "  set Test Idle = 3\n"
        "  set Settings/Rux ModalDialog/Rux ModalDialog Show = 1\n"
        "\n"
        "ok\n");
    EXPECT_NE(TestSupport::readFile(folder.at("host.out")).find("vendor \"Quillmark Tests\""), std::string::npos);
}

TEST(StudioHostControl, ClosesAConnectionWhoseLineIsTooLong)
{
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        "python3 -c '\n"
        "import socket, sys\n"
        "def talk(data):\n"
        "    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)\n"
        "    s.connect(sys.argv[1])\n"
        "    s.sendall(data)\n"
        "    s.shutdown(socket.SHUT_WR)\n"
        "    out = b\"\"\n"
        "    while True:\n"
        "        chunk = s.recv(4096)\n"
        "        if not chunk: break\n"
        "        out += chunk\n"
        "    s.close()\n"
        "    sys.stdout.write(out.decode())\n"
        "talk(b\"get \" + b\"x\" * 5000 + b\"\\nget Project/sampleRate\\n\")\n"
        "talk(b\"get Project/sampleRate\\nquit\\n\")\n"
        "' \"$SOCKET\"");
    EXPECT_EQ(replies, "error line too long\n48000\nok\n");
}

// The demonstration's mixer: 16 channels whose volume and colour the peer sets.
TEST(StudioHostControl, LoadsTheDemoMixerWhoseChannelsThePeerSets)
{
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        socketPeer("volume Lead Vox -10\ncolour Kick 00FF00\nvolume Nobody 0\ndump\nquit\n"),
        "--demo-mixer");
    EXPECT_EQ(replies.rfind("ok\nok\nerror no such channel\n", 0), 0u) << replies;
    const std::size_t mixer = replies.find("\nMixer\n");
    ASSERT_NE(mixer, std::string::npos);
    EXPECT_NE(replies.find("  Kick\n", mixer), std::string::npos);
    EXPECT_NE(replies.find("  Delay\n", mixer), std::string::npos);
    EXPECT_NE(replies.find("  Objects\n    Drums\n      Kick\n      Snare\n      Hi-Hat\n      Toms\n    Bass\n"), std::string::npos)
        << "the drums are in their track folder";
    EXPECT_NE(replies.find("  value Mixer/Lead Vox/volume = "), std::string::npos);
    EXPECT_NE(replies.find("  value Mixer/Kick/colorspec = green\n"), std::string::npos);
}

// The demonstration's project file: its channels, folders, marker track and control room in
// the tree, with the monitors that "monitor" switches; a file with a fault ends the host
// with the line it could not take.
TEST(StudioHostControl, LoadsTheDemonstrationsProjectFile)
{
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        socketPeer("monitor 2\nmonitor 3\ndump\nquit\n"),
        "--project '" QM_DEMO_PROJECT "'");
    EXPECT_EQ(replies.rfind("ok\nerror no such monitor\n", 0), 0u) << replies;
    EXPECT_NE(replies.find("  Objects\n    Drums\n      Kick\n      Snare\n      Hi-Hat\n      Toms\n    Bass\n"),
        std::string::npos)
        << replies;
    EXPECT_NE(replies.find("    Spare\n    Arrangement\n    Tempo\n"), std::string::npos) << replies;
    EXPECT_NE(replies.find("    StudioChannel\n"), std::string::npos) << replies;

    TestSupport::writeFile(folder.at("bad.studio"), "folder Drums\nchannel Kick; colour red\n");
    const std::string script = "'" QM_STUDIO_HOST "' --project '" + folder.at("bad.studio") + "' '" QM_HOST_TEST_MODULE "' 2> '" + folder.at("err") + "'";
    EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), 2);
    EXPECT_NE(TestSupport::readFile(folder.at("err")).find("line 2: a colour is six or eight hexadecimal digits"),
        std::string::npos);
}

// Without "Mixer": the tree has the other mixer objects but not it, and a mixer value is not
// found; with the demonstration's mixer or a project file the option is refused.
TEST(StudioHostControl, LeavesTheMixerOutOfTheTree)
{
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        socketPeer("get Mixer/selected\ndump\nquit\n"),
        "--no-mixer");
    EXPECT_EQ(replies.rfind("error no such attribute\n", 0), 0u) << replies;
    EXPECT_EQ(replies.find("\nMixer\n"), std::string::npos) << replies;
    EXPECT_NE(replies.find("\nPLX Mixer\n"), std::string::npos) << replies;
    for (const char* other : { "--demo-mixer", "--project x.studio" }) {
        const std::string script = "'" QM_STUDIO_HOST "' --no-mixer " + std::string(other) + " '" QM_HOST_TEST_MODULE "' 2> '" + folder.at("err") + "'";
        EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), 2) << other;
        EXPECT_NE(TestSupport::readFile(folder.at("err")).find("--no-mixer goes with neither"), std::string::npos)
            << other;
    }
}

// Playing the product "Tessly", the host has the ADR controller, whose values and tracks the
// peer sets; another product has none.
TEST(StudioHostControl, PlaysTheProductWithTheADRController)
{
    TestSupport::TemporaryFolder folder;
    const std::string replies = talkToStudioHost(folder,
        socketPeer("adr review 1\nget ADR/review\nadr ADRGuideTrack Kick\nadr close\nadr review 0\nquit\n"),
        "--demo-mixer --application Tessly");
    EXPECT_EQ(replies, "ok\n1\nok\nok\nerror the host has no ADR controller\nok\n");
    const std::string other = talkToStudioHost(folder, socketPeer("adr review 1\nquit\n"), "--application Lumbra");
    EXPECT_EQ(other, "error the host has no ADR controller\nok\n");
}

// The usage text on --help, and an unknown option refused with it.
TEST(StudioHostControl, TellsItsUsage)
{
    TestSupport::TemporaryFolder folder;
    struct Case {
        const char* option;
        int exitCode;
        const char* outputFile;
    };
    for (const Case& run : { Case { "--help", 0, "out" }, Case { "--bogus", 2, "err" } }) {
        const std::string script = "'" QM_STUDIO_HOST "' " + std::string(run.option) + " > '" + folder.at("out")
            + "' 2> '" + folder.at("err") + "'";
        EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), run.exitCode) << run.option;
        EXPECT_EQ(TestSupport::readFile(folder.at(run.outputFile)).find("usage: studio-host [options] MODULE..."),
            run.exitCode == 0 ? 0u : TestSupport::readFile(folder.at("err")).find("usage:"))
            << run.option;
    }
    EXPECT_NE(TestSupport::readFile(folder.at("err")).find("unknown option --bogus"), std::string::npos);
}

// A wrong value is refused at once with exit code 2, naming the option, the value and what
// it wants: a project file that is missing, a folder, a FIFO without a writer (which is not
// waited on) or a file whose reads fail; a control path where something other than a socket of
// an ended process stands (which is kept as it is); an option without its value.
TEST(StudioHostControl, RefusesAWrongValueAtOnce)
{
    TestSupport::TemporaryFolder folder;
    ASSERT_EQ(TestSupport::runProgram("/bin/sh", { "-c", "mkdir folder && mkfifo fifo && ln -s note.txt link" }, {},
                  folder.path()),
        0);
    TestSupport::writeFile(folder.at("note.txt"), "user text");
    const std::string wanted = ": wants a regular file to read (";
    const std::string socketWanted = ": wants a new path or a socket that an ended process left (";
    const std::string kept = " stands there and is left as it is)";
    struct Case {
        std::string arguments;
        std::string refusal;
    };
    const Case cases[] = {
        { "--project missing.studio", "--project missing.studio" + wanted + "No such file or directory)" },
        { "--project folder", "--project folder" + wanted + "it is a folder)" },
        { "--project fifo", "--project fifo" + wanted + "it is no regular file)" },
        { "--project /proc/self/mem", "--project /proc/self/mem" + wanted + "Input/output error)" },
        { "--control note.txt", "--control note.txt" + socketWanted + "a regular file" + kept },
        { "--control link", "--control link" + socketWanted + "a symbolic link" + kept },
        { "--control fifo", "--control fifo" + socketWanted + "a FIFO" + kept },
        { "--project", "--project needs a value" },
        { "--control", "--control needs a value" },
    };
    for (const Case& run : cases) {
        const std::string script = "timeout 30 '" QM_STUDIO_HOST "' '" QM_HOST_TEST_MODULE "' " + run.arguments
            + " 2> '" + folder.at("err") + "'";
        EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), 2) << run.arguments;
        const std::string error = TestSupport::readFile(folder.at("err"));
        EXPECT_NE(error.find("studio-host: " + run.refusal + "\n"), std::string::npos) << error;
    }
    EXPECT_EQ(TestSupport::readFile(folder.at("note.txt")), "user text");
    EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", "[ -L link ] && [ -p fifo ]" }, {}, folder.path()), 0);
}

// With --run the host pumps itself and prints its record as it comes; a module is named
// from the current folder, the commands answer "help", and "get" reads a mixer value by the
// name that the record gives it (Kick's -4 dB is the plain value 3525.0693, as the record
// writes it).
TEST(StudioHostControl, RunsItsOwnLoopWithAModuleNamedFromTheCurrentFolder)
{
    if (TestSupport::runProgram("/bin/sh", { "-c", "command -v socat" }, {}, "/") != 0)
        GTEST_SKIP() << "socat is not installed";
    TestSupport::TemporaryFolder folder;
    const std::string module = QM_HOST_TEST_MODULE;
    const std::string script = "cd '" + module.substr(0, module.rfind('/')) + "'\nSOCKET='" + folder.at("control")
        + "'\n'" QM_STUDIO_HOST "' --run --demo-mixer --control \"$SOCKET\" ./" + module.substr(module.rfind('/') + 1)
        + " > '" + folder.at("host.out") + "' 2>&1 &\n"
        + waitForSocket(folder) + "await grep -q 'set Test Idle = 3' '" + folder.at("host.out") + "'\n"
        + "printf 'help\\nget Mixer/Kick/volume\\nget Mixer/Kick/nothing\\nquit\\n' | socat -t 10 - "
          "UNIX-CONNECT:\"$SOCKET\" > '"
        + folder.at("replies") + "' || kill $host\nwait\n";
    ASSERT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script }, {}, folder.path()), 0);
    const std::string replies = TestSupport::readFile(folder.at("replies"));
    EXPECT_EQ(replies.rfind("load PATH ", 0), 0u) << replies;
    const std::size_t helpEnd = replies.find("\n\n");
    ASSERT_NE(helpEnd, std::string::npos) << replies;
    EXPECT_NE(replies.rfind("\nquit ", helpEnd), std::string::npos) << replies;
    EXPECT_EQ(replies.substr(helpEnd + 2), "-4.00\nerror no such attribute\nok\n") << replies;
    const std::string output = TestSupport::readFile(folder.at("host.out"));
    EXPECT_NE(output.find("./HostTestModule.so: vendor \"Quillmark Tests\""), std::string::npos) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("\n\\d+\\.\\d{6} set Test Idle = 1\n"))) << output;
}

} // namespace
