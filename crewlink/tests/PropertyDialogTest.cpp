/*
 * Tests the unit property dialog: what it shows, and how a firmware update runs from choosing a
 * file to the closing message. The PropertyDialog fixture sets up the network links, the
 * application, a document and one member of that document's workgroup. Answers to file choosers
 * and message boxes are queued in ScriptedAnswers before the step that opens them. Update reports
 * are either sent straight to the dialog as events or arrive while processUntil runs the event
 * loop.
 */
#include "NetNamespace.h"
#include "WindowTestSupport.h"

#include "document/CrewlinkDoc.h"
#include "net/FirmUpdateReplyEvent.h"
#include "net/FirmUpdateStatusEvent.h"
#include "ui/PropertyDlg.h"
#include "ui/UpdateProgressDialog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The upper 48 bits are the MAC address 00:A0:DE:12:34:56; the low 16 bits are 0x0030, which is
// 48, the same as the model id set below.
constexpr quint64 PropertyFaderId = 0x00a0de123456'0030;

// A property dialog of a fader unit of our workgroup, on a document of its own.
class PropertyDialog {
public:
    PropertyDialog()
    {
        // The links are made before the document is created. If this fails, document stays null,
        // so each test has to assert ready before using it.
        ready = makeVethPair() && gui.isReady();
        if (!ready)
            return;
        document = std::make_unique<CrewlinkDoc>(&window);
        member.deviceID = PropertyFaderId;
        member.macAddress = PropertyFaderId >> 16;
        member.modelID = 48;
        member.categoryID = 1;
        member.version = 0x01020003;
        member.unitState = 3;
        // Belonging to the document's own workgroup is what keeps the update button enabled; the
        // first test changes this id to see it disabled.
        member.workgroupID = document->ownId();
        member.setNickname(QStringLiteral("fader one"));
    }
    // Ends the document explicitly while the member, the window it was given and the application
    // still exist.
    ~PropertyDialog() { document.reset(); }

    // Starts an update with the chosen file; the end report is not delivered yet.
    void startUpdate(PropertyDlg& dialog, ScriptedAnswers& answers, const QString& file)
    {
        answers.chooseFile(file);
        dialog.updateBtnPressed();
    }
    // sendEvent delivers at once, so the dialog has handled the event when this returns and its
    // widgets can be checked directly.
    static void send(QObject* receiver, QEvent&& event) { QApplication::sendEvent(receiver, &event); }

    GuiApplication gui;
    bool ready = false;
    QObject window;
    std::unique_ptr<CrewlinkDoc> document;
    WorkgroupMember member;
};

crewlink::FirmUpdateStatusEvent status(quint8 control, quint8 overall, quint8 partial)
{
    crewlink::FirmUpdateStatusEvent::Status values;
    values.controlByte = control;
    values.overallProgress = overall;
    values.partialProgress = partial;
    values.labelText = QStringLiteral("Writing");
    return crewlink::FirmUpdateStatusEvent(values);
}

}

TEST(PropertyDialog, ShowsTheMemberAsTheGoldenImage)
{
    RUN_IN_NET_NAMESPACE();
    PropertyDialog t;
    ASSERT_TRUE(t.ready);
    PropertyDlg dialog(nullptr, t.member, false, t.document.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("fader one Properties"));
    // The same version 0x01020003 reads "1.02" for the fader and "1.2.3" for the host below, whose
    // category is 0.
    EXPECT_EQ(dialog.m_version->text(), QStringLiteral("1.02"));
    EXPECT_EQ(dialog.m_macAddress->text(), QStringLiteral("00:A0:DE:12:34:56"));
    EXPECT_TRUE(dialog.m_updateBtn->isEnabled());
    EXPECT_FALSE(dialog.m_nickname->isReadOnly());
    WorkgroupMember host = t.member;
    host.categoryID = 0;
    host.modelID = 1;
    EXPECT_EQ(PropertyDlg::versionText(host), QStringLiteral("1.2.3"));
    PropertyDlg readOnly(nullptr, t.member, true, t.document.get());
    EXPECT_TRUE(readOnly.m_nickname->isReadOnly());
    WorkgroupMember elsewhere = t.member;
    elsewhere.workgroupID = 0x99;
    PropertyDlg foreign(nullptr, elsewhere, false, t.document.get());
    EXPECT_FALSE(foreign.m_updateBtn->isEnabled());
    for (const auto& [result, text] : { std::pair { 0, "Update is completed." }, std::pair { 8, "Update is canceled." }, std::pair { 3, "Update failed." } })
        EXPECT_EQ(PropertyDlg::resultText(quint16(result)), QString::fromLatin1(text));
    dialog.show();
    // The window has to be on screen before its picture is compared.
    ASSERT_TRUE(processUntil([&] { return dialog.isVisible(); }));
    expectGolden(&dialog, QStringLiteral("crewlink_property_dialog"));
}

