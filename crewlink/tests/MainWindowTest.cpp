/*
 * Drives the real main window through its tables, commands, dialogs, files and tray icon. A test
 * enters a network namespace, builds WindowInNamespace and checks its ready flag before touching
 * the window, which is null after an early failure. Units enter as presence records through
 * hear(), which also rebuilds the tables; the test then calls window functions or sends input and
 * reads widgets and document. Replies to message boxes and file dialogs are queued in
 * ScriptedAnswers before the action that asks for them. The test without the Dante service builds
 * the window itself, since the helper would start that service.
 */
#include "NetNamespace.h"
#include "WindowTestSupport.h"

#include "platform/tests/support/WatchedChild.h"
#include "dante/tests/FakeDnsSd.h"
#include "dante/wrapper/WrapperTime.h"

#include "app/CrewlinkCore.h"
#include "app/CrewlinkDlg.h"
#include "app/SysTrayIcon.h"
#include "document/CrewlinkDoc.h"
#include "presence/PresenceRecord.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/RegistrationItemDelegate.h"
#include "ui/SetupDlg.h"
#include "ui/TableMimeData.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <QEventLoop>

#include <chrono>
#include <cstdlib>
#include <net/if.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The low 16 bits are the model that the tests pass to hear() in decimal: 0x0030 is 48, 0x0010 is
// 16 and 0x0050 is 80. The upper 48 bits are the MAC address.
constexpr quint64 WindowFaderId = 0x0a0000000001'0030;
constexpr quint64 SecondFaderId = 0x0a0000000002'0030;
constexpr quint64 MasterId = 0x0a0000000003'0010;
constexpr quint64 OtherMasterId = 0x0a0000000004'0010;
constexpr quint64 TesslyId = 0x0b0000000001'0001;
constexpr quint64 KorvelId = 0x0b0000000002'0002;
constexpr quint64 RackId = 0x0a0000000005'0050;
constexpr quint64 WindowOtherProgram = 0x0c0000000001'0000;

// The computer's Dante services (the local services simulator on the veth pair's
// interfaces) and the DNS-SD stand-in, which the main window's start opens.
class DanteServices {
public:
    // The veth pair has to exist by now, because the interface indexes are looked up here and
    // handed over as name:index:address. The simulator's path comes from the environment variable,
    // which must be set.
    DanteServices()
    {
        std::vector<std::string> arguments { std::getenv("QM_SIM_DANTE_LOCAL") };
        for (const char* name : { "v0", "v1" }) {
            arguments.push_back("--interface");
            arguments.push_back(std::string(name) + ":" + std::to_string(if_nametoindex(name)) + ":127.0.0.1");
        }
        m_services = std::make_unique<TestSupport::WatchedChild>(arguments, TestSupport::WatchedChild::kNoBound);
        // Waits for the child's first line, so the window is not started before the services
        // report that they are up. A constructor cannot use ASSERT, so the failure is recorded and
        // left in the flag for the caller.
        ready = m_services->nextLine() == "ready\n";
        if (!ready)
            ADD_FAILURE() << m_services->report();
    }

    bool ready = false;

private:
    dante::fake::FakeDnsSd m_dnssd;
    std::unique_ptr<TestSupport::WatchedChild> m_services;
};

// The main window started in a network namespace of its own, on a virtual display of its
// own, with the user's folders in a temporary home and the saved workgroup's deferred
// load done, so that what a test registers stays. With a tray, trayer runs on the display
// and holds the notification area before the window starts.
class WindowInNamespace {
public:
    // The steps depend on one another, so the first failure returns with ready false and leaves
    // the later members null.
    explicit WindowInNamespace(bool withTray = false)
    {
        ready = makeVethPair() && gui.isReady();
        if (!ready)
            return;
        if (withTray) {
            trayer = std::make_unique<TestSupport::WatchedChild>(
                std::vector<std::string> { "trayer", "--edge", "bottom" }, TestSupport::WatchedChild::kNoBound);
            ready = processUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
            if (!ready)
                return;
        }
        dante = std::make_unique<DanteServices>();
        ready = dante->ready;
        if (!ready)
            return;
        window = std::make_unique<CrewlinkDlg>(QString());
        // The window gets its document from the event loop, not in its constructor, so the first
        // wait must succeed before doc() can be used. The second waits until both ends of the veth
        // pair are in the interface list.
        ready = processUntil([this] { return window->document() != nullptr; }) && eventually([this] { return doc()->interfaceList().interfaceListCount() >= 2; });
        window->core()->slotLoadUserSettingData();
        // Override cursors form a stack, and one restore removes one entry, hence the loop until
        // none is left.
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
    }
    // The window goes first, while the services and the application object it uses still exist.
    // The explicit reset keeps this true even if the members are reordered.
    ~WindowInNamespace() { window.reset(); }

