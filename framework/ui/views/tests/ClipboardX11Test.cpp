#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/exchange/UDataPackage.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "platform/x11/XConnection.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Quillmark;

namespace {

// One server for the program, started before anything asks for the display.
TestSupport::XvfbServer& server()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// Set in the process that a test starts to copy and end before the clipboard is read.
constexpr const char* kCopyProcessVariable = "QM_CLIPBOARD_COPY_PROCESS";
constexpr const char* kHandedText = "kept after exit";
// A Python program's start with its X library, and its fetch of a text, on a busy machine.
constexpr int kManagerWaitMs = 30000;

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A socket file of the server's number in /tmp/.X11-unix that nobody listens on, as a server
// that died leaves one: the server's clients must reach it all the same. Made only where no
// file of that name lies (the server holds the number's lock, so no other server takes it),
// and removed again with the folder, if this made that.
class DeadSocketFile {
public:
    explicit DeadSocketFile(const std::string& display)
        : m_path(std::string(kSocketFolder) + "/X" + display.substr(1))
    {
        m_madeFolder = mkdir(kSocketFolder, 01777) == 0;
        if (m_madeFolder)
            chmod(kSocketFolder, 01777);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
        m_made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            close(fd);
    }
    ~DeadSocketFile()
    {
        if (m_made)
            unlink(m_path.c_str());
        if (m_madeFolder)
            rmdir(kSocketFolder);
    }
    DeadSocketFile(const DeadSocketFile&) = delete;
    DeadSocketFile& operator=(const DeadSocketFile&) = delete;

private:
    static constexpr const char* kSocketFolder = "/tmp/.X11-unix";
    std::string m_path;
    bool m_made = false;
    bool m_madeFolder = false;
};

std::string clipboardTextOf(IDataPackage& data)
{
    String text;
    if (!data.getText(text) || !text.toMultiByte(kCodePageUtf8))
        return "<none>";
    return std::string(text.narrowText(), size_t(text.length()));
}

class ClipboardX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        if (!server().run("command -v xclip").size())
            GTEST_SKIP() << "xclip is not installed";
        connection = platform::XConnection::shared();
        ASSERT_NE(connection, nullptr);
    }
    void TearDown() override { QlmkClipboard::clearClipboard(); }

    // Runs the shell command in the background while this process serves its events, as
    // it must for a command that reads what it owns; the command's output.
    std::string outputWhileServing(const std::string& command)
    {
        std::filesystem::path output = std::filesystem::path(folder.path()) / "output";
        std::filesystem::path done = std::filesystem::path(folder.path()) / "done";
        std::filesystem::remove(done);
        std::string line = "(" + command + " > '" + output.string() + "' 2>/dev/null; touch '" + done.string() + "') &";
        EXPECT_EQ(std::system(line.c_str()), 0);
        EXPECT_TRUE(TestSupport::runLoopUntil([&] { return std::filesystem::exists(done); }));
        return fileText(output);
    }

    // The selection's owner now, once it is another than before.
    std::uint32_t waitForNewOwner(std::uint32_t before)
    {
        std::uint32_t clipboard = connection->atom("CLIPBOARD");
        std::uint32_t owner = 0;
        TestSupport::runLoopUntil([&] {
            owner = connection->selectionOwner(clipboard);
            return owner && owner != before;
        });
        return owner;
    }
    std::uint32_t copyWithXclip(const std::string& input, std::uint32_t before)
    {
        server().run(input + " | xclip -i -selection clipboard >/dev/null 2>&1");
        return waitForNewOwner(before);
    }

    platform::XConnection* connection = nullptr;
    TestSupport::TemporaryFolder folder;
};

