/*
 * Shows one member from a copy of its record, places the model's property page and refreshes the
 * status on a timer. An update goes from the button through downloadFinished() and
 * prepareUpdateFile() to the document's TFTP server and then to prepareFirmwareUpdate(). From
 * there it is driven by events in customEvent(): the upload event starts the update, status events
 * move the progress dialog, and the reply event leads to finishUpdate(). The steps share
 * m_updateFile, m_extraction and m_extractedFiles; removeExtractedFiles() drops the last two
 * before a new update, on failure, at the end and on destruction.
 */
#include "ui/PropertyDlg.h"

#include "document/CrewlinkDoc.h"
#include "document/CrewlinkEvents.h"
#include "model/Decompress.h"
#include "model/ModelInfo.h"
#include "model/MySettings.h"
#include "net/FirmUpdateReplyEvent.h"
#include "net/FirmUpdateStatusEvent.h"
#include "ui/PropertyPageFactory.h"
#include "ui/UpdateProgressDialog.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int StatusRefreshMs = 2000;
const char* const LedFilePrefixes[] = { "jlx100_ledcal_", "jmx100_ledcal_", "jlx100_led_reset", "jmx100_led_reset" };
const QString ContentsPattern = QStringLiteral("updater_contents*.xml");
constexpr quint16 StartFailed = 1;