    CrewlinkDoc* doc() const { return window->document(); }
    quint32 selectedScope() const { return doc()->interfaceList().interfaceListSelectedScope(); }
    // Gives the end of the veth pair that is not selected: with v0 selected it is the index of v1,
    // otherwise that of v0.
    quint32 otherScope() const { return selectedScope() == if_nametoindex("v0") ? if_nametoindex("v1") : if_nametoindex("v0"); }

    // The unit is heard on the selected interface (or the one given), and the tables rebuild.
    void hear(quint64 id, quint16 model, const char* name, quint64 workgroup = 0, quint32 scope = 0, quint16 remoteState = 0)
    {
        PresenceRecord r;
        r.deviceId = id;
        // Drops the 16 model bits: 0x0a00000000010030 becomes the MAC 0x0a0000000001.
        r.macAddress = id >> 16;
        r.modelId = model;
        r.workgroupId = workgroup;
        r.deviceName = QString::fromLatin1(name);
        r.hostname = QStringLiteral("fe80:0000:0000:0000:0000:0000:0000:0001");
        r.tcpPort = 51000;
        // No interface has the index 0, so 0 can stand for the selected one.
        r.scopeId = scope != 0 ? scope : selectedScope();
        // A state of 0 leaves the remote list empty, which the tests use for an idle unit; any
        // other state adds one entry that names TesslyId.
        if (remoteState != 0)
            r.remoteList = { { remoteState, 0, TesslyId } };
        doc()->onPresence(r);
        emit doc()->signalUpdateTable();
    }
    void registerUnit(quint64 id)
    {
        // Registers through the document directly, so no question of the window is asked. A failed
        // ASSERT leaves just this helper, and the test goes on.
        ASSERT_TRUE(doc()->registerMember(id, true, 0));
        emit doc()->signalUpdateTable();
    }
    bool isRegistered(quint64 id) const
    {
        bool found = false;
        // The answer comes back through the out parameter; the returned member is not needed.
        doc()->findAnyMember(id, false, &found);
        return found;
    }
    // The enumeration row of the unit, -1 when it is not listed.
    static int rowOf(QTableWidget* table, quint64 id)
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (ExtensionTableWidgetItem::of(table->item(row, 0))->unitId() == id)
                return row;
        }
        return -1;
    }
    void selectSeen(quint64 id) const { window->m_enumTbl->setCurrentCell(rowOf(window->m_enumTbl, id), 0); }
    // The point is in viewport coordinates, so mouse events for it must go to the table's viewport
    // and not to the table.
    QPoint cellCentre(QTableWidget* table, int row, int column) const { return table->visualItemRect(table->item(row, column)).center(); }

    // Declared first because widgets need the application object before they are made and until
    // they are gone.
    GuiApplication gui;
    std::unique_ptr<TestSupport::WatchedChild> trayer;
    bool ready = false;
    std::unique_ptr<DanteServices> dante;
    std::unique_ptr<CrewlinkDlg> window;
};

// The wrapper's waits for a service (1000 rounds of 10 ms) a hundredth as long.
void shortSleep(std::int64_t milliseconds)
{
    // A wait of 10 ms becomes 100 microseconds, so 1000 rounds take about 0.1 s instead of 10 s.
    std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 10));
}

}

TEST(CrewlinkWindow, StartsMinimisedAndTheStatusBarSaysWhatIsMissing)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORDA Crew Link"));
    EXPECT_TRUE(w.isMinimized());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.m_appendBtn->isEnabled());
    EXPECT_FALSE(w.m_removeBtn->isEnabled());
    EXPECT_EQ(w.m_regTbl->horizontalHeaderItem(4)->text(), QStringLiteral("Identify"));
    EXPECT_EQ(w.m_regTbl->horizontalHeader()->sectionSize(2), 219);
    EXPECT_EQ(w.m_enumTbl->horizontalHeader()->sectionSize(0), 350);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Please add Device and DAW."));
    EXPECT_EQ(w.trayState(), 0);

    t.hear(WindowFaderId, 48, "fader");
    t.hear(TesslyId, 1, "tessly");
    t.hear(KorvelId, 2, "korvel");
    // The add button was disabled with nothing selected; a current row among the seen units
    // enables it.
    t.selectSeen(WindowFaderId);
    EXPECT_TRUE(w.m_appendBtn->isEnabled());
    struct Step {
        quint64 id;
        const char* hint;
    };
    // The steps build on one another, since the units stay registered. After the fader a DAW is
    // missing, KorvelId alone still leaves DAW A open, and TesslyId fills it and clears the
    // message.
    const Step steps[] = { { WindowFaderId, "Please add DAW." }, { KorvelId, "Please add DAW A" }, { TesslyId, "" } };
    for (const Step& step : steps) {
        t.registerUnit(step.id);
        EXPECT_EQ(w.statusBar()->currentMessage(), QString::fromLatin1(step.hint)) << step.hint;
    }
    EXPECT_EQ(w.trayState(), 2);

    // Closing the window only hides it.
    w.showNormal();
    // close() returns false when the close event was ignored, which is how the window can vanish
    // while its document lives on.
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_NE(w.document(), nullptr);
}