TEST_F(ClipboardX11, XclipReadsTheCopiedTextInEachTextTypeAndTheFilesAsUris)
{
    OPtr<IDataPackageWriter> data = adoptRef(UDataPackage::create());
    data->setText(String(u"Gr\u00FC\u00DFe \u2713"));
    data->addPath(new FNPath(u"/tmp/a b.txt", FPath::kFile));
    QlmkClipboard::putDataOnClipboard(data);

    EXPECT_EQ(outputWhileServing("xclip -o -selection clipboard -t UTF8_STRING"), "Gr\xC3\xBC\xC3\x9F"
                                                                                  "e \xE2\x9C\x93");
    EXPECT_EQ(outputWhileServing("xclip -o -selection clipboard -t 'text/plain;charset=utf-8'"),
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9C\x93");
    EXPECT_EQ(outputWhileServing("xclip -o -selection clipboard -t STRING"), "Gr\xFC\xDF"
                                                                             "e ?");
    EXPECT_EQ(outputWhileServing("xclip -o -selection clipboard -t text/uri-list"), "file:///tmp/a%20b.txt\r\n");
    std::string targets = outputWhileServing("xclip -o -selection clipboard -t TARGETS");
    for (const char* type : { "TARGETS", "UTF8_STRING", "STRING", "text/uri-list" })
        EXPECT_NE(targets.find(type), std::string::npos) << type;
    EXPECT_EQ(outputWhileServing("xclip -o -selection clipboard -t image/png").size(), 0U) << "no bitmap, no PNG";
}

TEST_F(ClipboardX11, AnotherProgramsTextIsReadOnceUntilItCopiesAgain)
{
    OPtr<CmString> copied = adoptRef(new CmString("own"));
    QlmkClipboard::putObjectOnClipboard(copied);
    std::uint32_t own = connection->selectionOwner(connection->atom("CLIPBOARD"));
    std::uint32_t first = copyWithXclip("printf 'h\\303\\251llo'", own);
    EXPECT_NE(QlmkClipboard::getClipboardObject(), copied.get()) << "the own copy is gone";
    IDataPackage* read = QlmkClipboard::getClipboard()->getData();
    EXPECT_EQ(clipboardTextOf(*read), "h\xC3\xA9llo") << "without a terminator, within its size";
    EXPECT_EQ(QlmkClipboard::getClipboard()->getData(), read) << "the cached source";

    copyWithXclip("printf 'second'", first);
    IDataPackage* again = QlmkClipboard::getClipboard()->getData();
    EXPECT_NE(again, read);
    EXPECT_EQ(clipboardTextOf(*again), "second");
    EXPECT_EQ(TextClipboard::getText(), u"second");
}

TEST_F(ClipboardX11, LargeTextArrivesInIncrements)
{
    // More than xclip sends at once: it sends in increments.
    constexpr size_t kSize = 3'000'000;
    std::uint32_t before = connection->selectionOwner(connection->atom("CLIPBOARD"));
    copyWithXclip("head -c " + std::to_string(kSize) + " /dev/zero | tr '\\0' x", before);
    std::string text = clipboardTextOf(*QlmkClipboard::getClipboard()->getData());
    EXPECT_EQ(text.size(), kSize);
    EXPECT_EQ(text.find_first_not_of('x'), std::string::npos);
}

TEST_F(ClipboardX11, APngPastesAsABitmap)
{
    std::filesystem::path png = std::filesystem::path(folder.path()) / "red.png";
    ASSERT_EQ(server().run("/usr/bin/python3 -c \"from PIL import Image; Image.new('RGB', (7, 5), (255, 0, 0)).save('"
                  + png.string() + "')\" && echo made"),
        "made\n");
    std::uint32_t before = connection->selectionOwner(connection->atom("CLIPBOARD"));
    server().run("xclip -i -selection clipboard -t image/png '" + png.string() + "' >/dev/null 2>&1");
    waitForNewOwner(before);
    IDataPackage* data = QlmkClipboard::getClipboard()->getData();
    ASSERT_TRUE(data->hasBitmap());
    auto* bitmap = static_cast<UBitmap*>(data->getBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getWidth(), 7);
    EXPECT_EQ(bitmap->getHeight(), 5);
}

TEST_F(ClipboardX11, AClipboardManagerKeepsTheTextAfterTheProgramEnds)
{
    if (server().run("/usr/bin/python3 -c 'import Xlib' && echo yes") != "yes\n")
        GTEST_SKIP() << "python3-xlib is not installed";
    // A dead socket file of the display's number must not lead the manager elsewhere (where
    // a file of that name lies already, it is the case itself).
    DeadSocketFile deadFile(server().display());
    std::filesystem::path ready = std::filesystem::path(folder.path()) / "ready";
    // What the manager and the copying program say goes to files, shown when the text is lost.
    std::filesystem::path managerLog = std::filesystem::path(folder.path()) / "manager.log";
    std::filesystem::path programLog = std::filesystem::path(folder.path()) / "program.log";
    std::string manager = std::string(QM_VIEWS_TEST_DIR) + "/clipboard_manager.py";
    std::string start = "/usr/bin/python3 '" + manager + "' '" + ready.string() + "' >'" + managerLog.string()
        + "' 2>&1 & echo $!";
    std::string managerPid = server().run(start);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return std::filesystem::exists(ready); }, nullptr, kManagerWaitMs))
        << "the manager did not start; it said:\n"
        << fileText(managerLog);

    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    server().run(std::string(kCopyProcessVariable) + "=1 '" + program
        + "' --gtest_filter='ClipboardCopyProcess.*' >'" + programLog.string() + "' 2>&1");
    // The manager takes the clipboard over once it has fetched the text, which on a busy
    // machine may come after the program ended.
    std::string pasted;
    const auto handedOver = [&] {
        pasted = server().run("xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null");
        return pasted == kHandedText;
    };
    TestSupport::runLoopUntil(handedOver, nullptr, kManagerWaitMs);
    EXPECT_EQ(pasted, kHandedText) << "the manager said:\n"
                                   << fileText(managerLog) << "\nthe program said:\n"
                                   << fileText(programLog);
    server().run("kill " + managerPid);
}

// The other program of the test above: copies a text and ends as an application does.
TEST(ClipboardCopyProcess, CopiesAndHandsOver)
{
    if (!std::getenv(kCopyProcessVariable))
        GTEST_SKIP() << "run by the test of a clipboard manager";
    TextClipboard::setText(u"kept after exit");
    QlmkClipboard::handOverAndClear();
    EXPECT_EQ(TextClipboard::getText(), u"kept after exit") << "now the manager's";
}

} // namespace