// Both the suffix and the prefix are compared without regard to case: "JLX100_LEDCAL_a.BIN"
// passes, "jlx100_ledcal_a.zip" does not.
bool isLedFile(const QFileInfo& file)
{
    if (file.suffix().compare(QLatin1String("bin"), Qt::CaseInsensitive) != 0)
        return false;
    for (const char* prefix : LedFilePrefixes) {
        if (file.fileName().startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}

PropertyDlg::PropertyDlg(QWidget* parent, const WorkgroupMember& member, bool readOnly, CrewlinkDoc* document)
    : QDialog(parent)
    , m_member(member)
    , m_document(document)
{
    Q_ASSERT(document != nullptr);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_document->requestHeadAmpSlots();
    setupUi(this);
    const QString name = member.nickname().trimmed();
    // The separating space is added only when a name remains after trimming: "Desk" gives "Desk
    // Properties", a blank name just "Properties".
    setWindowTitle(name + (name.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Properties"));
    setWindowIcon(QIcon(QStringLiteral(":/images/app_16.png")));
    m_version->setText(versionText(member));
    const bool established = linkState(member.unitState) == LinkEstablished;
    // An update needs a device of category 1, an established link and membership of this
    // document's own workgroup.
    m_updateBtn->setEnabled(member.categoryID == 1 && established && member.workgroupID == document->ownId());
    m_macAddress->setText(macText(member.macAddress));
    const ModelInfo* model = document->modelTable().findModel(member.modelID);
    if (model != nullptr)
        placePage(*model);
    // The null test has to stand before nameEditable(), because findModel() may return null for
    // the model id.
    m_nickname->setReadOnly(readOnly || !established || model == nullptr || !model->nameEditable());
    m_nickname->setText(member.nickname());
    connect(m_updateBtn, &QPushButton::clicked, this, &PropertyDlg::updateBtnPressed);
    updateStatusMsg();
}

// The page goes first, while the dialog's result is still known to it.
PropertyDlg::~PropertyDlg()
{
    m_document->detachDialogData(m_member.deviceID, m_page);
    m_document->detachDialog(m_member.deviceID, this);
    // Deleted by hand after both receivers are detached from the document. Left to QWidget's
    // cleanup of children, the page would go after PropertyDlg's own members, which
    // PropertyRuxA8D8's destructor still reads through dialog().
    delete m_page;
    removeExtractedFiles();
}

// Below the dialog's own rows, which move down (and right by half the width gained) with the
// buttons; a model whose name is fixed gets one centred Close button. The page stays
// disabled until the unit's reply to the whole-setup request fills it.
void PropertyDlg::placePage(const ModelInfo& model)
{
    constexpr QPoint PagePosition { 0, 120 };
    m_page = createPropertyPage(m_member.modelID, this);
    if (m_page == nullptr)
        return;
    m_page->setEnabled(false);
    m_page->move(PagePosition);
    const int width = std::max(Width, m_page->width());
    // Never negative: a page 100 wider than Width moves the line and the buttons right by 50, a
    // narrower one leaves them in their columns.
    const int gained = width - Width;
    const int pageHeight = m_page->height();
    setFixedSize(width, Height + pageHeight);
    line->move(line->x() + gained / 2, line->y() + pageHeight);
    if (model.nameEditable()) {
        for (QPushButton* button : { pushButton, pushButton_2 })
            button->move(button->x() + gained / 2, button->y() + pageHeight);
    } else {
        pushButton->setText(tr("Close"));
        pushButton_2->hide();
        pushButton->move((width - pushButton->width()) / 2, pushButton->y() + pageHeight);
    }
    sendSetupData(model.setupDataTemplate(QString()), m_page, true);
}

bool PropertyDlg::sendSetupData(const QString& text, QObject* receiver, bool requestAll)
{
    return m_document->sendSetupData(m_member.deviceID, text, receiver, requestAll);
}

// The top byte is the major number, the next byte the minor number and the low 16 bits a third
// part. 0x01020003 reads "1.02" for category 1, with the minor number padded to two digits and the
// third part left out, and "1.2.3" for the others.
QString PropertyDlg::versionText(const WorkgroupMember& member)
{
    const quint32 v = member.version;
    if (member.categoryID != 1)
        return QStringLiteral("%1.%2.%3").arg(v >> 24 & 0xFF).arg(v >> 16 & 0xFF).arg(v & 0xFFFF);
    return QStringLiteral("%1.%2").arg(v >> 24 & 0xFF).arg(v >> 16 & 0xFF, 2, 10, QLatin1Char('0'));
}

QString PropertyDlg::macText(quint64 macAddress)
{
    // Masking to 48 bits and padding to 12 digits gives exactly six pairs: 0x1A2B3C becomes
    // "00:00:00:1A:2B:3C".
    const QString digits = QStringLiteral("%1").arg(macAddress & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0')).toUpper();
    QStringList pairs;
    for (int i = 0; i < digits.size(); i += 2)
        pairs.push_back(digits.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

QString PropertyDlg::resultText(quint16 result)
{
    switch (result) {
    case crewlink::FirmUpdateReplyEvent::Completed:
        return QStringLiteral("Update is completed.");
    case crewlink::FirmUpdateReplyEvent::Canceled:
        return QStringLiteral("Update is canceled.");
    // Any code besides the two named above counts as a failure.
    default:
        return QStringLiteral("Update failed.");
    }
}

void PropertyDlg::updateStatusMsg()
{
    const ModelInfo* model = m_document->modelTable().findModel(m_member.modelID);
    m_status->setText(model != nullptr ? model->statusMessage(m_document->internalError(m_member.deviceID)) : QString());
    // Each call arms the next, so the text is renewed every 2 seconds until the dialog is
    // destroyed, which also drops the pending timer. Another call from elsewhere would start a
    // second chain beside this one.
    QTimer::singleShot(StatusRefreshMs, this, &PropertyDlg::updateStatusMsg);
}

// The listed files go first, then resetting the QTemporaryDir removes its folder. A repeated call
// finds an empty list and a null pointer and does nothing. An LED file is never put on the list,
// so the user's own copy stays on disk.
void PropertyDlg::removeExtractedFiles()
{
    for (const QString& file : std::as_const(m_extractedFiles))
        QFile::remove(file);
    m_extractedFiles.clear();
    m_extraction.reset();
}

void PropertyDlg::updateBtnPressed()
{
    removeExtractedFiles();
    downloadFinished();
}

void PropertyDlg::warn(const QString& text)
{
    QMessageBox::warning(this, QStringLiteral("VORDA Crew Link"), text);
}

bool PropertyDlg::prepareUpdateFile(const QString& chosen, QString& folder, QString& archive)
{
    const QFileInfo file(chosen);
    // An LED file is served from the folder it lies in, and archive stays empty.
    if (isLedFile(file)) {
        m_updateFile = file.absoluteFilePath();
        folder = file.absolutePath() + QLatin1Char('/');
        return true;
    }
    // A private folder of its own, never a guessable one.
    m_extraction = std::make_unique<QTemporaryDir>();
    if (!m_extraction->isValid()) {
        m_extraction.reset();
        warn(QStringLiteral("Could not create directory."));
        return false;
    }
    folder = m_extraction->path() + QLatin1Char('/');
    archive = file.absoluteFilePath();
    Decompress decompress;
    QStringList contents;
    m_updateFile.clear();
    // An archive that yields no contents file still returns true, with m_updateFile empty.
    // downloadFinished() passes that on to startTftp(), and the user sees its error text if it
    // refuses.
    if (!decompress.extractMatching(archive, folder, contents, ContentsPattern) || contents.isEmpty())
        return true;
    m_updateFile = contents.front();
    if (!decompress.extractAll(archive, folder, m_extractedFiles)) {
        removeExtractedFiles();
        m_updateFile.clear();
        warn(decompress.errorText());
        return false;
    }
    return true;
}

void PropertyDlg::downloadFinished()
{
    MySettings settings;
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Select update file"), settings.value(QStringLiteral("UpdateFolder")).toString());
    // An empty name means the file dialog was canceled; the remembered folder then stays as it
    // was.
    if (chosen.isEmpty())
        return;
    settings.setValue(QStringLiteral("UpdateFolder"), QFileInfo(chosen).absolutePath());
    QString folder;
    QString archive;
    if (!prepareUpdateFile(chosen, folder, archive))
        return;
    QString errorText;
    if (!m_document->startTftp(m_updateFile, folder, archive, errorText)) {
        removeExtractedFiles();
        warn(errorText);
        return;
    }
    m_updateBtn->setEnabled(false);
    m_progress = new UpdateProgressDialog(this);
    m_progress->setWindowTitle(QStringLiteral("Firmware Updating"));
    // Reaching the maximum would otherwise hide the progress dialog before the end report arrives.
    m_progress->setAutoClose(false);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setWindowFlags(m_progress->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Cancel stays disabled until a status event says that canceling is allowed.
    if (QPushButton* cancel = m_progress->findChild<QPushButton*>())
        cancel->setEnabled(false);
    connect(m_progress, &QProgressDialog::canceled, this, &PropertyDlg::cancelUpdate);
    m_progress->show();
    // Comes after m_progress is set, because customEvent() drops status events while it is null.
    m_document->prepareFirmwareUpdate(m_member.deviceID, this);
}

void PropertyDlg::cancelUpdate()
{
    // QProgressDialog emits canceled() also when its window is closed, so the button's state
    // decides whether the request may go out.
    QPushButton* cancel = m_progress != nullptr ? m_progress->findChild<QPushButton*>() : nullptr;
    if (cancel == nullptr || !cancel->isEnabled())
        return;
    m_document->cancelFirmwareUpdate(m_member.deviceID);
    // Disconnecting keeps a further canceled() from sending the request a second time.
    disconnect(m_progress, &QProgressDialog::canceled, this, &PropertyDlg::cancelUpdate);
}

void PropertyDlg::customEvent(QEvent* event)
{
    if (event->type() == CrewlinkEvents::FirmwareUpload) {
        // If the update cannot be started, no reply is awaited: the failure takes the same path as
        // an end report.
        if (!m_document->startFirmwareUpdate(m_member.deviceID, QFileInfo(m_updateFile).fileName(), this))
            finishUpdate(StartFailed);
        return;
    }
    if (event->type() == crewlink::FirmUpdateReplyEvent::kType) {
        finishUpdate(static_cast<crewlink::FirmUpdateReplyEvent*>(event)->result);
        return;
    }
    if (event->type() != crewlink::FirmUpdateStatusEvent::kType || m_progress == nullptr)
        return;
    const auto* status = static_cast<crewlink::FirmUpdateStatusEvent*>(event);
    if (QProgressBar* step = m_progress->stepBar()) {
        // A partial progress of 0 hides the step bar.
        step->setVisible(status->status.partialProgress != 0);
        step->setValue(status->status.partialProgress);
    }
    if (QPushButton* cancel = m_progress->findChild<QPushButton*>())
        cancel->setEnabled(status->cancelAllowed());
    m_progress->setLabelText(status->status.labelText);
    m_progress->setValue(status->status.overallProgress);
}

void PropertyDlg::finishUpdate(quint16 result)
{
    // Done before the message box, which waits for the user and would keep the files on disk until
    // it is answered.
    removeExtractedFiles();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != this && (m_progress == nullptr || modal != m_progress))
        return;
    QMessageBox::warning(this, QStringLiteral("Firmware Update"), resultText(result), QMessageBox::Ok);
    if (m_progress != nullptr) {
        m_progress->closeProgress();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    if (QApplication::activeModalWidget() == this)
        close();
}

void PropertyDlg::closeEvent(QCloseEvent* event)
{
    // The dialog is the receiver of the update's events, so it stays open until the update is
    // over.
    if (m_document->isFirmwareUpdateRunning()) {
        event->ignore();
        return;
    }
    event->accept();
    m_document->detachDialog(m_member.deviceID, this);
}