// The visible balloon tip of the tray icon, or null.
QWidget* balloon()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // QBalloonTip is a private class of Qt, so it is recognised by its class name instead of a
        // cast.
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == QLatin1String("QBalloonTip"))
            return widget;
    }
    return nullptr;
}

// The icon animates while a member is missing, brings the hidden window back on a double
// click only, shows the document's balloon texts, and keeps the program running while a
// firmware update runs.
TEST(CrewlinkWindow, TheTrayIconFollowsTheWorkgroupAndBringsTheWindowBack)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t(true);
    ASSERT_TRUE(t.ready) << "needs trayer";
    CrewlinkDlg& w = *t.window;
    SysTrayIcon* tray = w.trayIcon();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->shownIndex(), SysTrayIcon::EmptyIcon);
    EXPECT_FALSE(tray->isAnimating());
    EXPECT_EQ(tray->trayIcon()->toolTip(), QStringLiteral("VORDA Crew Link"));
    const QList<QAction*> entries = tray->trayIcon()->contextMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Crew Link Console"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Quit"));

    t.hear(WindowFaderId, 48, "fader");
    t.registerUnit(WindowFaderId);
    EXPECT_TRUE(tray->isAnimating()) << "the registered unit is not active";
    // Seeing the first and then the last icon of the sequence shows that the animation runs
    // through and does not just start.
    EXPECT_TRUE(processUntil([&] { return tray->shownIndex() == SysTrayIcon::FirstAnimationIcon; }));
    EXPECT_TRUE(processUntil([&] { return tray->shownIndex() == SysTrayIcon::LastAnimationIcon; }));
    ASSERT_TRUE(t.doc()->unregisterMember(WindowFaderId));
    // The document was changed directly, so the update signal is sent by hand to make the window
    // and its icon look at the workgroup again.
    emit t.doc()->signalUpdateTable();
    EXPECT_FALSE(tray->isAnimating());
    EXPECT_EQ(tray->shownIndex(), SysTrayIcon::EmptyIcon);

    w.showNormal();
    w.close();
    ASSERT_FALSE(w.isVisible());
    tray->slotIconActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(w.isVisible()) << "a single click does nothing";
    tray->slotIconActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());

    t.doc()->postTrayMessage(QString());
    // Delivers the message at once. Without this the check for no balloon could pass merely
    // because the event was still waiting.
    QCoreApplication::sendPostedEvents(tray);
    EXPECT_EQ(balloon(), nullptr) << "an empty text shows nothing";
    t.doc()->postTrayMessage(QStringLiteral("fader is disconnected."));
    EXPECT_TRUE(processUntil([] { return balloon() != nullptr; }));

    // Quit ends the loop that runs, unless a firmware update runs.
    QObject updateDialog;
    // The action is triggered from inside the loop, because a quit has no effect before a loop
    // runs. If the loop is still running after 500 ms, the second timer ends it and reports false.
    // That timer has the loop as its context, so it cannot fire after the locals it refers to are
    // gone.
    auto quitEndsTheLoop = [&] {
        QEventLoop loop;
        bool ended = true;
        QTimer::singleShot(0, tray->quitAction(), &QAction::trigger);
        QTimer::singleShot(500, &loop, [&] {
            ended = false;
            loop.quit();
        });
        loop.exec();
        return ended;
    };
    // The same quit is tried during and after the update, so the different results come from the
    // update alone.
    t.doc()->prepareFirmwareUpdate(WindowFaderId, &updateDialog);
    EXPECT_FALSE(quitEndsTheLoop());
    t.doc()->slotFirmwareUpdateFinished();
    EXPECT_TRUE(quitEndsTheLoop());
}

