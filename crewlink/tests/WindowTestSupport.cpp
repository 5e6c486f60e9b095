#include "WindowTestSupport.h"

#include <algorithm>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>

#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CREWLINK_GOLDEN_DIR
#error "CREWLINK_GOLDEN_DIR names the folder of the golden images"
#endif

namespace {

// Differing pixels a golden comparison tolerates (text antialiasing, the cursor).
constexpr long GoldenPixelBudget = 150;

// The machine's lock on starting a virtual X server, which the platform's test servers take
// too. Servers of other network namespaces take the same display numbers, and a server compiles
// its keymap at its start into a file named after its number that all of them share
// (/var/lib/xkb/server-N.xkm, made exclusively): two starting at once fail. A server has
// deleted that file again when it tells its display. Held while the object lives.
class XvfbStartLock {
public:
    XvfbStartLock()
        : m_fd(open("/tmp/quillmark-xvfb-start.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    XvfbStartLock(const XvfbStartLock&) = delete;
    XvfbStartLock& operator=(const XvfbStartLock&) = delete;
    ~XvfbStartLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

private:
    int m_fd;
};

// Types the file's path into the dialog's file-name box, as a person does; the list's
// selection goes first, as typing into the box with the focus drops it, since a file
// selected there would stand for what the box holds. selectFile() is no such answer: it
// leaves the box as it is once the box has the keyboard focus, which the dialog gives it
// when the server's events have made it active, a race with the answer. False when the
// dialog has no such box.
bool enterFileName(QFileDialog* dialog, const QString& file)
{
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (box == nullptr || list == nullptr)
        return false;
    list->selectionModel()->clearSelection();
    box->setText(file);
    return true;
}

}

XvfbDisplay::XvfbDisplay()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    std::optional<XvfbStartLock> starting(std::in_place);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        // Only the abstract socket, private to the network namespace: a socket file in
        // /tmp/.X11-unix is shared with servers of other namespaces that may take the same number.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            "-nolisten", "unix", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes the number and the line break apart: the pipe stays open until both came.
    std::string number;
    char byte = 0;
    while (pid > 0 && number.size() < 16) {
        const ssize_t got = read(pipeEnds[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == '\n')
            break;
        number.push_back(byte);
    }
    close(pipeEnds[0]);
    starting.reset();
    if (byte != '\n' || number.empty()) {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return;
    }
    m_pid = pid;
    const std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    // The server asks for no authority: the windows read none of the user's either.
    setenv("XAUTHORITY", "/dev/null", 1);
}

XvfbDisplay::~XvfbDisplay()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    unsetenv("DISPLAY");
}

static void initCrewlinkResources()
{
    Q_INIT_RESOURCE(crewlink);
}

GuiApplication::GuiApplication()
    : m_home(std::make_unique<QTemporaryDir>())
{
    const QString home = m_home->path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus: the toolkit's desktop services stay off.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Nor does OpenGL, whose driver the toolkit unloads with its memory kept.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!m_home->isValid() || !m_display.isRunning())
        return;
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
    initCrewlinkResources();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

GuiApplication::~GuiApplication() = default;

QString GuiApplication::homePath() const
{
    return m_home->path();
}

void expectGolden(QWidget* widget, const QString& name)
{
    const QString actual = QDir::current().absoluteFilePath(name + QStringLiteral(".png"));
    ASSERT_TRUE(widget->grab().save(actual));
    const QString golden = QStringLiteral(CREWLINK_GOLDEN_DIR "/") + name + QStringLiteral(".png");
    ASSERT_TRUE(QFile::exists(golden)) << "no golden image; the rendered one is " << actual.toStdString();
    const long difference = goldenDifference(actual, golden);
    EXPECT_GE(difference, 0) << actual.toStdString();
    EXPECT_LE(difference, GoldenPixelBudget) << actual.toStdString();
}

ScriptedAnswers::ScriptedAnswers()
{
    connect(&m_timer, &QTimer::timeout, this, &ScriptedAnswers::poll);
    m_timer.start(10);
}

QStringList ScriptedAnswers::texts() const
{
    QStringList list;
    for (const Box& box : boxes)
        list.push_back(box.text);
    return list;
}

void ScriptedAnswers::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (std::find(m_leftOpen.begin(), m_leftOpen.end(), modal) != m_leftOpen.end())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxes.push_back({ box->windowTitle(), box->text(), box->size() });
        QMessageBox::StandardButton button = box->button(QMessageBox::No) != nullptr ? QMessageBox::No : QMessageBox::Ok;
        if (!m_buttons.empty()) {
            button = m_buttons.front();
            m_buttons.pop_front();
        }
        if (QAbstractButton* target = box->button(button))
            target->click();
        else
            box->reject();
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        proposals.push_back(dialog->selectedFiles().value(0));
        const QString file = m_files.empty() ? QString() : m_files.front();
        if (!m_files.empty())
            m_files.pop_front();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!enterFileName(dialog, file)) {
            ADD_FAILURE() << "the file dialog has no file-name box";
            dialog->reject();
            return;
        }
        QMetaObject::invokeMethod(dialog, "accept");
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        if (!m_edits.empty()) {
            m_edits.front()(dialog);
            m_edits.pop_front();
        }
        const QLabel* label = dialog->findChild<QLabel*>();
        boxes.push_back({ dialog->windowTitle(), label != nullptr ? label->text() : QString(), dialog->size() });
        const bool yes = !m_buttons.empty() && m_buttons.front() == QMessageBox::Yes;
        if (!m_buttons.empty())
            m_buttons.pop_front();
        if (yes)
            dialog->accept();
        else
            dialog->reject();
    }
}

long goldenDifference(const QString& actualPath, const QString& goldenPath)
{
    QProcess compare;
    compare.start(QStringLiteral("compare"), { QStringLiteral("-metric"), QStringLiteral("AE"), QStringLiteral("-fuzz"), QStringLiteral("8%"), actualPath, goldenPath, QStringLiteral("null:") });
    if (!compare.waitForFinished(30000) || compare.exitCode() > 1)
        return -1;
    bool ok = false;
    const QString output = QString::fromLatin1(compare.readAllStandardError()).trimmed();
    const double pixels = output.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? long(pixels) : -1;
}

bool processUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