TEST(PropertyDialog, LedFileIsServedAsItIsAndReportsDriveTheProgress)
{
    RUN_IN_NET_NAMESPACE();
    PropertyDialog t;
    ASSERT_TRUE(t.ready);
    ScriptedAnswers answers;
    const QString led = t.gui.homePath() + QStringLiteral("/JLX100_LEDCAL_123.BIN");
    QFile file(led);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("calibration");
    file.close();

    PropertyDlg dialog(nullptr, t.member, false, t.document.get());
    dialog.setModal(true);
    answers.leaveOpen(&dialog);
    dialog.show();
    t.startUpdate(dialog, answers, led);
    // The chosen path itself is used, with no unpacked copy.
    EXPECT_EQ(dialog.updateFile(), led);
    UpdateProgressDialog* progress = dialog.progressDialog();
    ASSERT_NE(progress, nullptr);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // Cancelling is not possible until a status report allows it.
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(dialog.m_updateBtn->isEnabled());

    // Control byte 127 permits cancelling and 128 below withdraws it. The overall progress goes to
    // the main bar (40) and the partial progress to the step bar (10).
    PropertyDialog::send(&dialog, status(127, 40, 10));
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(progress->value(), 40);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Writing"));
    EXPECT_EQ(progress->stepBar()->value(), 10);
    EXPECT_FALSE(progress->stepBar()->isHidden());
    PropertyDialog::send(&dialog, status(128, 60, 0));
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(progress->stepBar()->isHidden());

    // Queued first because the reply is handled inside send, and its message box would otherwise
    // have no answer waiting.
    answers.answer(QMessageBox::Ok);
    PropertyDialog::send(&dialog, crewlink::FirmUpdateReplyEvent(8));
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Update is canceled.") });
    EXPECT_EQ(dialog.progressDialog(), nullptr);
    // The user's own file outlives the update, unlike the unpacked folder in the next test.
    EXPECT_TRUE(QFile::exists(led));
}

TEST(PropertyDialog, ArchiveIsUnpackedIntoAPrivateFolderAndRemoved)
{
    RUN_IN_NET_NAMESPACE();
    PropertyDialog t;
    ASSERT_TRUE(t.ready);
    ScriptedAnswers answers;
    const QString archive = t.gui.homePath() + QStringLiteral("/update.zip");
    QProcess python;
    // With -c the first argument after the script is sys.argv[1], so the archive is written to
    // that path.
    python.start(QStringLiteral("python3"), { QStringLiteral("-c"), QStringLiteral("import sys, zipfile\n"
                                                                                   "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                                                   "    z.writestr('updater_contents.xml', '<contents/>')\n"
                                                                                   "    z.writestr('fw/app.bin', 'image')\n"),
                                                archive });
    ASSERT_TRUE(python.waitForFinished(20000) && python.exitCode() == 0);

    PropertyDlg dialog(nullptr, t.member, false, t.document.get());
    dialog.setModal(true);
    answers.leaveOpen(&dialog);
    dialog.show();
    t.startUpdate(dialog, answers, archive);
    const QString contents = dialog.updateFile();
    ASSERT_TRUE(contents.endsWith(QStringLiteral("/updater_contents.xml")));
    const QString folder = QFileInfo(contents).absolutePath();
    // The folder must not have the predictable name "update" in the temporary directory, and
    // neither group nor others may read it. These checks come before the event loop runs again, as
    // the failing update then deletes the folder.
    EXPECT_NE(folder, QDir::tempPath() + QStringLiteral("/update"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/fw/app.bin")));
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    // The unit cannot be asked (no session): the update fails and the files go.
    answers.answer(QMessageBox::Ok);
    ASSERT_TRUE(processUntil([&] { return !answers.boxes.empty(); }));
    EXPECT_EQ(answers.texts(), QStringList { QStringLiteral("Update failed.") });
    EXPECT_FALSE(QFile::exists(folder));
}