// Without the Dante service the start warns once and quits: the event loop that runs the
// start ends, and no document or presence listener is left.
TEST(CrewlinkWindow, WithoutTheDanteServiceTheStartWarnsAndQuits)
{
    RUN_IN_NET_NAMESPACE();
    GuiApplication gui;
    ASSERT_TRUE(makeVethPair() && gui.isReady());
    dante::fake::FakeDnsSd dnssd;
    // Shortens the waits inside an attempt, and the next line those between attempts, so that all
    // of them fit within the guard's time.
    Dante::setSleepHook(shortSleep);
    CrewlinkDoc::setDanteRetryPause(1);
    ScriptedAnswers answers;
    CrewlinkDlg window { QString() };
    int attempts = 0;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    // A quit ends the loop with 0. The guard ends it with 1 after a minute, so a start that hangs
    // fails the check on exec() and does not block the run.
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    guard.start(60000);
    QTimer watch;
    // The document is made while the loop runs and is gone again at the end, so a timer looks for
    // it every millisecond to attach the attempt counter.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.document() != nullptr && attempts == 0)
            QObject::connect(window.document(), &CrewlinkDoc::signalDanteAttempt, &window, [&attempts] { ++attempts; });
    });
    watch.start(1);
    EXPECT_EQ(loop.exec(), 0) << "quit ended the loop";
    // The hook and the pause are static settings shared by the whole program, so they are put back
    // before the checks, for the tests that follow.
    Dante::setSleepHook(nullptr);
    CrewlinkDoc::setDanteRetryPause(CrewlinkDoc::DanteRetryPauseMs);
    // The attempts' progress shows once they take a while, then the one warning.
    const QString warning = QStringLiteral("The Dante service is not available.\nPlease start Dante service and start VORDA Crew Link again.");
    // Progress texts may come before the warning, so the list is searched for one copy of it,
    // which must also be the last text.
    EXPECT_EQ(answers.texts().count(warning), 1);
    EXPECT_EQ(answers.texts().back(), warning);
    EXPECT_EQ(window.document(), nullptr);
    EXPECT_EQ(window.core()->heartbeat(), nullptr);
    // The counter grows by signals that reach the test while the start is still trying; half of
    // the attempts leaves room for those made before the timer found the document.
    EXPECT_GT(attempts, CrewlinkDoc::DanteAttempts / 2) << "the events went on during the attempts";
}

TEST(CrewlinkWindow, TablesShowTheListsAsTheGoldenImage)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    t.hear(TesslyId, 1, "studio tessly");
    t.hear(WindowFaderId, 48, "fader one");
    t.hear(SecondFaderId, 48, "fader two");
    t.hear(MasterId, 16, "master elsewhere", WindowOtherProgram);
    t.hear(KorvelId, 2, "korvel host");
    t.hear(RackId, 80, "rack other adapter", 0, t.otherScope());
    t.registerUnit(TesslyId);
    t.registerUnit(WindowFaderId);

    QTableWidget* seen = w.m_enumTbl;
    // Six units were heard and two of them registered. Registered units move to the other table,
    // which leaves four.
    ASSERT_EQ(seen->rowCount(), 4);
    const int rack = t.rowOf(seen, RackId);
    const int korvel = t.rowOf(seen, KorvelId);
    const int master = t.rowOf(seen, MasterId);
    // Being heard on the other adapter turns the rack grey, while the unit on the selected one
    // stays black.
    EXPECT_EQ(seen->item(rack, 0)->foreground().color(), QColor(Qt::gray));
    EXPECT_EQ(seen->item(korvel, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_FALSE(seen->item(rack, 2)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(seen->item(korvel, 1)->flags() & Qt::ItemIsEnabled);
    // Being in another program's workgroup does not disable the identify cell of this unit; the
    // next line shows that the membership appears as 1 in column 2.
    EXPECT_TRUE(seen->item(master, 1)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(seen->item(master, 2)->data(Qt::DisplayRole).toInt(), 1);

    QTableWidget* group = w.m_regTbl;
    ASSERT_EQ(group->rowCount(), 2);
    EXPECT_EQ(group->item(0, 1)->text(), QStringLiteral("DAW A"));
    EXPECT_EQ(group->item(0, 2)->text(), QStringLiteral("studio tessly"));
    // The DAW row holds -1 in this column where the fader holds 0, so the two kinds of member are
    // drawn from different values.
    EXPECT_EQ(group->item(0, 3)->data(Qt::DisplayRole).toInt(), -1);
    EXPECT_EQ(group->item(1, 1)->text(), QStringLiteral("FADER 1"));
    EXPECT_EQ(group->item(1, 3)->data(Qt::DisplayRole).toInt(), 0);
    EXPECT_FALSE(group->item(1, 4)->flags() & Qt::ItemIsEnabled);

    // The window starts minimised, so it has to be shown and settled before its picture can be
    // compared.
    w.showNormal();
    ASSERT_TRUE(processUntil([&] { return w.isVisible() && !w.isMinimized(); }));
    expectGolden(&w, QStringLiteral("crewlink_main_window"));
}

TEST(CrewlinkWindow, IdentifyCellsIgnoreCtrlClicksAndDragsOff)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    w.showNormal();
    t.hear(WindowFaderId, 48, "fader");
    t.hear(KorvelId, 2, "korvel");
    QTableWidget* seen = w.m_enumTbl;
    QWidget* viewport = seen->viewport();
    // A unit counts as identifying once the document has a session for it.
    const auto identifying = [&](quint64 id) { return t.doc()->findAnyMember(id, true).session != nullptr; };
    const int fader = t.rowOf(seen, WindowFaderId);

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, t.cellCentre(seen, fader, 1));
    EXPECT_FALSE(identifying(WindowFaderId));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, t.cellCentre(seen, fader, 1));
    // The press alone changes the cell to 1. That is the pressed look, not yet a command, as the
    // checks after the release show.
    EXPECT_EQ(seen->item(fader, 1)->data(Qt::DisplayRole).toInt(), 1);
    // Built by hand so that it carries the held left button, which is what makes the move a drag.
    // It leaves column 1 for column 0 of the same row.
    QMouseEvent off(QEvent::MouseMove, t.cellCentre(seen, fader, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &off);
    EXPECT_EQ(seen->item(fader, 1)->data(Qt::DisplayRole).toInt(), 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, t.cellCentre(seen, fader, 0));
    EXPECT_FALSE(identifying(WindowFaderId));

    const int korvel = t.rowOf(seen, KorvelId);
    // A plain click, but on a unit whose identify cell is disabled.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, t.cellCentre(seen, korvel, 1));
    EXPECT_FALSE(identifying(KorvelId));
    // The counterpart to the refusals above: the same plain click on an enabled cell does start
    // identifying, so the earlier checks did not pass for want of a working click. The row is
    // looked up again in case the table was rebuilt.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, t.cellCentre(seen, t.rowOf(seen, WindowFaderId), 1));
    EXPECT_TRUE(identifying(WindowFaderId));
}

TEST(CrewlinkWindow, CommandsAskTheirQuestions)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    w.showNormal();
    ScriptedAnswers answers;
    t.hear(MasterId, 16, "master");
    // The last argument gives this unit a remote state, which makes it busy in the other
    // workgroup.
    t.hear(OtherMasterId, 16, "busy master", WindowOtherProgram, 0, 3);
    t.hear(WindowFaderId, 48, "fader");
    t.hear(SecondFaderId, 48, "second fader");
    t.hear(RackId, 80, "rack", 0, t.otherScope());

    // Delete with no row selected asks nothing; with one, it asks and No keeps the member.
    t.registerUnit(MasterId);
    // The key press has to reach the table that handles Delete.
    w.m_regTbl->setFocus();
    QTest::keyClick(w.m_regTbl, Qt::Key_Delete);
    EXPECT_TRUE(answers.boxes.empty());
    w.m_regTbl->selectRow(0);
    QTest::keyClick(w.m_regTbl, Qt::Key_Delete);
    EXPECT_TRUE(t.isRegistered(MasterId));
    // Now the queued Yes lets the removal through; the row selected above is still the one it
    // applies to.
    answers.answer(QMessageBox::Yes);
    w.removeMemberUI();
    EXPECT_FALSE(t.isRegistered(MasterId));

    struct Case {
        quint64 id;
        std::vector<QMessageBox::StandardButton> buttons;
        const char* text;
        bool registered;
    };
    // The unit has just left the workgroup, so it is heard and registered again: the first case
    // needs one master in place to find no room for a second.
    t.hear(MasterId, 16, "master");
    t.registerUnit(MasterId);
    // The first case has no buttons because its box only informs. The second declines the change
    // of interface, so the rack must stay out.
    const Case cases[] = {
        { OtherMasterId, {}, "Too many members.", false },
        { RackId, { QMessageBox::No }, "Change network interface?", false },
    };
    for (const Case& c : cases) {
        // Clearing drops the boxes and answers of the previous case, so the exact comparison of
        // the texts covers one command.
        answers.clear();
        for (const auto button : c.buttons)
            answers.answer(button);
        t.selectSeen(c.id);
        w.addMemberUI();
        EXPECT_EQ(answers.texts(), QStringList { QString::fromLatin1(c.text) }) << c.text;
        EXPECT_EQ(t.isRegistered(c.id), c.registered) << c.text;
    }
    ASSERT_FALSE(answers.boxes.empty());
    EXPECT_EQ(answers.boxes.front().title, QStringLiteral("VORDA Crew Link"));

    // A unit of another workgroup program: refused while busy there, asked when idle.
    answers.answer(QMessageBox::Yes);
    // The registered master goes first. While it holds the place, the answer would be the one
    // about too many members and not the one about the other workgroup.
    w.m_regTbl->selectRow(0);
    w.removeMemberUI();
    answers.clear();
    t.selectSeen(OtherMasterId);
    w.addMemberUI();
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Cannot register.") });
    // Heard again without a remote state, the same unit is now idle, and the refusal turns into a
    // question.
    t.hear(OtherMasterId, 16, "idle master", WindowOtherProgram);
    answers.clear();
    answers.answer(QMessageBox::Yes);
    t.selectSeen(OtherMasterId);
    w.addMemberUI();
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Managed by other workgroup.\nManage in this workgroup?") });
    EXPECT_TRUE(t.isRegistered(OtherMasterId));

    // A drop on a member's row that may take the unit asks to overwrite it; a drop on the
    // empty part of the table adds the dragged unit.
    t.registerUnit(WindowFaderId);
    answers.clear();
    answers.answer(QMessageBox::Yes);
    // The drop goes by the row in the workgroup table, not the one in the table of seen units.
    const int faderRow = t.rowOf(w.m_regTbl, WindowFaderId);
    const TableMimeData second({ { SecondFaderId, 48, t.selectedScope() } });
    // The second fader takes the place of the first, so one is registered and the other no longer
    // is.
    w.m_regWnd->slotDropWorkgroupMembers(&second, faderRow);
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Overwrite?") });
    EXPECT_TRUE(t.isRegistered(SecondFaderId));
    EXPECT_FALSE(t.isRegistered(WindowFaderId));
    answers.clear();
    // The overwritten fader is heard again so that the table of seen units lists it for the
    // selection below.
    t.hear(WindowFaderId, 48, "fader");
    t.selectSeen(WindowFaderId);
    const TableMimeData first({ { WindowFaderId, 48, t.selectedScope() } });
    // Row -1 stands for a drop beside the rows, which adds the unit and has nothing to overwrite
    // or ask.
    w.m_regWnd->slotDropWorkgroupMembers(&first, -1);
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_TRUE(t.isRegistered(WindowFaderId));
}

TEST(CrewlinkWindow, SavingAndLoadingWorkgroupFiles)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    w.showNormal();
    ScriptedAnswers answers;
    t.hear(WindowFaderId, 48, "fader");
    t.registerUnit(WindowFaderId);
    const QString folder = t.gui.homePath() + QStringLiteral("/files");
    ASSERT_TRUE(QDir().mkpath(folder));

    // The suffix is brought to upper case when it differs only in case, and appended when there is
    // none, as with "second" below. The file under the typed name must therefore not exist.
    answers.chooseFile(folder + QStringLiteral("/studio.vkwm"));
    EXPECT_TRUE(w.slotFileSave());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/studio.VKWM")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/studio.vkwm")));
    EXPECT_EQ(w.currentFileName(), QStringLiteral("studio.VKWM"));
    answers.chooseFile(folder + QStringLiteral("/second"));
    EXPECT_TRUE(w.slotFileSave());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/second.VKWM")));

    // Saving over a file replaces it whole: a second name of the old file still names it.
    const QByteArray second = QFile::encodeName(folder + QStringLiteral("/second.VKWM"));
    const QByteArray oldName = QFile::encodeName(folder + QStringLiteral("/old.VKWM"));
    // After the link two names share one inode. Writing in place would keep them together;
    // replacing the file gives second.VKWM a new inode and leaves the old one with a single name,
    // hence the link count of 1.
    ASSERT_EQ(::link(second.constData(), oldName.constData()), 0);
    answers.chooseFile(folder + QStringLiteral("/second"));
    answers.answer(QMessageBox::Yes);
    EXPECT_TRUE(w.slotFileSave());
    struct stat saved { };
    struct stat old { };
    ASSERT_EQ(::stat(second.constData(), &saved), 0);
    ASSERT_EQ(::stat(oldName.constData(), &old), 0);
    EXPECT_NE(saved.st_ino, old.st_ino) << "the old file was written over in place";
    EXPECT_EQ(old.st_nlink, 1u);
    // Removes the extra name, so the folder holds just the two saved files again.
    ASSERT_EQ(::unlink(oldName.constData()), 0);

    // No to overwriting opens the dialog again with the same proposal.
    answers.clear();
    answers.chooseFile(folder + QStringLiteral("/studio"));
    answers.answer(QMessageBox::No);
    // The empty name stands for a cancelled dialog. It ends the repeated asking, and the save
    // returns false.
    answers.chooseFile(QString());
    EXPECT_FALSE(w.slotFileSave());
    EXPECT_EQ(answers.texts(), QStringList { folder + QStringLiteral("/studio.VKWM already exists.\nOverwrite?") });
    // Two dialogs were opened, and both proposed the last saved file, second.VKWM. The name chosen
    // and then declined did not become the new proposal.
    ASSERT_EQ(answers.proposals.size(), 2);
    EXPECT_EQ(answers.proposals[0], answers.proposals[1]);
    EXPECT_TRUE(answers.proposals[0].endsWith(QStringLiteral("second.VKWM")));

    answers.clear();
    const QString notWorkgroup = folder + QStringLiteral("/notes.txt");
    QFile notes(notWorkgroup);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // Well-formed XML, so the refusal comes from the content and not from a parse error.
    notes.write("<notes/>");
    notes.close();
    w.slotLoadKwmFile(notWorkgroup);
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Invalid file.\n") + notWorkgroup + QStringLiteral(" is not a workgroup file.") });
    // A FIFO is refused at once, without a writer to end the main thread's wait.
    const QString pipe = folder + QStringLiteral("/pipe.VKWM");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    answers.clear();
    w.slotLoadKwmFile(pipe);
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Invalid file.\n") + pipe + QStringLiteral(" is not a regular file.") });

    // Loading a file of free members registers them without a question.
    answers.answer(QMessageBox::Yes);
    // The fader has to leave the workgroup and be heard as a free unit, or the load would have
    // nothing to show.
    w.m_regTbl->selectRow(0);
    w.removeMemberUI();
    EXPECT_FALSE(t.isRegistered(WindowFaderId));
    t.hear(WindowFaderId, 48, "fader");
    answers.clear();
    w.slotLoadKwmFile(folder + QStringLiteral("/studio.VKWM"));
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_TRUE(t.isRegistered(WindowFaderId));
    // The core has to be ready again after the load, or later commands would find it still busy.
    EXPECT_TRUE(w.core()->isReady());
}

TEST(CrewlinkWindow, NameComboReplacesAndStaysClosedAfterAChoice)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    w.showNormal();
    ScriptedAnswers answers;
    t.hear(WindowFaderId, 48, "fader");
    t.hear(SecondFaderId, 48, "second fader");
    t.registerUnit(WindowFaderId);
    auto* delegate = qobject_cast<RegistrationItemDelegate*>(w.m_regTbl->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Keeps the pending state up for 300 ms, long enough for the checks below to look at it before
    // it ends.
    delegate->setReplaceHoldMs(300);

    QTableWidgetItem* name = w.m_regTbl->item(0, 2);
    // editItem() sends no mouse press, so the press is handed to the window separately, before the
    // editor opens.
    w.m_regWnd->slotItemPressed(name);
    w.m_regTbl->setCurrentItem(name);
    w.m_regTbl->editItem(name);
    auto* combo = w.m_regTbl->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The list offers the current member and the other fader that was heard, with the current one
    // selected.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("fader"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("second fader")));
    // Changing the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test emits it.
    emit combo->activated(combo->currentIndex());
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_TRUE(t.isRegistered(SecondFaderId));
    EXPECT_FALSE(t.isRegistered(WindowFaderId));

    // While the choice is carried out no combo opens; afterwards one does.
    ASSERT_TRUE(processUntil([&] { return w.m_regTbl->findChild<QComboBox*>() == nullptr; }));
    EXPECT_TRUE(delegate->isReplacementPending());
    // Fetched again because the replacement may have rebuilt the table, which would leave the old
    // pointer dangling.
    name = w.m_regTbl->item(0, 2);
    w.m_regTbl->setCurrentItem(name);
    w.m_regTbl->editItem(name);
    EXPECT_EQ(w.m_regTbl->findChild<QComboBox*>(), nullptr);
    ASSERT_TRUE(processUntil([&] { return !delegate->isReplacementPending(); }));
    w.m_regTbl->editItem(name);
    EXPECT_NE(w.m_regTbl->findChild<QComboBox*>(), nullptr);
}

TEST(CrewlinkWindow, AutoRegistrationOffersEachUnitOnce)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    ScriptedAnswers answers;
    t.hear(WindowFaderId, 48, "fader");
    t.hear(SecondFaderId, 48, "second fader");
    // The rack on the other adapter and the master owned by another workgroup must be left out of
    // the offer.
    t.hear(RackId, 80, "rack elsewhere", 0, t.otherScope());
    t.hear(MasterId, 16, "owned master", WindowOtherProgram);
    answers.answer(QMessageBox::Yes);
    w.runAutoRegistration();
    // One box lists both faders; units are not asked about one by one.
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].title, QStringLiteral("VORDA Crew Link"));
    EXPECT_EQ(answers.boxes[0].text.split(QLatin1Char('\n')),
        QStringList({ QStringLiteral("The following unregistered members were found. "), QString(), QStringLiteral("  - fader"),
            QStringLiteral("  - second fader"), QString(), QStringLiteral("Register?") }));
    // The expected height rests on Arial's line spacing: the text has six lines, and the box
    // allows for eight plus 110 pixels.
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    EXPECT_EQ(answers.boxes[0].size.height(), QFontMetrics(arial).lineSpacing() * 8 + 110);
    EXPECT_TRUE(t.isRegistered(WindowFaderId));
    EXPECT_TRUE(t.isRegistered(SecondFaderId));
    EXPECT_FALSE(t.isRegistered(RackId));
    // The window started minimised and out of the way, so the offer has to bring it up.
    EXPECT_TRUE(w.isVisible());

    // A unit offered once is not offered again, whether it was taken or not.
    answers.answer(QMessageBox::Yes);
    w.m_regTbl->selectRow(0);
    w.removeMemberUI();
    // The removed fader is free and present again, which would make it a candidate if the earlier
    // offer were not remembered.
    t.hear(WindowFaderId, 48, "fader");
    answers.clear();
    w.runAutoRegistration();
    EXPECT_TRUE(answers.boxes.empty());
}

TEST(CrewlinkWindow, SetupDialogStoresItsValuesOnOkOnly)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    ScriptedAnswers answers;
    // Taken before the dialogs open, to show at the end that an untouched adapter choice survives
    // an OK.
    const int selected = t.doc()->interfaceList().interfaceListSelectedIndex();
    // Runs once for each opening. That the check box is ticked again the second time also shows
    // that the declined first round stored nothing.
    const auto edit = [&](QDialog* dialog) {
        auto* setup = qobject_cast<SetupDlg*>(dialog);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->adapterComboBox->count(), t.doc()->interfaceList().interfaceListCount());
        EXPECT_EQ(setup->adapterComboBox->currentIndex(), selected);
        EXPECT_TRUE(setup->autoRegist->isChecked());
        setup->autoRegist->setChecked(false);
        setup->units[0].bitRate->setCurrentIndex(1);
        setup->units[Ui_SetupDlg::MasterUnit].kvm[0]->setText(QStringLiteral("jmu daw a"));
        setup->tmx1_passcode->setText(QStringLiteral("4321"));
    };
    answers.editDialog(edit);
    // The edits are the same in both rounds and only the answer differs. With No the old 19200
    // stays; with Yes the second entry of the bit rate list, 9600, is stored.
    answers.answer(QMessageBox::No);
    w.slotOpenSetupDlg();
    EXPECT_TRUE(t.doc()->autoRegister.load());
    EXPECT_EQ(t.doc()->serialSetups()[0].bitRate, 19200);

    answers.editDialog(edit);
    answers.answer(QMessageBox::Yes);
    w.slotOpenSetupDlg();
    // One question for each opening, which shows that the first round was declined by its answer
    // and not skipped.
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_FALSE(t.doc()->autoRegister.load());
    EXPECT_EQ(t.doc()->serialSetups()[0].bitRate, 9600);
    // The master unit's entry in the dialog ends up as the fourth serial setup.
    EXPECT_EQ(t.doc()->serialSetups()[3].ports[0], QStringLiteral("jmu daw a"));
    EXPECT_EQ(t.doc()->tmx1PassCode, QStringLiteral("4321"));
    EXPECT_EQ(t.doc()->interfaceList().interfaceListSelectedIndex(), selected);
}

TEST(CrewlinkWindow, LoadingMembersOfAnotherWorkgroupAsksToRestoreThem)
{
    RUN_IN_NET_NAMESPACE();
    WindowInNamespace t;
    ASSERT_TRUE(t.ready);
    CrewlinkDlg& w = *t.window;
    ScriptedAnswers answers;
    t.hear(MasterId, 16, "owned master", WindowOtherProgram);
    // Busy through its remote state, so it cannot be taken over; the master above is idle and can.
    t.hear(OtherMasterId, 16, "busy master", WindowOtherProgram, 0, 3);
    const QString path = t.gui.homePath() + QStringLiteral("/other.VKWM");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The device ids are the 16 hex digits of the two masters heard above: 0a00000000030010 is
    // MasterId and 0a00000000040010 is OtherMasterId. This match lets the load find out that both
    // belong to another workgroup.
    file.write("<?xml version=\"1.0\"?><CrewlinkFile><Header>Crewlink File</Header><Version>1.0.0</Version><WorkgroupData>"
               "<WorkgroupMember nickname=\"owned master\" functionID=\"32\" deviceID=\"0a00000000030010\" modelID=\"16\" categoryID=\"1\"/>"
               "<WorkgroupMember nickname=\"busy master\" functionID=\"32\" deviceID=\"0a00000000040010\" modelID=\"16\" categoryID=\"1\"/>"
               "</WorkgroupData></CrewlinkFile>");
    file.close();
    // One Yes answers for the whole file, as the members are sorted into two lists within a single
    // question.
    answers.answer(QMessageBox::Yes);
    w.slotLoadKwmFile(path);
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Other workgroup members are included.\n\nCan restore:\n    - owned master\n\n"
                                                            "Cannot restore:\n    - busy master\n\nAre you sure?") });
    // Yes restores the idle unit alone. The busy one is left out without making the load fail, and
    // the file still becomes the current one.
    EXPECT_TRUE(t.isRegistered(MasterId));
    EXPECT_FALSE(t.isRegistered(OtherMasterId));
    EXPECT_EQ(w.currentFileName(), QStringLiteral("other.VKWM"));
    EXPECT_TRUE(w.isVisible());
}
